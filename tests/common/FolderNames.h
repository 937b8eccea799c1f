#pragma once

#include <filesystem>
#include <set>
#include <string>

// The names of what a folder holds, without its path.
inline std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
