#pragma once

#include <filesystem>
#include <string>

// A fresh temporary folder, removed again at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    // Writes the bytes as they are (no line-end translation); returns the path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_dir;
};
