/*
 * Reads a GPS log line by line, ties each GGA sentence to the trace named by the last "Trace #"
 * line above it, and converts the fix to UTM in its own zone. Each read collects its results in
 * its own object, which lets ReadAll spread the files over several threads without a lock. A file
 * that does not open gives a result without entries.
 */
#include "karvel/GPSINFO/CGPSFileRead.h"

#include "karvel/GPSINFO/LeadingNumber.h"
#include "karvel/GPSINFO/TextLineReader.h"

#include "platform/lotan2/GGAFix.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Trace numbers of "Trace #" lines. A number below the one before starts a recording that was
// appended to the line, so it counts on from there.
class CTraceCounter {
public:
    int Next(int number) {
        if (number < 1)
            return number;
        // After 1 to 100, a new 1 makes offset 100 and comes out as trace 101. An equal number is
        // a repeat, not a restart.
        if (number < lastNumber)
            offset += lastNumber;
        lastNumber = number;
        return static_cast<int>(std::min<long long>(offset + number, INT_MAX));
    }

private:
    long long offset = 0;
    int lastNumber = 0;
};

void Convert(CGPSFileRead::SEntry& entry, int model) {
    ParseGGASentence(entry.text.c_str(), entry.fix);
    if (entry.fix.latitude == 0.0 && entry.fix.longitude == 0.0)
        return;
    entry.ll = GPS_LL{entry.fix.longitude, entry.fix.latitude};
    GPS_ConvertArcToDecimal(&entry.ll);
    entry.converted = GPS_LLtoUTM(entry.ll, &entry.utm, model) != 0;
}

} // namespace

CGPSFileRead CGPSFileRead::Read(const char* path, int lastTrace, int model, int firstTrace) {
    CGPSFileRead read;
    read.firstTrace = firstTrace;
    CTextLineReader reader(path);
    read.opened = reader.IsOpen();
    if (!read.opened)
        return read;
    CTraceCounter counter;
    int current = 0;
    std::string text;
    while (reader.ReadLine(text)) {
        if (StartsWith(text, "Trace #")) {
            int number = 0;
            ReadLeadingInt(text.c_str() + 7, number);
            current = counter.Next(number);
            // With firstTrace 501 the file's trace 3 becomes 503. A number below 1 is not shifted,
            // so the test below drops its sentences.
            if (current > 0)
                current = static_cast<int>(std::min<long long>(current + (firstTrace - 1LL), INT_MAX));
            continue;
        }
        if (!StartsWith(text, "$GPGGA") || current < 1)
            continue;
        SEntry& entry = read.entries.emplace_back();
        entry.trace = current;
        // Tested before the trace limit, so a malformed sentence beyond lastTrace stays as an
        // entry and does not end the read.
        if (!GPS_IsGGAFix(text.c_str())) {
            entry.malformed = true;
            continue;
        }
        if (current > lastTrace) {
            read.entries.pop_back();
            break;
        }
        entry.text = text;
        Convert(entry, model);
    }
    return read;
}

std::vector<CGPSFileRead> CGPSFileRead::ReadAll(const std::vector<SRequest>& requests, int model) {
    std::vector<CGPSFileRead> reads(requests.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands out each index once and reads already has its full size, so no
        // two threads write the same element.
        for (size_t i = next++; i < requests.size(); i = next++)
            reads[i] = Read(requests[i].path.c_str(), requests[i].lastTrace, model, requests[i].firstTrace);
    };
    // hardware_concurrency may return 0, hence the minimum of 1. The calling thread is one of the
    // workers.
    const size_t count = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), requests.size());
    std::vector<std::thread> workers;
    for (size_t w = 1; w < count; ++w)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    return reads;
}
