/*
 * Turns rows of text into line time zeros, appended to the caller's list in file order. The first
 * bad or repeated row ends the reading, and entries added before it stay in the list, so a caller
 * should use the list only on success.
 */
#include "platform/qsf_edit/TimeZeroFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace QsfEdit {

namespace {

// The cast is needed because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool TimeZeroFile::Read(const std::string& path, std::vector<SLineTimeZero>& entries, std::string& error) {
    std::error_code code;
    std::ifstream in;
    // Checked before opening, since opening a pipe could block.
    if (std::filesystem::is_regular_file(path, code))
        in.open(path);
    if (!in.is_open() || !in) {
        error = "The time-zero file " + path + " cannot be read (it must be a regular file).";
        return false;
    }
    // The row number and text that named each line, without case.
    std::map<std::string, std::pair<int, std::string>> named;
    int row = 0;
    for (std::string text; std::getline(in, text);) {
        ++row;
        // Files with Windows line ends leave a carriage return, which would otherwise show up in
        // the quoted row.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream fields(text);
        std::string name, value, rest;
        if (!(fields >> name) || name[0] == '#')
            continue;
        fields >> value >> rest;
        char* end = nullptr;
        const double sample = std::strtod(value.c_str(), &end);
        // The whole second word must be a number and the last: "12ms" stops at "m", "nan" parses
        // but is not finite, and a third word lands in rest.
        if (value.empty() || *end != '\0' || !rest.empty() || !std::isfinite(sample)) {
            error = "The time-zero file " + path + ", row " + std::to_string(row) + " (\"" + text +
                    "\"), is not \"name sample\".";
            return false;
        }
        // insert leaves an existing entry alone, so on a repeat earlier still holds the first row
        // for the message.
        const auto [earlier, first] = named.insert({Lower(name), {row, text}});
        if (!first) {
            error = "The time-zero file " + path + " names the line " + name + " twice: row " +
                    std::to_string(earlier->second.first) + " (\"" + earlier->second.second + "\") and row " +
                    std::to_string(row) + " (\"" + text + "\"). Keep one of them.";
            return false;
        }
        entries.push_back({name, sample});
    }
    return true;
}

} // namespace QsfEdit
