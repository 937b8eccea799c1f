#pragma once
// What an export tells the user once it has written its files: in the main window's status bar,
// the file, or how many files went into which folder.

#include <string>
#include <vector>

class CExportedFiles {
public:
    void Add(const std::string& path) { m_paths.push_back(path); }
    // "Written: <path>", or "<n> files written into <folder>: <first> to <last>"; empty when
    // nothing was written.
    std::string Text() const;
    // The text into the status bar of the running program's main window, when there is any.
    void Show() const;

private:
    std::vector<std::string> m_paths;
};
