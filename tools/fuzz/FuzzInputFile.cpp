/*
 * Creates a uniquely named file under /tmp and keeps only its path, through which each write
 * replaces the content and the destructor deletes it.
 */
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

FuzzInputFile::FuzzInputFile(const char* extension) {
    std::string pattern = std::string("/tmp/karvel-fuzz-XXXXXX") + extension;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps fills in the X's in place, so it needs a writable buffer, and the suffix length to
    // find them.
    const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(extension)));
    if (fd < 0)
        std::abort();
    close(fd);
    m_path = name.data();
}

FuzzInputFile::~FuzzInputFile() {
    std::remove(m_path.c_str());
}

void FuzzInputFile::Write(const uint8_t* data, std::size_t size) const {
    FILE* file = std::fopen(m_path.c_str(), "wb");
    if (!file)
        std::abort();
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may fail only when fclose flushes them.
    if (std::fclose(file) != 0 || !written)
        std::abort();
}
