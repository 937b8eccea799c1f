#pragma once
// The text header that recorders write beside each .DT1 file (same name, extension .HD): a
// free-text first line or lines, then "KEY = value" lines, among them NUMBER OF PTS/TRC,
// TOTAL TIME WINDOW (ns), NOMINAL FREQUENCY (MHz), ANTENNA SEPARATION and STEP SIZE USED (m),
// and a line that holds the recording date (2019-07-14, 2019/07/14 or 14/07/2019).

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace QsfEdit {

struct SHdValues {
    std::optional<int> samples;
    std::optional<double> timeWindowNs;
    std::optional<double> frequencyMHz;
    std::optional<double> separationM;
    std::optional<double> traceStepM;
    std::optional<std::string> date; // YYYY-MM-DD
    // Keys that are there but whose value is not usable, as "KEY = value".
    std::vector<std::string> unusable;
};

class HdFile {
public:
    enum class EState { Missing, Unreadable, Read };

    // The .HD file beside a .DT1 file (any case of the extension); empty when there is none.
    static std::string Beside(const std::string& dt1Path);
    // Reads a regular file only; `problem` says why an existing file could not be read.
    static EState Read(const std::string& path, SHdValues& values, std::string& problem);
    static void Parse(std::istream& in, SHdValues& values);
    // A calendar date found in a text, as YYYY-MM-DD; empty when there is none.
    static std::string FindDate(const std::string& text);
};

} // namespace QsfEdit
