#pragma once
// An NMEA sentence as a receiver writes it: "$", the data, "*" and the checksum, the exclusive
// or of the data's characters in two hexadecimal digits.

#include <cstdio>
#include <string>

inline std::string WithNmeaChecksum(const std::string& data) {
    unsigned sum = 0;
    for (char c : data)
        sum ^= static_cast<unsigned char>(c);
    char written[4];
    std::snprintf(written, sizeof written, "*%02X", sum);
    return "$" + data + written;
}
