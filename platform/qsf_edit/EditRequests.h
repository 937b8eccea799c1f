#pragma once
// What the user asks the editor to do: create a project from a folder of recordings, or change
// an existing one. Every value that is not given leaves things as they are (or takes the
// default that the field names).

#include <optional>
#include <string>
#include <vector>

namespace QsfEdit {

// Where the user's values come from: messages name the option or the window's field.
enum class EOrigin { CommandLine, Window };

// Parameters of the grid and of its recordings.
struct SGridParameters {
    std::optional<std::string> name;
    std::optional<double> traceStep;      // distance between traces
    std::optional<double> separation;     // antenna separation
    std::optional<double> frequencyMHz;   // antenna frequency
    std::optional<double> timeZeroSample; // fractional sample of time zero, counted from 1
    std::optional<double> samplingIntervalNs;
    std::optional<double> timeWindowNs; // the sampling interval as the window of all samples
    std::optional<int> samples;         // per trace; only when creating, checked against the files
    std::optional<std::string> date;    // of the survey, YYYY-MM-DD
    std::optional<double> velocity;     // in the project's distance unit per ns
    std::optional<double> rotationDegrees;
    std::optional<double> offsetX;
    std::optional<double> offsetY;
};

// Parallel lines of one direction laid out at a regular spacing.
struct SAxisLayout {
    std::optional<double> spacing;
    std::optional<double> start; // cross coordinate of the first line
};

// Which recordings are lines of one direction: a list of names (in layout order) or a name
// pattern with * and ? (case ignored; matches in name order).
struct SLineChoice {
    std::string pattern;
    std::vector<std::string> names;
    bool Empty() const { return pattern.empty() && names.empty(); }
};

// The time zero of the lines whose names match a name or pattern.
struct SLineTimeZero {
    std::string line;
    double sample = 0.0;
};

struct SCreateRequest {
    EOrigin origin = EOrigin::CommandLine;
    std::string folder;
    std::string projectPath; // empty: <folder>/<folder name>.qsf
    std::string unit = "m";  // of every distance given
    SLineChoice xLines;
    SLineChoice yLines;
    SAxisLayout xLayout;
    SAxisLayout yLayout;
    double alongStart = 0.0;           // where each line's first trace lies along its axis
    std::vector<std::string> reversed; // names or patterns
    // 'o': the second, fourth, ... line of each direction recorded backwards; 'e': the first,
    // third, ...
    std::optional<char> reverseEvery;
    SGridParameters grid;
    std::string timeZeroFile;                 // rows "name value"; names may be patterns
    std::vector<SLineTimeZero> lineTimeZeros; // win over the file's rows
    std::optional<bool> importGps;            // nothing: when the lines have .GPS files
    bool overwrite = false;
};

// A change to one line; the name is the line's name in the project.
struct SLineChange {
    std::string name;
    std::optional<char> type; // 'X' or 'Y'
    std::optional<double> across;
    std::optional<double> from;
    std::optional<bool> reversed;
};

struct SEditRequest {
    EOrigin origin = EOrigin::CommandLine;
    std::string projectPath;
    int grid = 0;
    SGridParameters parameters;
    SAxisLayout xLayout;
    SAxisLayout yLayout;
    std::vector<SLineChange> lines;
    std::string timeZeroFile;                 // rows "name value"; names may be patterns
    std::vector<SLineTimeZero> lineTimeZeros; // win over the file's rows
    bool checkGps = false;
};

} // namespace QsfEdit
