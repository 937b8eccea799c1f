/*
 * Cleans file names and takes Windows paths apart and together again, using plain string work
 * without touching the file system. fnsplit peels the path from both ends: the drive first, then
 * the folder up to the last separator, then the extension, and what remains is the name. fnmerge
 * puts back the separator and the dot that fnsplit drops. Both write their results through
 * CopyPart, which cuts long parts and always terminates them.
 */
#include "ktq_utils/cfile.h"

#include "ktq_utils/CStr.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace KTQ {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDeviceName(const std::string& name) {
    if (name.size() == 3) {
        for (const char* device : {"con", "prn", "aux", "nul"})
            if (CStr::CompareNoCase(name, device) == 0)
                return true;
        return false;
    }
    // The length test comes first so that name[3] exists; "LPT1" passes with the stem "LPT", while
    // "com0" does not.
    if (name.size() != 4 || name[3] < '1' || name[3] > '9')
        return false;
    const std::string stem = name.substr(0, 3);
    return CStr::CompareNoCase(stem, "com") == 0 || CStr::CompareNoCase(stem, "lpt") == 0;
}

// The capacity counts the terminator and must be at least 1: with capacity 3 at most two
// characters are copied.
void CopyPart(char* out, const std::string& part, size_t capacity) {
    const size_t length = std::min(part.size(), capacity - 1);
    std::memcpy(out, part.data(), length);
    out[length] = '\0';
}

} // namespace

bool cfile::SanitizeName(std::string& name, bool allowDeviceNames) {
    name = CStr::Trim(name, " \r\t\n");
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        // strchr also finds the terminator of its list, so an embedded zero character is replaced
        // as well. The name is changed even when the result is false.
        if ((code >= 1 && code <= 31) || std::strchr("<>:/\\|?*\"", c))
            c = '_';
    }
    return allowDeviceNames || !IsDeviceName(name);
}

void cfile::fnsplit(const char* path, char* drive, char* dir, char* name, char* ext) {
    // Every requested part is cleared first, so missing parts and a null path give empty strings;
    // path must therefore not share a buffer with an output.
    for (char* part : {drive, dir, name, ext})
        if (part)
            *part = '\0';
    if (!path)
        return;
    std::string rest(path, strnlen(path, MaxPart - 1));
    if (rest.size() >= 2 && rest[1] == ':') {
        if (drive)
            CopyPart(drive, rest.substr(0, 2), MaxDrive);
        rest.erase(0, 2);
    }
    const auto last = std::find_if(rest.rbegin(), rest.rend(), IsSeparator);
    if (last != rest.rend()) {
        // Turns the reverse iterator into the index of the last separator: in "\dir\file.txt" the
        // distance is 5 and cut is 4, giving the folder "\dir".
        const size_t cut = static_cast<size_t>(rest.rend() - last) - 1;
        // A file in the root keeps its separator as the folder, so that merging restores it.
        if (dir)
            CopyPart(dir, cut == 0 ? rest.substr(0, 1) : rest.substr(0, cut), MaxPart);
        rest.erase(0, cut + 1);
    }
    // Searched only after the folder is removed, so a dot in a folder name does not count.
    // "a.tar.gz" gives "a.tar" and "gz", without the dot.
    const size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        if (ext)
            CopyPart(ext, rest.substr(dot + 1), MaxPart);
        rest.erase(dot);
    }
    if (name)
        CopyPart(name, rest, MaxPart);
}

void cfile::fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext) {
    if (!path)
        return;
    // Built aside before path is written, so path may be the same buffer as one of the parts.
    std::string merged;
    if (drive && std::strlen(drive) >= 2 && drive[1] == ':')
        merged = drive;
    if (dir && *dir) {
        merged += dir;
        // A root folder "\" already ends in a separator and gets no second one.
        if (!IsSeparator(merged.back()))
            merged += '\\';
    }
    if (name)
        merged += name;
    if (ext && *ext) {
        if (*ext != '.')
            merged += '.';
        merged += ext;
    }
    CopyPart(path, merged, MaxPart);
}

} // namespace KTQ
