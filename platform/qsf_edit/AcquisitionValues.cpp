#include "platform/qsf_edit/AcquisitionValues.h"

#include "platform/qsf_edit/Dt1File.h"
#include "platform/qsf_edit/HdFile.h"
#include "platform/qsf_edit/TimeZeroFile.h"
#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>
#include <fnmatch.h>
#include <map>
#include <sstream>

namespace QsfEdit {

namespace {

constexpr const char* kHd = ".HD files";
constexpr const char* kHeader = "trace headers";
constexpr size_t kNamesShown = 6;

std::string OriginName(EOrigin origin) {
    return origin == EOrigin::Window ? "window" : "command line";
}

bool Same(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

bool Matches(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// What each line says about one value: its value (if any) and where it came from.
struct SSaid {
    std::optional<double> value;
    const char* source = nullptr;
};

// The one value that all lines give, with its source; false with `disagreement` naming the
// lines of each value, or naming the lines that give none.
bool Agree(const std::vector<SSaid>& said, const std::vector<const SRecording*>& lines,
           const std::string& unit, SSourced& out, std::string& disagreement) {
    std::vector<std::pair<double, std::vector<std::string>>> groups;
    std::vector<std::string> without;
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
    if (!without.empty()) {
        disagreement = "the recordings do not give it for " + AcquisitionValues::Names(without);
        return false;
    }
    if (groups.size() > 1) {
        disagreement = "the lines disagree: ";
        for (size_t g = 0; g < groups.size(); ++g)
            disagreement += (g ? "; " : "") + ValueRanges::Shown(groups[g].first) + " " + unit + " in " +
                            AcquisitionValues::Names(groups[g].second);
        return false;
    }
    out.value = groups[0].first;
    out.source.clear();
    for (const auto& [source, count] : sources)
        out.source += (out.source.empty() ? "" : " and ") + source;
    return true;
}

double FromMetres(double metres, const std::string& unit) {
    return KTQ::CMeasure::ConvertTo(metres, KTQ::eMeter, KTQ::CMeasure::StringToUnit(unit));
}

// What one recording says: its .DT1 file and its .HD file.
struct SRecordingValues {
    SDt1Info dt1;
    SHdValues hd;
    bool hdRead = false;
};

class Resolver {
public:
    Resolver(const SCreateRequest& request, const std::vector<const SRecording*>& lines, SAcquisition& values,
             std::string& notes, std::string& error)
        : m_request(request), m_lines(lines), m_values(values), m_notes(notes), m_error(error),
          m_origin(OriginName(request.origin)) {}

    bool Run() {
        m_values = SAcquisition();
        m_values.lines.resize(m_lines.size());
        return ReadRecordings() && Samples() && Interval() && Given() && Date() && TimeZeros();
    }

private:
    bool ReadRecordings() {
        m_recordings.resize(m_lines.size());
        std::vector<std::string> missing;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            SRecordingValues& r = m_recordings[i];
            if (!Dt1File::Probe(m_lines[i]->path, r.dt1, m_error))
                return false;
            const std::string hdPath = HdFile::Beside(m_lines[i]->path);
            std::string problem;
            switch (HdFile::Read(hdPath, r.hd, problem)) {
            case HdFile::EState::Missing:
                missing.push_back(m_lines[i]->name);
                break;
            case HdFile::EState::Unreadable:
                m_notes += "The header " + problem + ": the values of " + m_lines[i]->name +
                           " come from its trace headers.\n";
                break;
            case HdFile::EState::Read:
                r.hdRead = true;
                for (const std::string& entry : r.hd.unusable)
                    m_notes += hdPath + ": \"" + entry + "\" is not a usable value; it is left out.\n";
                break;
            }
        }
        if (!missing.empty())
            m_notes += "No .HD file beside " + AcquisitionValues::Names(missing) +
                       ": their sample count and time window come from the trace headers.\n";
        return true;
    }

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
            const int traces = *Dt1File::Traces(dt1, *samples);
            if (traces < 2) {
                m_error = path + " holds fewer than two traces: a line needs at least two.";
                return false;
            }
            m_values.lines[i].traces = traces;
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

    bool Interval() {
        const SGridParameters& grid = m_request.grid;
        const double samples = m_values.samples;
        std::vector<std::string> contradicting;
        std::vector<SSaid> said(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const std::optional<double> hd = m_recordings[i].hd.timeWindowNs;
            const std::optional<double> header = m_recordings[i].dt1.headerWindowNs;
            if (hd && header && !Same(*hd, *header))
                contradicting.push_back(m_lines[i]->name + " (" + ValueRanges::Shown(*hd) + " ns against " +
                                        ValueRanges::Shown(*header) + " ns)");
            said[i] = hd ? SSaid{hd, kHd} : SSaid{header, kHeader};
        }
        if (!contradicting.empty())
            m_notes += "The .HD time window differs from the trace header's in " +
                       AcquisitionValues::Names(contradicting) + ": the .HD value is " +
                       (grid.samplingIntervalNs || grid.timeWindowNs ? "not taken either (" + m_origin + ")"
                                                                     : "taken") +
                       ".\n";
        if (grid.samplingIntervalNs) {
            m_values.intervalNs = {*grid.samplingIntervalNs, m_origin};
            return true;
        }
        if (grid.timeWindowNs) {
            m_values.intervalNs = {*grid.timeWindowNs / samples, m_origin};
            return true;
        }
        SSourced window;
        std::string disagreement;
        if (!Agree(said, m_lines, "ns", window, disagreement)) {
            m_error =
                "The recordings do not share one sample count and time window: " + disagreement +
                ". Give the time window (--time-window) or the sampling interval (--sampling-interval).";
            return false;
        }
        m_values.intervalNs = {window.value / samples, window.source};
        return true;
    }

    // Frequency, separation and trace step: the user's value, else what every .HD file gives.
    bool Given() {
        const SGridParameters& grid = m_request.grid;
        const std::string& unit = m_request.unit;
        struct SValue {
            const std::optional<double>& given;
            std::optional<double> SHdValues::*hd;
            bool distance;
            const char* what;
            const char* option;
            SSourced& out;
        };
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
                if (hd)
                    said[i] = {v.distance ? FromMetres(*hd, unit) : *hd, kHd};
            }
            SSourced agreed;
            std::string disagreement;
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
                m_error = std::string("Give the ") + v.what + " (" +
                          ValueRanges::Name(v.option, m_request.origin) + "): " + disagreement + ".";
                return false;
            }
            v.out = agreed;
        }
        return true;
    }

    bool Date() {
        if (m_request.grid.date) {
            m_values.date = *m_request.grid.date;
            m_values.dateSource = m_origin;
            return true;
        }
        std::map<std::string, std::vector<std::string>> dates;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (m_recordings[i].hd.date)
                dates[*m_recordings[i].hd.date].push_back(m_lines[i]->name);
        }
        if (dates.size() > 1) {
            m_notes += "The .HD files give different dates:";
            for (const auto& [date, names] : dates)
                m_notes += " " + date + " (" + AcquisitionValues::Names(names) + ")";
            m_notes += "; the earliest is taken.\n";
        }
        if (!dates.empty()) {
            m_values.date = dates.begin()->first;
            m_values.dateSource = kHd;
            return true;
        }
        for (const SRecordingValues& r : m_recordings) {
            if (!r.dt1.modifiedDate.empty() && (m_values.date.empty() || r.dt1.modifiedDate < m_values.date))
                m_values.date = r.dt1.modifiedDate;
        }
        m_values.dateSource = ".DT1 file times";
        return true;
    }

    bool TimeZeros() {
        const std::optional<double> base = m_request.grid.timeZeroSample;
        if (base && *base > m_values.samples) {
            m_error = ValueRanges::Name("--time-zero", m_request.origin) + ": sample " +
                      ValueRanges::Shown(*base) + " lies beyond the " + std::to_string(m_values.samples) +
                      " samples of a trace (samples count from 1).";
            return false;
        }
        for (SLineAcquisition& line : m_values.lines)
            line.timeZero = {base.value_or(0.0), base ? m_origin : "default"};
        std::vector<SLineTimeZero> rows;
        if (!m_request.timeZeroFile.empty() && !TimeZeroFile::Read(m_request.timeZeroFile, rows, m_error))
            return false;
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
                if (!(entry.sample >= 0.0) || entry.sample > m_values.samples) {
                    m_error = from + ": the time zero " + ValueRanges::Shown(entry.sample) + " of " +
                              m_lines[i]->name + " lies outside its " + std::to_string(m_values.samples) +
                              " samples (samples count from 1).";
                    return false;
                }
                m_values.lines[i].timeZero = {entry.sample,
                                              from == m_request.timeZeroFile ? "time-zero file" : m_origin};
            }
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
};

} // namespace

std::string AcquisitionValues::Names(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > kNamesShown)
        text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

bool AcquisitionValues::Resolve(const SCreateRequest& request, const std::vector<const SRecording*>& lines,
                                SAcquisition& values, std::string& notes, std::string& error) {
    return Resolver(request, lines, values, notes, error).Run();
}

std::string SAcquisition::Describe(const std::vector<const SRecording*>& names,
                                   const std::string& unit) const {
    std::ostringstream text;
    const auto row = [&](const std::string& what, const std::string& value, const std::string& source) {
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
    std::map<std::pair<double, std::string>, std::vector<std::string>> zeros;
    for (size_t i = 0; i < lines.size() && i < names.size(); ++i)
        zeros[{lines[i].timeZero.value, lines[i].timeZero.source}].push_back(names[i]->name);
    for (const auto& [zero, lineNames] : zeros)
        row("time zero", "sample " + ValueRanges::Shown(zero.first),
            zero.second + (zeros.size() > 1 ? "; " + AcquisitionValues::Names(lineNames) : ""));
    return text.str();
}

} // namespace QsfEdit
