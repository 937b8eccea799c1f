#pragma once
// Runs the editor program with an argument vector, as the program starts it, and keeps what it
// printed. A fresh HOME keeps the registry store of each test apart.

#include "common/TempFolder.h"
#include "common/TempHome.h"

#include "platform/qsf_edit/ProjectDocument.h"

#include <filesystem>
#include <string>
#include <vector>

struct EditorRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

EditorRun RunEditorProgram(const std::vector<std::string>& args);

// Runs the editor on `args`, a --create that writes `project`, and checks that it made the
// project when `created` says it should (and nothing otherwise) and said each of `said`. True,
// with the project read into `saved`, when a project was made as expected.
bool CreatesAsExpected(const std::vector<std::string>& args, const std::string& project, bool created,
                       const std::vector<std::string>& said, QsfEdit::ProjectDocument& saved);

// Raw recordings written into a folder: `traces` traces of `samples` samples over `windowNs`.
void WriteDt1(const std::filesystem::path& path, int traces, int samples, double windowNs);

// Line XLINE<nnn> as a 100 MHz system records it: 12 traces of 425 samples 0.8 ns apart whose
// trace headers give a wrong window (800 ns), a .HD file (340 ns, 0.25 m step, 100 MHz, 1 m
// separation, 2019-07-14) and a .GPS file with a fix for each trace.
void WriteRecordedLine(const std::filesystem::path& folder, int number);

// A temporary project folder with the real field lines linked in as isola/.
class FieldFolder {
public:
    FieldFolder();
    const std::filesystem::path& dir() const { return m_folder.dir(); }
    std::filesystem::path Data() const { return dir() / "isola"; }
    std::string Project() const { return (dir() / "field.qsf").string(); }

private:
    TempFolder m_folder;
};

// The create command line of the field lines: X and Y lines by name, XLINEA1 reversed.
std::vector<std::string> FieldCreateArgs(const FieldFolder& folder);
std::string ReadFile(const std::string& path);
