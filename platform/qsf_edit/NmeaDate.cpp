/*
 * Finds the date in the GPS log that belongs to a radar recording. Beside looks for the log by the
 * recording's file stem, Read goes through it line by line, and OfSentence turns one sentence into
 * a date or an empty text. Read stops at the first sentence that yields a date, so unusable
 * sentences before it are passed over.
 */
#include "platform/qsf_edit/NmeaDate.h"

#include "platform/lotan2/GGAFix.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Fields(const std::string& sentence) {
    std::vector<std::string> fields(1);
    // Cuts off the checksum; without a '*', find gives npos and substr keeps the whole sentence.
    for (char c : sentence.substr(0, sentence.find('*'))) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A field of exactly `digits` digits; -1 otherwise.
int Digits(const std::string& field, size_t digits) {
    // The exact length also keeps std::stoi in range for the 2, 4 and 6 digits asked for here.
    if (field.size() != digits || field.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(field);
}

std::string DateText(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // A -1 from Digits fails the comparisons; date.ok() refuses days such as 30 February.
    if (year < 1980 || month < 1 || day < 1 || !date.ok())
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

} // namespace

std::string NmeaDate::Beside(const std::string& dt1Path) {
    const fs::path dt1(dt1Path);
    std::error_code code;
    for (const char* extension : {".GPS", ".gps", ".Gps"}) {
        const fs::path candidate = dt1.parent_path() / (dt1.stem().string() + extension);
        if (fs::is_regular_file(candidate, code))
            return candidate.string();
    }
    return {};
}

std::string NmeaDate::OfSentence(const std::string& sentence) {
    if (sentence.size() < 7 || sentence[0] != '$' || !GPS_NmeaChecksumFits(sentence.c_str()))
        return {};
    // Skips '$' and the two talker letters, so $GPRMC and $GNRMC both give "RMC,".
    const std::string type = sentence.substr(3, 4);
    const std::vector<std::string> fields = Fields(sentence);
    if (type == "ZDA," && fields.size() > 4)
        return DateText(Digits(fields[4], 4), Digits(fields[3], 2), Digits(fields[2], 2));
    if (type != "RMC," || fields.size() <= 9)
        return {};
    const int ddmmyy = Digits(fields[9], 6);
    if (ddmmyy < 0)
        return {};
    // Two-digit years: receivers of this kind date from 1980 on.
    const int yy = ddmmyy % 100;
    // 150324 gives yy 24 and so 2024, month 1503 % 100 = 3 and day 15.
    return DateText(yy < 80 ? 2000 + yy : 1900 + yy, ddmmyy / 100 % 100, ddmmyy / 10000);
}

std::string NmeaDate::Read(const std::string& gpsPath) {
    std::ifstream in(gpsPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (const std::string date = OfSentence(line); !date.empty())
            return date;
    }
    return {};
}

} // namespace QsfEdit
