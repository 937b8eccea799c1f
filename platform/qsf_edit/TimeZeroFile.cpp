#include "platform/qsf_edit/TimeZeroFile.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace QsfEdit {

bool TimeZeroFile::Read(const std::string& path, std::vector<SLineTimeZero>& entries, std::string& error) {
    std::error_code code;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, code))
        in.open(path);
    if (!in.is_open() || !in) {
        error = "The time-zero file " + path + " cannot be read (it must be a regular file).";
        return false;
    }
    int row = 0;
    for (std::string text; std::getline(in, text);) {
        ++row;
        std::istringstream fields(text);
        std::string name, value, rest;
        if (!(fields >> name) || name[0] == '#')
            continue;
        fields >> value >> rest;
        char* end = nullptr;
        const double sample = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !rest.empty() || !std::isfinite(sample)) {
            error = "The time-zero file " + path + ", row " + std::to_string(row) + " (\"" + text +
                    "\"), is not \"name sample\".";
            return false;
        }
        entries.push_back({name, sample});
    }
    return true;
}

} // namespace QsfEdit
