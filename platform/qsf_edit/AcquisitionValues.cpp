/*
 * Settles the acquisition values of a set of survey lines from what the user gave and what the
 * recordings say, and keeps with each value the source it came from. Resolve runs one Resolver: it
 * reads the recordings, fixes the shared sample count, then the sampling interval, the antenna
 * values and the trace step, and last the date and each line's time zero. Later steps use the
 * sample count, so the order matters. Values that stay open are collected and asked for in one
 * message, while remarks that do not stop the run go to the notes. Describe prints the result as a
 * table.
 */
#include "platform/qsf_edit/AcquisitionValues.h"

#include "platform/qsf_edit/Dt1File.h"
#include "platform/qsf_edit/HdFile.h"
#include "platform/qsf_edit/NmeaDate.h"
#include "platform/qsf_edit/TimeZeroFile.h"
#include "platform/qsf_edit/TimeZeroPick.h"
#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>
#include <fnmatch.h>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace QsfEdit {

namespace {

constexpr const char* kHd = ".HD files";
constexpr const char* kHeader = "trace headers";
constexpr size_t kNamesShown = 6;

std::string OriginName(EOrigin origin) {
    return origin == EOrigin::Window ? "window" : "command line";
}

bool Same(double a, double b) {
    // The tolerance is relative above 1 and absolute below it: 100 and 100.00005 are the same
    // (5e-5 against 1e-4), and so are 0.1 and 0.1000005 (5e-7 against 1e-6).
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

bool Matches(const std::string& pattern, const std::string& name) {
    // fnmatch returns 0 on a match. The pattern is a shell wildcard and case is ignored, so
    // "line0*" matches "LINE01".
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// What each line says about one value: its value (if any) and where it came from.
struct SSaid {
    std::optional<double> value;
    // Stays null when there is no value, so it may be read only after value has been checked.
    const char* source = nullptr;
};

// The one value that all lines give, with its source; false with `disagreement` naming the
// lines of each value, or naming the lines that give none.
bool Agree(const std::vector<SSaid>& said, const std::vector<const SRecording*>& lines,
           const std::string& unit, SSourced& out, std::string& disagreement) {
    // Each group is represented by the first value met, and later values are compared with that
    // one. The values 100, 100.00005 and 50 give two groups: 100 with two lines and 50 with one.
    std::vector<std::pair<double, std::vector<std::string>>> groups;
    std::vector<std::string> without;
    // Keyed by name, so a source shared by several lines is named once. If some lines answer from
    // the .HD file and others from the trace header, the result reads ".HD files and trace
    // headers".
    std::map<std::string, int> sources;
    for (size_t i = 0; i < said.size(); ++i) {
        if (!said[i].value) {
            without.push_back(lines[i]->name);
            continue;
        }
        ++sources[said[i].source];
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return Same(g.first, *said[i].value); });
        if (group == groups.end())
            groups.push_back({*said[i].value, {lines[i]->name}});
        else
            group->second.push_back(lines[i]->name);
    }
    // A line without a value is reported before any disagreement: one silent line is enough to
    // fail, even when all the others give the same value.
    if (!without.empty()) {
        disagreement = "not in the recordings of " + AcquisitionValues::Names(without);
        return false;
    }
    if (groups.size() > 1) {
        disagreement = "the lines disagree: ";
        for (size_t g = 0; g < groups.size(); ++g)
            disagreement += (g ? "; " : "") + ValueRanges::Shown(groups[g].first) + " " + unit + " in " +
                            AcquisitionValues::Names(groups[g].second);
        return false;
    }
    // Here every line has given a value and all fall into one group. On the failing paths above,
    // out is left untouched, so callers must look at the result before they use it.
    out.value = groups[0].first;
    out.source.clear();
    for (const auto& [source, count] : sources)
        out.source += (out.source.empty() ? "" : " and ") + source;
    return true;
}

double FromMetres(double metres, const std::string& unit) {
    return KTQ::CMeasure::ConvertTo(metres, KTQ::eMeter, KTQ::CMeasure::StringToUnit(unit));
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

// What each recording says: its .DT1 file, its .HD file and the NMEA date of its .GPS file.
struct SRecordingValues {
    SDt1Info dt1;
    SHdValues hd;
    std::string hdPath;
    std::string gpsDate;
};

// A value that no source settles: what to give, and why.
struct SAsk {
    std::string what; // "the antenna frequency (--frequency)"
    std::string why;
};

// Samples a .HD time zero may lie from the pick before it is shown beside it.
constexpr double kFewSamples = 3.0;
constexpr const char* kPicked = "picked from the recordings";

// Carries out one Resolve call. It holds references to the caller's request, lines and outputs,
// which must outlive it. m_recordings and m_values.lines run parallel to m_lines, so an index
// means the same line in all three.
class Resolver {
public:
    Resolver(const SCreateRequest& request, const std::vector<const SRecording*>& lines, SAcquisition& values,
             std::string& notes, std::string& error)
        : m_request(request), m_lines(lines), m_values(values), m_notes(notes), m_error(error),
          m_origin(OriginName(request.origin)) {}

    // Returns false with m_error set, either by the step that failed or by AskText. m_values may
    // then be partly filled, so it is usable only after true.
    bool Run() {
        m_values = SAcquisition();
        m_values.lines.resize(m_lines.size());
        if (!ReadRecordings() || !Samples())
            return false;
        // Interval and Given do not fail by themselves: they add to m_asks, so that the user
        // learns of every open value at once instead of one per attempt.
        Interval();
        Given();
        if (!m_asks.empty()) {
            m_error = AskText();
            return false;
        }
        Date();
        return TimeZeros();
    }

private:
    // A .DT1 file that cannot be probed ends the run, whereas a missing or unreadable .HD file
    // only adds a note, because the trace headers or the user's options may still supply the
    // values.
    bool ReadRecordings() {
        m_recordings.resize(m_lines.size());
        std::vector<std::string> missing;
        // Lines are gathered by the unit text, so that a unit shared by many .HD files gives one
        // note instead of one per file.
        std::map<std::string, std::vector<std::string>> unknownUnits;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            SRecordingValues& r = m_recordings[i];
            if (!Dt1File::Probe(m_lines[i]->path, r.dt1, m_error))
                return false;
            r.hdPath = HdFile::Beside(m_lines[i]->path);
            r.gpsDate = NmeaDate::Read(NmeaDate::Beside(m_lines[i]->path));
            std::string problem;
            switch (HdFile::Read(r.hdPath, r.hd, problem)) {
            case HdFile::EState::Missing:
                missing.push_back(m_lines[i]->name);
                break;
            case HdFile::EState::Unreadable:
                m_notes += "The header " + problem + ": the values of " + m_lines[i]->name +
                           " come from its trace headers.\n";
                break;
            case HdFile::EState::Read:
                for (const std::string& entry : r.hd.unusable)
                    m_notes += r.hdPath + ": \"" + entry + "\" is not a usable value; it is left out.\n";
                if (!r.hd.unknownUnit.empty())
                    unknownUnits[r.hd.unknownUnit].push_back(m_lines[i]->name);
                // Has to happen before the later steps, so that a time window, frequency,
                // separation or trace step outside its range takes no part in their comparisons.
                LeaveOutAbsurd(r);
                break;
            }
        }
        for (const auto& [unit, names] : unknownUnits)
            m_notes +=
                "The .HD files of " + AcquisitionValues::Names(names) + " give POSITION UNITS = \"" + unit +
                "\", no unit of length (m, cm, mm, km, ft, in, mi): their antenna separation and trace "
                "step are not used.\n";
        if (!missing.empty())
            m_notes += "No .HD file beside " + AcquisitionValues::Names(missing) +
                       ": their sample count and time window come from the trace headers.\n";
        return true;
    }

    // .HD values outside the ranges that the options have are named and left out.
    void LeaveOutAbsurd(SRecordingValues& r) {
        struct SHdValue {
            // A reference into the recording's own header values: the reset in the loop below
            // clears the field that Interval and Given read later, not a copy.
            std::optional<double>& value;
            const char* key;
            const char* option;
            const char* unit;
        };
        const SHdValue values[] = {
            {r.hd.timeWindowNs, "TOTAL TIME WINDOW", "--time-window", "ns"},
            {r.hd.frequencyMHz, "NOMINAL FREQUENCY", "--frequency", "MHz"},
            {r.hd.separationM, "ANTENNA SEPARATION", "--separation", "m"},
            {r.hd.traceStepM, "STEP SIZE USED", "--trace-step", "m"},
        };
        for (const SHdValue& v : values) {
            if (!v.value)
                continue;
            // The unit is "m" whatever the request's unit is, because the .HD distances are held
            // in metres.
            if (const std::optional<std::string> range = ValueRanges::Outside(v.option, *v.value, "m")) {
                m_notes += r.hdPath + ": " + v.key + " gives " + ValueRanges::Shown(*v.value) + " " + v.unit +
                           ", outside the range the program takes (" + *range + "); it is left out.\n";
                v.value.reset();
            }
        }
    }

    // Takes the sample count of each line from the user, else from its .HD file, else from its
    // trace header, and accepts it only if the .DT1 file then divides into whole traces. The trace
    // count of each line follows from that division; the sample count must be the same for all
    // lines.
    bool Samples() {
        const std::optional<int> given = m_request.grid.samples;
        std::vector<SSaid> said(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const SDt1Info& dt1 = m_recordings[i].dt1;
            const std::string& path = m_lines[i]->path;
            std::optional<int> samples;
            const char* source = kHeader;
            if (given) {
                samples = given;
                // Checked for each file, because one count given for all lines may fit one
                // recording and not another.
                if (!Dt1File::Traces(dt1, *given)) {
                    m_error = ValueRanges::Name("--samples", m_request.origin) + " " +
                              std::to_string(*given) + " does not fit " + path + ": its " +
                              std::to_string(dt1.bytes) +
                              " bytes are no whole number of traces of that many samples.";
                    return false;
                }
            } else if (const std::optional<int> hd = m_recordings[i].hd.samples) {
                samples = hd;
                source = kHd;
                if (!Dt1File::Traces(dt1, *hd)) {
                    const std::string contradiction =
                        "The .HD file of " + m_lines[i]->name + " gives " + std::to_string(*hd) +
                        " samples per trace, but " + path + " (" + std::to_string(dt1.bytes) +
                        " bytes) does not hold whole traces of " + std::to_string(*hd) + " samples";
                    // The trace header may overrule the .HD file only if its own count fits the
                    // file size. If it is absent or does not fit either, nothing is left to decide
                    // by and the run stops.
                    if (!dt1.headerSamples || !Dt1File::Traces(dt1, *dt1.headerSamples)) {
                        m_error = contradiction + ".";
                        return false;
                    }
                    m_notes += contradiction + ": the trace header's " + std::to_string(*dt1.headerSamples) +
                               " is taken.\n";
                    samples = dt1.headerSamples;
                    source = kHeader;
                }
            } else if (!dt1.headerSamples) {
                m_error = path + " is not a .DT1 recording of 16-bit samples (its first trace header is not "
                                 "readable) and has no .HD file that gives the samples per trace.";
                return false;
            } else if (!Dt1File::Traces(dt1, *dt1.headerSamples)) {
                m_error = path + " does not hold whole traces of " + std::to_string(*dt1.headerSamples) +
                          " samples (the file is cut short or damaged).";
                return false;
            } else {
                samples = dt1.headerSamples;
            }
            // The dereference relies on the branches above: each one that gets here has already
            // seen Traces succeed for this count.
            const int traces = *Dt1File::Traces(dt1, *samples);
            if (traces < 2) {
                m_error = path + " holds fewer than two traces: a line needs at least two.";
                return false;
            }
            m_values.lines[i].traces = traces;
            // A count from the user gets an empty source here, since m_origin replaces the agreed
            // source below. All lines then say the same number, so Agree cannot fail.
            said[i] = {double(*samples), given ? "" : source};
        }
        SSourced agreed;
        std::string disagreement;
        if (!Agree(said, m_lines, "samples", agreed, disagreement)) {
            m_error = "The recordings do not share one sample count and time window: " + disagreement + ".";
            return false;
        }
        m_values.samples = static_cast<int>(agreed.value);
        m_values.samplesSource = given ? m_origin : agreed.source;
        return true;
    }

    // Derives the sampling interval. An interval from the user wins over a time window from the
    // user, and that wins over the window on which all recordings agree. It needs
    // m_values.samples, so Samples must have run.
    void Interval() {
        const SGridParameters& grid = m_request.grid;
        const double samples = m_values.samples;
        std::vector<std::string> contradicting;
        std::vector<SSaid> said(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const std::optional<double> hd = m_recordings[i].hd.timeWindowNs;
            std::optional<double> header = m_recordings[i].dt1.headerWindowNs;
            // An out-of-range window in the trace header counts as absent: it neither contradicts
            // the .HD file nor stands in for it.
            if (header && ValueRanges::Outside("--time-window", *header, "m"))
                header.reset();
            if (hd && header && !Same(*hd, *header))
                contradicting.push_back(m_lines[i]->name + " (" + ValueRanges::Shown(*hd) + " ns against " +
                                        ValueRanges::Shown(*header) + " ns)");
            // The choice is made per line, so lines with a .HD window and lines with only a trace
            // header can still agree on one value.
            said[i] = hd ? SSaid{hd, kHd} : SSaid{header, kHeader};
        }
        if (!contradicting.empty())
            m_notes += "The .HD time window differs from the trace header's in " +
                       AcquisitionValues::Names(contradicting) + ": the .HD value is " +
                       (grid.samplingIntervalNs || grid.timeWindowNs ? "not taken either (" + m_origin + ")"
                                                                     : "taken") +
                       ".\n";
        const std::string what = "the time window (" + ValueRanges::Name("--time-window", m_request.origin) +
                                 ") or the sampling interval (" +
                                 ValueRanges::Name("--sampling-interval", m_request.origin) + ")";
        // The note on contradicting windows comes before this return, so the user hears of it even
        // when neither window is used.
        if (grid.samplingIntervalNs) {
            m_values.intervalNs = {*grid.samplingIntervalNs, m_origin};
            return;
        }
        SSourced window;
        std::string disagreement;
        if (grid.timeWindowNs)
            window = {*grid.timeWindowNs, m_origin};
        else if (!Agree(said, m_lines, "ns", window, disagreement)) {
            m_asks.push_back({what, disagreement});
            return;
        }
        // A window of 100 ns over 500 samples gives 0.2 ns. Describe multiplies back by the sample
        // count to show the window again.
        const double interval = window.value / samples;
        // The check is on the quotient, so a window that is acceptable by itself is still asked
        // for again when the sample count makes the interval too small or too large. This holds
        // for the user's window too.
        if (ValueRanges::Outside("--sampling-interval", interval, "m")) {
            m_asks.push_back({what, "the window of " + ValueRanges::Shown(window.value) + " ns (" +
                                        window.source + ") over " + std::to_string(m_values.samples) +
                                        " samples gives a sampling interval of " +
                                        ValueRanges::Shown(interval) +
                                        " ns, outside the range the program takes (" +
                                        *ValueRanges::Outside("--sampling-interval", interval, "m") + ")"});
            return;
        }
        m_values.intervalNs = {interval, window.source};
    }

    // Frequency, separation and trace step: the user's value, else what every .HD file gives.
    void Given() {
        const SGridParameters& grid = m_request.grid;
        const std::string& unit = m_request.unit;
        struct SValue {
            const std::optional<double>& given;
            // A pointer to member, so that one loop can read the same field from the header values
            // of every recording.
            std::optional<double> SHdValues::*hd;
            bool distance;
            const char* what;
            const char* option;
            SSourced& out;
        };
        // distance marks the values that are lengths: those are converted from the metres of the
        // .HD file to the request's unit, while the frequency is taken as it is.
        const SValue values[] = {
            {grid.frequencyMHz, &SHdValues::frequencyMHz, false, "antenna frequency", "--frequency",
             m_values.frequencyMHz},
            {grid.separation, &SHdValues::separationM, true, "antenna separation", "--separation",
             m_values.separation},
            {grid.traceStep, &SHdValues::traceStepM, true, "trace step", "--trace-step", m_values.traceStep},
        };
        for (const SValue& v : values) {
            std::vector<SSaid> said(m_lines.size());
            for (size_t i = 0; i < m_lines.size(); ++i) {
                const std::optional<double> hd = m_recordings[i].hd.*v.hd;
                // With the unit "cm", a separation of 1 m becomes 100 here, which makes it
                // comparable with the user's value. Lines without the value keep an empty entry,
                // which Agree reports.
                if (hd)
                    said[i] = {v.distance ? FromMetres(*hd, unit) : *hd, kHd};
            }
            SSourced agreed;
            std::string disagreement;
            // Runs even when the user gave the value, so that a differing .HD value can be
            // mentioned. If the .HD files do not agree among themselves, the user's value is taken
            // without a note.
            const bool agree = Agree(said, m_lines, v.distance ? unit : "MHz", agreed, disagreement);
            if (v.given) {
                v.out = {*v.given, m_origin};
                if (agree && !Same(agreed.value, *v.given))
                    m_notes += std::string("The .HD files give the ") + v.what + " " +
                               ValueRanges::Shown(agreed.value) + "; " + ValueRanges::Shown(*v.given) +
                               " from the " + m_origin + " is taken.\n";
                continue;
            }
            if (!agree) {
                m_asks.push_back({std::string("the ") + v.what + " (" +
                                      ValueRanges::Name(v.option, m_request.origin) + ")",
                                  disagreement});
                continue;
            }
            v.out = agreed;
        }
    }

    // One message for every value asked for; values asked for the same reason share a line.
    std::string AskText() const {
        // Grouped by reason in the order of asking. When no line has a .HD file, frequency,
        // separation and trace step share one reason and make a single sentence; different reasons
        // get a line each below a heading.
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        for (const SAsk& ask : m_asks) {
            auto group =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == ask.why; });
            if (group == groups.end())
                groups.push_back({ask.why, {ask.what}});
            else
                group->second.push_back(ask.what);
        }
        if (groups.size() == 1)
            return "Give " + Listed(groups[0].second) + ": " + groups[0].first + ".";
        std::string text = "Give the values that the recordings do not settle:";
        for (const auto& [why, whats] : groups)
            text += "\n  " + Listed(whats) + ": " + why + ".";
        return text;
    }

    // Each line's date: the NMEA date of its .GPS file, else its .HD date, else its file time;
    // the earliest of them is the survey's.
    void Date() {
        // A date from the user settles the matter, and the dates of the recordings are then not
        // compared.
        if (m_request.grid.date) {
            m_values.date = *m_request.grid.date;
            m_values.dateSource = m_origin;
            return;
        }
        // For each date, the lines that have it and the distinct sources it came from. The map
        // sorts dates as text, so its first entry is the earliest only for dates written year
        // first with fixed widths: 2021-03-09 sorts before 2021-11-02.
        std::map<std::string, std::pair<std::vector<std::string>, std::set<std::string>>> dates;
        // Keyed by the pair of .HD date and .GPS date, so lines with the same conflict share one
        // note.
        std::map<std::pair<std::string, std::string>, std::vector<std::string>> disagreeing;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const SRecordingValues& r = m_recordings[i];
            const std::string hd = r.hd.date.value_or("");
            if (!r.gpsDate.empty() && !hd.empty() && hd != r.gpsDate)
                disagreeing[{hd, r.gpsDate}].push_back(m_lines[i]->name);
            const auto& [date, source] = !r.gpsDate.empty()
                                             ? std::pair{r.gpsDate, "NMEA dates of the .GPS files"}
                                         : !hd.empty() ? std::pair{hd, kHd}
                                                       : std::pair{r.dt1.modifiedDate, ".DT1 file times"};
            if (date.empty())
                continue;
            dates[date].first.push_back(m_lines[i]->name);
            dates[date].second.insert(source);
        }
        for (const auto& [pair, names] : disagreeing)
            m_notes += "The .HD date of " + AcquisitionValues::Names(names) + ", " + pair.first +
                       ", disagrees with the NMEA date of the .GPS file" + (names.size() > 1 ? "s" : "") +
                       ", " + pair.second + ": the .GPS date is taken.\n";
        if (dates.size() > 1) {
            m_notes += "The lines have different dates:";
            for (const auto& [date, lines] : dates)
                m_notes += " " + date + " (" + AcquisitionValues::Names(lines.first) + ")";
            m_notes += "; the earliest is taken.\n";
        }
        // Without any date the run still succeeds: date and source stay empty, and Describe shows
        // "-".
        if (dates.empty())
            return;
        m_values.date = dates.begin()->first;
        // Only the sources of the chosen date are named, not those of the later dates.
        for (const std::string& source : dates.begin()->second.second)
            m_values.dateSource += (m_values.dateSource.empty() ? "" : " and ") + source;
    }

    // Without a time zero for all lines, each line's is picked from its recording; a .HD value
    // stands in where no first break is found.
    void DefaultTimeZeros() {
        std::vector<std::string> unpicked;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            SLineAcquisition& line = m_values.lines[i];
            std::optional<double> hd = m_recordings[i].hd.timeZeroSample;
            // Judged against the settled sample count, which may come from the user or the trace
            // header and not from this .HD file.
            if (hd && *hd > m_values.samples) {
                m_notes += m_recordings[i].hdPath + ": TIMEZERO AT POINT gives " + ValueRanges::Shown(*hd) +
                           ", beyond the " + std::to_string(m_values.samples) +
                           " samples of a trace; it is left out.\n";
                hd.reset();
            }
            // Needs the sample count and the line's trace count, both set by Samples.
            const std::optional<int> pick =
                TimeZeroPick::FirstBreak(m_lines[i]->path, m_values.samples, line.traces);
            if (pick) {
                line.timeZero = {double(*pick), kPicked};
                // The pick is used either way; the .HD value is only shown beside it. With a pick
                // of 50, a .HD value of 53 goes unmentioned and 53.5 is shown.
                if (hd && std::fabs(*hd - *pick) > kFewSamples)
                    line.timeZeroAside = "the .HD file says " + ValueRanges::Shown(*hd);
                continue;
            }
            unpicked.push_back(m_lines[i]->name);
            line.timeZero = hd ? SSourced{*hd, kHd} : SSourced{0.0, "default"};
        }
        if (!unpicked.empty())
            m_notes += "No first break found in " + AcquisitionValues::Names(unpicked) +
                       " (its samples do not rise above their resting level): give the time zero (" +
                       ValueRanges::Name("--time-zero", m_request.origin) + ").\n";
    }

    // Sets the time zeros from general to specific: first one value for all lines or a pick for
    // each, then the rows of the time-zero file, then the entries for single lines. Each later one
    // overwrites what came before.
    bool TimeZeros() {
        const std::optional<double> base = m_request.grid.timeZeroSample;
        if (base && *base > m_values.samples) {
            m_error = ValueRanges::Name("--time-zero", m_request.origin) + ": sample " +
                      ValueRanges::Shown(*base) + " lies beyond the " + std::to_string(m_values.samples) +
                      " samples of a trace (samples count from 1).";
            return false;
        }
        std::vector<SLineTimeZero> rows;
        // Read before the picking, so that a bad file ends the run before the recordings are
        // searched for first breaks.
        if (!m_request.timeZeroFile.empty() && !TimeZeroFile::Read(m_request.timeZeroFile, rows, m_error))
            return false;
        if (base) {
            for (SLineAcquisition& line : m_values.lines)
                line.timeZero = {*base, m_origin};
        } else {
            DefaultTimeZeros();
        }
        // The order decides who wins: with "LINE*" at 40 in the file and "LINE03" at 45 in the
        // request, LINE03 ends at 45 and the other matching lines at 40. The string tells an error
        // message where the entry came from.
        std::vector<std::pair<SLineTimeZero, std::string>> entries;
        for (const SLineTimeZero& row : rows)
            entries.push_back({row, m_request.timeZeroFile});
        for (const SLineTimeZero& entry : m_request.lineTimeZeros)
            entries.push_back({entry, ValueRanges::Name("--time-zero-line", m_request.origin)});
        for (const auto& [entry, from] : entries) {
            bool matched = false;
            for (size_t i = 0; i < m_lines.size(); ++i) {
                if (!Matches(entry.line, m_lines[i]->name))
                    continue;
                matched = true;
                // Written as a negated comparison so that NaN, for which every comparison is
                // false, is refused as well.
                if (!(entry.sample >= 0.0) || entry.sample > m_values.samples) {
                    m_error = from + ": the time zero " + ValueRanges::Shown(entry.sample) + " of " +
                              m_lines[i]->name + " lies outside its " + std::to_string(m_values.samples) +
                              " samples (samples count from 1).";
                    return false;
                }
                m_values.lines[i].timeZero = {entry.sample,
                                              from == m_request.timeZeroFile ? "time-zero file" : m_origin};
                // The remark compared the .HD value with the pick, which this entry has just
                // replaced.
                m_values.lines[i].timeZeroAside.clear();
            }
            // An entry that matches no line is an error, so that a mistyped name does not pass
            // unnoticed.
            if (!matched) {
                m_error = from + ": \"" + entry.line + "\" matches none of the chosen lines.";
                return false;
            }
        }
        return true;
    }

    const SCreateRequest& m_request;
    const std::vector<const SRecording*>& m_lines;
    SAcquisition& m_values;
    std::string& m_notes;
    std::string& m_error;
    const std::string m_origin;
    std::vector<SRecordingValues> m_recordings;
    std::vector<SAsk> m_asks;
};

} // namespace

// Keeps messages short when there are many lines: eight names give the first six, separated by
// commas, and then "and 2 more".
std::string AcquisitionValues::Names(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > kNamesShown)
        text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

// The Resolver lives only for this one expression, so the references it keeps cannot outlast the
// arguments.
bool AcquisitionValues::Resolve(const SCreateRequest& request, const std::vector<const SRecording*>& lines,
                                SAcquisition& values, std::string& notes, std::string& error) {
    return Resolver(request, lines, values, notes, error).Run();
}

// names must be the same lines in the same order as those given to Resolve, because they are
// paired with the stored lines by index.
std::string SAcquisition::Describe(const std::vector<const SRecording*>& names,
                                   const std::string& unit) const {
    std::ostringstream text;
    const auto row = [&](const std::string& what, const std::string& value, const std::string& source) {
        // Pads the label to 20 columns and the value to 16. A longer text still gets one space,
        // which also keeps the subtraction from going below zero.
        text << "  " << what << std::string(what.size() < 20 ? 20 - what.size() : 1, ' ') << value
             << std::string(value.size() < 16 ? 16 - value.size() : 1, ' ') << "(" << source << ")\n";
    };
    text << "Acquisition values:\n";
    row("samples per trace", std::to_string(samples), samplesSource);
    row("sampling interval", ValueRanges::Shown(intervalNs.value) + " ns", intervalNs.source);
    row("time window", ValueRanges::Shown(intervalNs.value * samples) + " ns", intervalNs.source);
    row("frequency", ValueRanges::Shown(frequencyMHz.value) + " MHz", frequencyMHz.source);
    row("antenna separation", ValueRanges::Shown(separation.value) + " " + unit, separation.source);
    row("trace step", ValueRanges::Shown(traceStep.value) + " " + unit, traceStep.source);
    row("date", date.empty() ? "-" : date, dateSource);
    // Lines with the same time zero, source and remark share one row. The values are compared
    // exactly here, without the tolerance of Same, and the rows come out in ascending order of the
    // time zero.
    std::map<std::tuple<double, std::string, std::string>, std::vector<std::string>> zeros;
    for (size_t i = 0; i < lines.size() && i < names.size(); ++i)
        zeros[{lines[i].timeZero.value, lines[i].timeZero.source, lines[i].timeZeroAside}].push_back(
            names[i]->name);
    for (const auto& [zero, lineNames] : zeros) {
        const auto& [value, source, aside] = zero;
        // Line names appear only when there is more than one row; a single row holds for all
        // lines.
        row("time zero", "sample " + ValueRanges::Shown(value),
            source + (zeros.size() > 1 ? "; " + AcquisitionValues::Names(lineNames) : "") +
                (aside.empty() ? "" : "; " + aside));
    }
    return text.str();
}

} // namespace QsfEdit
