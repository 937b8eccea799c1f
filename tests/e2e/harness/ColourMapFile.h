#pragma once
// The colours of one of the program's colour maps (COLMAP/<name> beside the program), read the
// way the files are written: a description line, then one "r,g,b" line of fractions per colour.

#include <cstdint>
#include <set>
#include <string>

// 0xRRGGBB values; empty when the file cannot be read.
std::set<std::uint32_t> ColourMapColours(const std::string& name);
