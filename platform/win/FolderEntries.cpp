#include "platform/win/FolderEntries.h"

#include <filesystem>

namespace {

// strcasecmp's rule: ASCII letters only.
std::string Lower(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace

FolderEntries::FolderEntries(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return;
    // A link to nothing is not there, as for a path that names it.
    for (const auto& entry : it)
        if (entry.exists(ec))
            m_lowerNames.insert(Lower(entry.path().filename().string()));
}

bool FolderEntries::Contains(const std::string& name) const {
    return m_lowerNames.count(Lower(name)) > 0;
}
