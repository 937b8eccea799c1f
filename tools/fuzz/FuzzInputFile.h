#pragma once
// The temporary file that a fuzz target hands its input to a file reader through: made once per
// process with the reader's extension, rewritten for every input, removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInputFile {
public:
    explicit FuzzInputFile(const char* extension);
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    ~FuzzInputFile();

    const std::string& Path() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }
    // Replaces the file's bytes; aborts when it cannot, since the run would test nothing.
    void Write(const uint8_t* data, std::size_t size) const;

private:
    std::string m_path;
};
