/*
 * Edits an INI file as a list of text lines, so that whatever is not changed keeps its place and
 * wording. Load splits the file into lines, Find and Set parse them again on each call, and Save
 * joins them. Nothing reaches the disk until Save, and Set's result tells the caller whether there
 * is anything to save.
 */
#include "platform/win/IniDocument.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <strings.h>

namespace {

constexpr std::size_t kNone = std::string::npos;

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == kNone)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The name of a "[section]" line; false for any other line.
bool SectionName(const std::string& line, std::string& name) {
    const std::string text = Trimmed(line);
    if (text.empty() || text.front() != '[')
        return false;
    const std::size_t close = text.find(']');
    // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[ Main
    // ] x" and "[Main" both give "Main".
    name = Trimmed(text.substr(1, close == kNone ? kNone : close - 1));
    return true;
}

// Key and value of a "key=value" line; false for any other line.
bool Entry(const std::string& line, std::string& key, std::string& value) {
    // Splits at the first '=', so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == kNone)
        return false;
    key = Trimmed(line.substr(0, equals));
    value = Trimmed(line.substr(equals + 1));
    return true;
}

bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

bool IniDocument::Load(const std::string& path) {
    m_lines.clear();
    FILE* file = RegularFile::Open(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT;
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok)
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline still counts, and a final newline adds no empty line:
        // "a\r\nb" gives two lines, "a\n" gives one.
        std::size_t end = text.find('\n', start);
        if (end == kNone)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

bool IniDocument::Save(const std::string& path) const {
    // Whole lines, a NUL inside one too, into a new file renamed over the old: a full disk
    // leaves the old file as it was instead of cutting it.
    std::string text;
    for (const std::string& line : m_lines)
        text.append(line).append("\r\n");
    const int error = AtomicFile::Write(path, text);
    errno = error;
    return error == 0;
}

// Each header switches inSection anew, so a key in a later section of the same name is found too.
std::size_t IniDocument::FindLine(const char* section, const char* key) const {
    bool inSection = false;
    std::string name;
    std::string value;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (SectionName(m_lines[i], name))
            inSection = SameName(name, section);
        else if (inSection && Entry(m_lines[i], name, value) && SameName(name, key))
            return i;
    }
    return kNone;
}

// Gives the index at which a new entry goes, before the blank lines that close the section. With
// the lines "[A]", "x=1", "" and "[B]", the result for A is 2, so the blank line still separates
// the sections. A bare header gives the index just after it, and kNone means there is no such
// section.
std::size_t IniDocument::SectionEnd(const char* section) const {
    std::size_t end = kNone;
    std::string name;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (SectionName(m_lines[i], name)) {
            if (end != kNone)
                return end;
            if (SameName(name, section))
                end = i + 1;
        } else if (end != kNone && !Trimmed(m_lines[i]).empty()) {
            end = i + 1;
        }
    }
    return end;
}

bool IniDocument::Find(const char* section, const char* key, std::string& value) const {
    const std::size_t line = FindLine(section, key);
    if (line == kNone)
        return false;
    std::string name;
    return Entry(m_lines[line], name, value);
}

bool IniDocument::Set(const char* section, const char* key, const char* value) {
    const std::size_t line = FindLine(section, key);
    if (line != kNone) {
        std::string name;
        std::string old;
        Entry(m_lines[line], name, old);
        // Built from the trimmed key, so setting 1 on "Key = 1" rewrites the line as "Key=1" and
        // counts as a change.
        std::string replaced = name + "=" + value;
        if (replaced == m_lines[line])
            return false;
        m_lines[line] = std::move(replaced);
        return true;
    }
    const std::string entry = std::string(key) + "=" + value;
    const std::size_t end = SectionEnd(section);
    if (end != kNone) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(end), entry);
        return true;
    }
    // Sets the new section off with one blank line, unless the document is empty or already ends
    // in one.
    if (!m_lines.empty() && !Trimmed(m_lines.back()).empty())
        m_lines.emplace_back();
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(entry);
    return true;
}
