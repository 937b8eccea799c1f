#pragma once
// A project file in our own format over the real field lines of the shared test data: the
// line folders are linked into a fresh temporary project folder, so the raw files are read
// where they lie and everything the program writes (temp/) stays in the temporary folder.

#include "common/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

class FieldProject {
public:
    // One real line. The files carry no coordinates: each line is laid out straight along its
    // axis at the cross coordinate given here, its first trace at `from`.
    struct Line {
        std::string grid;
        std::string name; // also the file name under the grid's folder, without extension
        char type;        // 'X' or 'Y'
        int traces;
        int samples;
        double timeZero;   // sample index
        double intervalNs; // between samples
        double across;     // m: y of an X line, x of a Y line
        bool backwards;    // recorded from the larger to the smaller coordinate
        bool gps;          // a .GPS file lies beside the .DT1 file
    };
    static constexpr double kTraceStep = 0.25; // m
    static constexpr double kSeparation = 1.0; // m
    static constexpr double kFrequencyMHz = 100.0;

    FieldProject();

    // Grid "isola" (grid 0): three X lines (XLINEA1 backwards) and two Y lines; grid "cornino"
    // (grid 1): one Y line.
    static const std::vector<Line>& Lines();

    const std::filesystem::path& dir() const { return m_folder.dir(); }
    std::string projectPath() const { return (dir() / "field.qsf").string(); }
    std::filesystem::path RawFile(const Line& line) const { return dir() / line.grid / (line.name + ".DT1"); }

private:
    TempFolder m_folder;
};
