#pragma once
// What an opening tells of the GPS fixes that the readers could not use: their "Malformed GPS
// data for Trace n in FILE." lines gathered file by file, the first few of each file shown and
// the rest counted, each file named within the project's folder.

#include "platform/win/CString.h"

#include <string>
#include <utility>
#include <vector>

class CMalformedGPSReport {
public:
    static constexpr std::size_t kShownPerFile = 3;
    static constexpr const char* kHeading =
        "The following errors occurred when attempting to load GPS data\n(erroneous data ignored):\n";

    // The folder that the reader texts name the files in, with its trailing slash.
    explicit CMalformedGPSReport(std::string folder) : m_folder(std::move(folder)) {}

    // Takes the malformed-fix lines of one GPS file's reader text; the rest is left.
    void Add(const CString& readerText);
    bool IsEmpty() const { return m_files.empty(); }
    // The heading, then per file its first lines and "and n more in FILE."; empty when nothing
    // was malformed.
    CString Text() const;

private:
    struct SFile {
        std::string name;
        std::vector<std::string> lines;
    };

    std::string m_folder;
    std::vector<SFile> m_files;
};
