/*
 * Finds a section by name and copies its bytes out of the file. It reads the file header, then the
 * section table, then the table of names, and compares the names in file order until one matches.
 * Any short read ends the search with false.
 */
#include "platform/win/ElfSection.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <vector>

namespace {

bool ReadAt(std::ifstream& in, std::uint64_t offset, void* out, std::size_t size) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

} // namespace

bool ElfSection::Read(const std::string& path, const char* name, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in || !ReadAt(in, 0, &header, sizeof header))
        return false;
    // The entry size must equal Elf64_Shdr because the table is read straight into an array of
    // them.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        return false;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(in, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return false;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    std::string nameTable(names.sh_size, '\0');
    if (!ReadAt(in, names.sh_offset, nameTable.data(), nameTable.size()))
        return false;
    // Ends the last name, so strcmp stops inside the buffer even if the table lacks its final NUL.
    nameTable.push_back('\0');
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= nameTable.size() ||
            std::strcmp(nameTable.c_str() + section.sh_name, name) != 0)
            continue;
        // Such a section, .bss for one, has a size but no bytes in the file.
        if (section.sh_type == SHT_NOBITS)
            return false;
        bytes.assign(section.sh_size, '\0');
        return ReadAt(in, section.sh_offset, bytes.data(), bytes.size());
    }
    return false;
}
