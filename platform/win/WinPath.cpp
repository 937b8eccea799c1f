/*
 * Converts separators and then repairs the letter case of names by looking at the disk. Resolve
 * tries the path as given first and reads folders only for components that are missing; Exists
 * builds on it, while CreateFolders uses the spelling it is given.
 */
#include "platform/win/WinPath.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

std::string MatchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // A relative path starts with an empty folder, which means the current one.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return name;
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0)
            return candidate;
    }
    return name;
}

} // namespace

std::string WinPath::Native(const char* path) {
    std::string out = path ? path : "";
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string WinPath::Resolve(const char* path) {
    const std::string native = Native(path);
    std::error_code ec;
    if (native.empty() || fs::exists(native, ec))
        return native;
    fs::path resolved;
    for (const auto& part : fs::path(native)) {
        const std::string name = part.string();
        if (name.empty() || name == "/" || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        const fs::path exact = resolved / part;
        // Each match is the base for the next: with "data/logo.png" on disk, "Data\Logo.PNG"
        // becomes "data" and then "data/logo.png".
        resolved = fs::exists(exact, ec) ? exact : resolved / MatchInFolder(resolved, name);
    }
    std::string out = resolved.string();
    if (native.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

bool WinPath::Exists(const char* path) {
    std::error_code ec;
    return fs::exists(Resolve(path), ec);
}

bool WinPath::CreateFolders(const char* path) {
    const std::string native = Native(path);
    std::error_code ec;
    fs::create_directories(native, ec);
    // Asked separately, since create_directories also returns false for a folder that was already
    // there.
    return fs::is_directory(native, ec);
}
