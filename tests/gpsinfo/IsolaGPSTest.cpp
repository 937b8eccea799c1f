/*
 * Checks the GPS import on recorded lines by reading each .GPS file twice: once here in plain
 * text, once through ImportGPSFile. The first reading counts the usable and the empty fixes and
 * finds where trace numbering starts again, and the import must agree with those counts. The
 * stored positions are then compared with what cs2cs makes of the stored sentences, so the
 * projection is checked by an independent program. A last pass over neighbouring traces looks for
 * jumps in the track.
 */
#include "common/Cs2cs.h"
#include "common/FieldData.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The sample count is needed because the size of a trace in the .DT1 file, and so the number of
// traces, follows from it.
struct IsolaLine {
    const char* name;
    int samples;
};

// Decimal degrees of an NMEA ddmm.mmmm field.
double Degrees(const std::string& field, const std::string& hemisphere) {
    const double value = std::stod(field);
    // The degrees stand in front of the last two whole digits: 4530.0 gives trunc(45.3) = 45 plus
    // 30.0 / 60, so 45.5.
    const double d = std::trunc(value / 100.0) + std::fmod(value, 100.0) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

// Empty fields between commas are kept, so the indexes stay fixed when the receiver left a value
// out. An empty field after a final comma is not returned.
std::vector<std::string> Fields(const std::string& sentence) {
    std::vector<std::string> out;
    std::stringstream in(sentence);
    std::string field;
    while (std::getline(in, field, ','))
        out.push_back(field);
    return out;
}

class IsolaGPS : public testing::TestWithParam<IsolaLine> {};

// The receivers' own files: CR LF, other sentences between the fixes, empty fixes while the
// receiver had none (skipped and reported), traces with two fixes, and in XLINEA0 trace numbers that start
// again where a second recording was appended.
TEST_P(IsolaGPS, EveryFixLandsOnItsTraceInZone32) {
    const IsolaLine& line = GetParam();
    const auto base = FieldDataPath("isola") / line.name;
    const auto dt1 = base.string() + ".DT1";
    const auto gps = base.string() + ".GPS";
    // Each trace takes a 128-byte header and two bytes per sample: with 1000 samples that is 2128
    // bytes.
    const int traces = static_cast<int>(std::filesystem::file_size(dt1) / (128u + 2u * line.samples));

    // What the file holds, read here line by line.
    std::ifstream in(gps, std::ios::binary);
    std::string text;
    int usable = 0;
    int noFix = 0; // sentences while the receiver had no fix: reported, on traces of the line
    int lastNumber = 0, restartAt = 0;
    std::string firstAfterRestart;
    while (std::getline(in, text)) {
        // The stream is binary and getline cuts only at LF, so the CR of each line end is still
        // there.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.rfind("Trace #", 0) == 0) {
            const int number = std::stoi(text.substr(7));
            // A number that falls marks the second recording. The last number before it becomes
            // the offset: after 300, a new trace 1 is trace 301 of the line. One restart is
            // provided for; a second would replace the offset.
            if (number < lastNumber)
                restartAt = lastNumber;
            lastNumber = number;
        } else if (text.rfind("$GPGGA,", 0) == 0 && Fields(text)[2].empty()) {
            // Adds 1 or 0. An empty fix numbered past the last trace of the .DT1 file is not
            // expected in the error text.
            noFix += restartAt + lastNumber <= traces;
        } else if (text.rfind("$GPGGA,", 0) == 0) {
            // Counts sentences, not traces, so a trace with two fixes adds two here and in the
            // import's result.
            ++usable;
            if (restartAt && firstAfterRestart.empty())
                firstAfterRestart = text;
        }
    }

    SGPSConfiguration c;
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    KTQ::CStr error;
    const int fixes = CGPSDataSample().ImportGPSFile(&info, gps.c_str(), 0, 0, traces, error);
    EXPECT_EQ(fixes, usable);
    int reported = 0;
    // Moving on by one character after a match keeps find from returning the same place for ever.
    for (std::size_t at = 0;
         (at = std::string(error).find("\nMalformed GPS data for Trace ", at)) != std::string::npos; ++at)
        ++reported;
    EXPECT_EQ(reported, noFix);
    EXPECT_EQ(c.zone[0], 32);
    EXPECT_EQ(c.zoneLetter[0], 'T');

    const CGPSInfo::SLineRecord& record = *info.FindLine(0, 0, -1);
    ASSERT_EQ(record.traceCount, traces);
    std::vector<std::pair<double, double>> lonLat;
    std::vector<const CGPSInfo::STracePosition*> stored;
    for (const CGPSInfo::STraceRecord& trace : record.traces) {
        // Slot 1 holds the track and must be filled on every trace. Slot 2 is filled only where a
        // fix was stored, and has kind 0 elsewhere.
        const CGPSInfo::STracePosition& track = trace.positions[1];
        ASSERT_EQ(track.kind, 2) << "trace " << trace.traceNumber;
        EXPECT_EQ(track.zone, 32);
        EXPECT_EQ(track.letter, 'T');
        if (trace.positions[2].kind == 0)
            continue;
        const auto f = Fields(trace.sentence);
        ASSERT_EQ(f.size(), 15u) << trace.sentence;
        // Longitude goes first, as cs2cs is given it, although the sentence has latitude in fields
        // 2 and 3 and longitude in 4 and 5.
        lonLat.emplace_back(Degrees(f[4], f[5]), Degrees(f[2], f[3]));
        // The pointers stay valid because the record is not changed while they are in use.
        stored.push_back(&trace.positions[2]);
        EXPECT_EQ(trace.positions[2].z, std::stod(f[9]));
    }
    // Without a minimum the comparison below would pass on an empty list.
    ASSERT_GT(stored.size(), 40u);
    const auto utm = RunCs2cs(ProjLongLat("WGS84"), ProjUtm(32, false, "WGS84"), lonLat);
    ASSERT_EQ(utm.size(), stored.size());
    for (size_t i = 0; i < utm.size(); ++i) {
        EXPECT_NEAR(stored[i]->x, utm[i].first, 0.001) << i;
        EXPECT_NEAR(stored[i]->y, utm[i].second, 0.001) << i;
    }

    // The track of a 0.25 m trace step has no jumps.
    for (size_t t = 1; t < record.traces.size(); ++t) {
        const auto& p = record.traces[t - 1].positions[1];
        const auto& q = record.traces[t].positions[1];
        // The bound is 5 m, twenty trace steps, so scatter between fixes passes but a misplaced
        // fix far away does not.
        EXPECT_LT(std::hypot(q.x - p.x, q.y - p.y), 5.0) << "trace " << t + 1;
    }
    if (restartAt) {
        // The index counts from 0, so restartAt is the trace just after the first recording: with
        // an offset of 300, trace 301.
        EXPECT_EQ(record.traces[static_cast<size_t>(restartAt)].sentence, firstAfterRestart);
        EXPECT_EQ(lastNumber + restartAt, traces) << "the two recordings fill the line";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, IsolaGPS,
                         testing::Values(IsolaLine{"XLINEA0", 1000}, IsolaLine{"XLINEA1", 1000},
                                         IsolaLine{"XLINEA2", 1000}, IsolaLine{"YLINEA0", 1000},
                                         IsolaLine{"YLINEA1", 1000}),
                         [](const testing::TestParamInfo<IsolaLine>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
