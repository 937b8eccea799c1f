/*
 * Turns a program's text description into one flat binary block and answers lookups from it.
 * GetFileVersionInfoSize and GetFileVersionInfo each read the ELF section and compile it anew; the
 * first reports the bytes needed, the second copies the block into the caller's buffer.
 * VerQueryValue then searches that buffer through Query without the file. Results point into the
 * block, so they last only as long as the caller keeps it.
 */
#include "platform/win/VersionBlock.h"

#include "platform/win/ElfSection.h"
#include "platform/win/LastError.h"
#include "platform/win/WinPath.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>
#include <vector>

namespace {

constexpr char kMagic[4] = {'K', 'V', 'V', 'B'};
// Layout: magic, total size, fixed-information flag, fixed information, translation count,
// translations, then (key length, key, value length, value) records ending with a zero length.
constexpr size_t kSizeAt = 4;
constexpr size_t kHasFixedAt = 8;
constexpr size_t kFixedAt = 12;
// 12 + 52 = 64: the translation count lies here, and the entries start at 68.
constexpr size_t kTranslationsAt = kFixedAt + sizeof(VS_FIXEDFILEINFO);

DWORD ReadWord(const char* at) {
    DWORD v;
    // Words after the strings can start at odd addresses, so they are copied out rather than read
    // through a DWORD pointer.
    std::memcpy(&v, at, sizeof v);
    return v;
}

void AppendWord(std::string& out, DWORD v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<DWORD> Numbers(const std::string& text) {
    std::vector<DWORD> out;
    std::istringstream in(text);
    std::string field;
    // Base 0 takes decimal and 0x forms alike, and a field without a number counts as 0.
    while (std::getline(in, field, ','))
        out.push_back(static_cast<DWORD>(std::strtoul(Trimmed(field).c_str(), nullptr, 0)));
    return out;
}

void SetVersion(const std::string& text, DWORD& ms, DWORD& ls) {
    std::vector<DWORD> parts = Numbers(text);
    // Missing parts become 0 and parts past the fourth are dropped: "1,2,3,4" gives ms 0x00010002
    // and ls 0x00030004, "5" gives 0x00050000 and 0.
    parts.resize(4, 0);
    ms = MAKELONG(static_cast<WORD>(parts[1]), static_cast<WORD>(parts[0]));
    ls = MAKELONG(static_cast<WORD>(parts[3]), static_cast<WORD>(parts[2]));
}

} // namespace

std::string VersionBlock::Compile(const std::string& description) {
    VS_FIXEDFILEINFO fixed{};
    // Only the two version lines set this; flags, system and type lines alone do not make a fixed
    // record available.
    bool hasFixed = false;
    std::vector<DWORD> translations;
    std::vector<std::pair<std::string, std::string>> strings;

    std::istringstream in(description);
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find_first_of(" \t");
        const std::string keyword = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : Trimmed(line.substr(space));
        const DWORD number = static_cast<DWORD>(std::strtoul(rest.c_str(), nullptr, 0));
        if (keyword == "FILEVERSION") {
            SetVersion(rest, fixed.dwFileVersionMS, fixed.dwFileVersionLS);
            hasFixed = true;
        } else if (keyword == "PRODUCTVERSION") {
            SetVersion(rest, fixed.dwProductVersionMS, fixed.dwProductVersionLS);
            hasFixed = true;
        } else if (keyword == "FILEFLAGSMASK") {
            fixed.dwFileFlagsMask = number;
        } else if (keyword == "FILEFLAGS") {
            fixed.dwFileFlags = number;
        } else if (keyword == "FILEOS") {
            fixed.dwFileOS = number;
        } else if (keyword == "FILETYPE") {
            fixed.dwFileType = number;
        } else if (keyword == "FILESUBTYPE") {
            fixed.dwFileSubtype = number;
        } else if (keyword == "TRANSLATION") {
            std::vector<DWORD> pair = Numbers(rest);
            pair.resize(2, 0);
            // The language goes into the low word: 0x0409,1200 becomes 0x04B00409.
            translations.push_back(MAKELONG(static_cast<WORD>(pair[0]), static_cast<WORD>(pair[1])));
        } else if (keyword == "VALUE") {
            const size_t gap = rest.find_first_of(" \t");
            const size_t equals = rest.find('=');
            // The name needs a table before it, so a line whose '=' comes before the first blank
            // is skipped, as is one that lacks either.
            if (gap == std::string::npos || equals == std::string::npos || equals < gap)
                continue;
            // From "040904b0 Name=text" come the key "040904b0\Name" and the value "text". The
            // value starts right after the first '=', so later '=' signs and leading blanks belong
            // to it.
            const std::string name = Trimmed(rest.substr(gap, equals - gap));
            strings.emplace_back(rest.substr(0, gap) + "\\" + name, rest.substr(equals + 1));
        }
    }
    // An empty result tells the callers that there is no version information.
    if (!hasFixed && translations.empty() && strings.empty())
        return std::string();

    if (hasFixed) {
        fixed.dwSignature = VS_FFI_SIGNATURE;
        fixed.dwStrucVersion = 0x00010000;
    }
    std::string block(kMagic, sizeof kMagic);
    // Placeholder for the total size, filled in once the block is complete.
    AppendWord(block, 0);
    AppendWord(block, hasFixed ? 1 : 0);
    // Written even when the flag is 0, which keeps the offsets behind it fixed.
    block.append(reinterpret_cast<const char*>(&fixed), sizeof fixed);
    AppendWord(block, static_cast<DWORD>(translations.size()));
    for (DWORD t : translations)
        AppendWord(block, t);
    for (const auto& [key, value] : strings) {
        // Both lengths count the terminating zero, so an empty value still has length 1 and the 0
        // that ends the records cannot be mistaken for one. "040904b0\Name" is stored with length
        // 14.
        AppendWord(block, static_cast<DWORD>(key.size() + 1));
        block.append(key.c_str(), key.size() + 1);
        AppendWord(block, static_cast<DWORD>(value.size() + 1));
        block.append(value.c_str(), value.size() + 1);
    }
    AppendWord(block, 0);
    const auto size = static_cast<DWORD>(block.size());
    std::memcpy(block.data() + kSizeAt, &size, sizeof size);
    return block;
}

bool VersionBlock::Query(const void* block, const char* subBlock, const void** value, UINT* length) {
    const auto* base = static_cast<const char*>(block);
    if (!base || !subBlock || !value || std::memcmp(base, kMagic, sizeof kMagic) != 0)
        return false;
    // The separators become '/', and leading ones go, so "\" ends up as the empty path for the
    // fixed information.
    std::string path = WinPath::Native(subBlock);
    while (!path.empty() && path[0] == '/')
        path.erase(0, 1);
    const DWORD total = ReadWord(base + kSizeAt);
    UINT found = 0;
    if (path.empty()) {
        if (!ReadWord(base + kHasFixedAt))
            return false;
        *value = base + kFixedAt;
        found = sizeof(VS_FIXEDFILEINFO);
    } else if (strcasecmp(path.c_str(), "VarFileInfo/Translation") == 0) {
        const DWORD count = ReadWord(base + kTranslationsAt);
        if (count == 0)
            return false;
        *value = base + kTranslationsAt + 4;
        found = count * 4;
    } else {
        const std::string prefix = "StringFileInfo/";
        if (path.size() <= prefix.size() || strncasecmp(path.c_str(), prefix.c_str(), prefix.size()) != 0)
            return false;
        std::string key = path.substr(prefix.size());
        const size_t slash = key.find('/');
        if (slash == std::string::npos || slash + 1 == key.size())
            return false;
        // Compile joined table and name with '\', so the separator is turned back before
        // comparing.
        key[slash] = '\\';
        // The records follow the translations: with one entry they start at 64 + 4 + 4 = 72.
        const char* at = base + kTranslationsAt + 4 + 4 * ReadWord(base + kTranslationsAt);
        for (DWORD keyLength = ReadWord(at); keyLength != 0 && at < base + total; keyLength = ReadWord(at)) {
            const char* name = at + 4;
            const char* text = name + keyLength + 4;
            const DWORD textLength = ReadWord(name + keyLength);
            if (strcasecmp(name, key.c_str()) == 0) {
                *value = text;
                found = textLength;
                break;
            }
            at = text + textLength;
        }
        // A stored value is at least one byte long, so 0 means that no key matched.
        if (found == 0)
            return false;
    }
    if (length)
        *length = found;
    return true;
}

DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle) {
    if (handle)
        *handle = 0;
    std::string description;
    if (!file || !ElfSection::Read(WinPath::Resolve(file), VersionBlock::kSectionName, description)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    // c_str() ends the description at its first zero byte.
    const std::string block = VersionBlock::Compile(description.c_str());
    if (block.empty())
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfo(LPCSTR file, DWORD, DWORD size, LPVOID data) {
    std::string description;
    if (!file || !data ||
        !ElfSection::Read(WinPath::Resolve(file), VersionBlock::kSectionName, description)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    const std::string block = VersionBlock::Compile(description.c_str());
    // Nothing is copied unless the whole block fits.
    if (block.empty() || block.size() > size) {
        SetLastError(block.empty() ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length) {
    const void* found = nullptr;
    if (!value || !VersionBlock::Query(block, subBlock, &found, length))
        return FALSE;
    *value = const_cast<void*>(found);
    return TRUE;
}
