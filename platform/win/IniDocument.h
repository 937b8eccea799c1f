#pragma once
// One INI file as its lines: "[section]" headers and "key=value" entries, names compared
// without regard to case. Other lines (comments, blanks) are kept as they are.

#include <string>
#include <vector>

class IniDocument {
public:
    // A missing file is an empty document; false when the file exists but cannot be read or is
    // no regular file (a pipe would never end).
    bool Load(const std::string& path);
    // Writes every line with "\r\n", whole or not at all (errno tells why not); creates the file
    // but not its folder.
    bool Save(const std::string& path) const;

    // The trimmed value of the first `key` inside a section named `section`.
    bool Find(const char* section, const char* key, std::string& value) const;
    // Replaces the value of an existing key (keeping the key's spelling), or adds the key after
    // the last line of the first such section, or adds the section at the end of the file. False
    // when the key's line was already what it would become.
    bool Set(const char* section, const char* key, const char* value);

private:
    std::size_t FindLine(const char* section, const char* key) const;
    std::size_t SectionEnd(const char* section) const;

    std::vector<std::string> m_lines;
};
