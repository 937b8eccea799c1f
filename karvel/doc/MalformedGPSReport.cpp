/*
 * Add picks the malformed-fix lines out of a reader's text, shortens their file names and groups
 * them by file. Text then turns the groups into one message, so it belongs after the last Add.
 */
#include "karvel/doc/MalformedGPSReport.h"

#include <sstream>

namespace {

constexpr const char* kMalformed = "Malformed GPS data for Trace ";
constexpr const char* kIn = " in ";

} // namespace

void CMalformedGPSReport::Add(const CString& readerText) {
    std::istringstream lines(readerText.GetString());
    for (std::string line; std::getline(lines, line);) {
        const std::size_t in = line.find(kIn);
        if (line.rfind(kMalformed, 0) != 0 || in == std::string::npos)
            continue;
        std::string name = line.substr(in + std::string(kIn).size());
        if (!name.empty() && name.back() == '.')
            name.pop_back();
        // Only a name that starts with the folder is shortened. The line is then rebuilt around
        // the short name, with its full stop put back.
        if (!m_folder.empty() && name.rfind(m_folder, 0) == 0) {
            name.erase(0, m_folder.size());
            line = line.substr(0, in + std::string(kIn).size()) + name + ".";
        }
        // Only the latest group is compared, so a file that returns after another one gets a
        // second group.
        if (m_files.empty() || m_files.back().name != name)
            m_files.push_back({name, {}});
        m_files.back().lines.push_back(line);
    }
}

CString CMalformedGPSReport::Text() const {
    if (m_files.empty())
        return CString();
    std::string text = kHeading;
    for (const SFile& file : m_files) {
        text += "\n";
        for (std::size_t i = 0; i < file.lines.size() && i < kShownPerFile; ++i)
            text += file.lines[i] + "\n";
        // With 5 lines for a file, 3 are shown and the text ends "and 2 more in" that file.
        if (file.lines.size() > kShownPerFile)
            text +=
                "and " + std::to_string(file.lines.size() - kShownPerFile) + " more in " + file.name + ".\n";
    }
    return CString(text.c_str());
}
