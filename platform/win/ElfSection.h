#pragma once
// Reads one named section of a 64-bit ELF program or library file.

#include <string>

class ElfSection {
public:
    // True and the section's bytes when the file is a 64-bit ELF file with that section.
    static bool Read(const std::string& path, const char* name, std::string& bytes);
};
