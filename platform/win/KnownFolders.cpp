/*
 * Finds the program's own path and the user's and machine's standard folders. Environment
 * variables come first, then a fixed or system-supplied fallback, and the folders are looked up
 * again on each call. Trailing slashes are removed so that callers can append "/name";
 * ProgramFolder alone ends in a slash.
 */
#include "platform/win/KnownFolders.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

// An unset variable and an empty one look the same to callers, so both lead to the fallback.
std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    // Stops at one char, so "/" stays the root while "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string KnownFolders::ProgramPath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string KnownFolders::ProgramFolder() {
    std::string folder = FromEnv("KARVEL_PROGRAM_DIR");
    if (folder.empty())
        folder = std::filesystem::path(ProgramPath()).parent_path().string();
    folder = WithoutTrailingSlash(folder);
    // The root already ends in its slash and must not become "//".
    return folder == "/" ? folder : folder + "/";
}

std::string KnownFolders::Home() {
    const std::string home = FromEnv("HOME");
    if (!home.empty())
        return WithoutTrailingSlash(home);
    // The record belongs to the C library, so its folder is copied at once.
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? WithoutTrailingSlash(pw->pw_dir) : std::string("/tmp");
}

std::string KnownFolders::LocalAppData() {
    const std::string dir = FromEnv("XDG_DATA_HOME");
    return dir.empty() ? Home() + "/.local/share" : WithoutTrailingSlash(dir);
}

std::string KnownFolders::UserConfig() {
    const std::string dir = FromEnv("XDG_CONFIG_HOME");
    return dir.empty() ? Home() + "/.config" : WithoutTrailingSlash(dir);
}

std::string KnownFolders::MachineConfig() {
    const std::string dirs = FromEnv("XDG_CONFIG_DIRS");
    // Takes the part before the first colon, "/a" from "/a:/b"; without a colon, the whole text.
    const std::string first = dirs.substr(0, dirs.find(':'));
    return first.empty() ? std::string("/etc/xdg") : WithoutTrailingSlash(first);
}

DWORD GetModuleFileName(void* module, char* buffer, DWORD size) {
    if (module || !buffer || size == 0)
        return 0;
    const std::string path = KnownFolders::ProgramPath();
    // A path is never cut short: one of 10 chars needs a size of 11 for its NUL, and the returned
    // length is 10.
    if (path.empty() || path.size() + 1 > size) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
