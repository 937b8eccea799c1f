#pragma once
// The text header that recorders write beside each .DT1 file (same name, extension .HD): a
// free-text first line or lines, then "KEY = value" lines, among them NUMBER OF PTS/TRC,
// TOTAL TIME WINDOW (ns), NOMINAL FREQUENCY (MHz), TIMEZERO AT POINT (a sample), ANTENNA
// SEPARATION and STEP SIZE USED in the POSITION UNITS (m when not given), and a line that holds
// the recording date (2019-07-14, 2019/07/14 or 07/14/2019).

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace QsfEdit {

struct SHdValues {
    std::optional<int> samples;
    std::optional<double> timeWindowNs;
    std::optional<double> frequencyMHz;
    std::optional<double> timeZeroSample;
    // In metres; nothing when the POSITION UNITS are no unit of length that is known.
    std::optional<double> separationM;
    std::optional<double> traceStepM;
    std::string unknownUnit;         // the POSITION UNITS value when it is no known unit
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
    // A calendar date found in a text, as YYYY-MM-DD; empty when there is none. Slashed dates
    // a/b/yyyy are month first, as recorders write them, unless a is above 12; dates with dots
    // or dashes (a.b.yyyy) are day first.
    static std::string FindDate(const std::string& text);
    // The project unit (m, cm, mm, km, ft, in, mi) of a unit as headers write it ("m", "ft",
    // "feet", "metres", ...); empty when it is none of them.
    static std::string LengthUnit(const std::string& text);
};

} // namespace QsfEdit
