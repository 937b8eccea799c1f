#pragma once
// Runs the editor program with an argument vector, as the program starts it, and keeps what it
// printed. A fresh HOME keeps the registry store of each test apart.

#include "common/TempFolder.h"
#include "common/TempHome.h"

#include <filesystem>
#include <string>
#include <vector>

struct EditorRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

EditorRun RunEditorProgram(const std::vector<std::string>& args);

// Raw recordings written into a folder: `traces` traces of `samples` samples over `windowNs`.
void WriteDt1(const std::filesystem::path& path, int traces, int samples, double windowNs);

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
