#pragma once
// The parts of a path chosen for an export. Only the file name counts for the extension and
// the base name: a folder whose name holds a '.' keeps it.

#include <string>

class CExportFileName {
public:
    explicit CExportFileName(std::string path);

    // Up to and including the last '/' or '\'; empty without one.
    std::string Folder() const { return m_path.substr(0, m_nameStart); }
    // The text after the file name's last '.'; empty without one.
    std::string Extension() const;
    // The path without the file name's extension.
    std::string Base() const { return m_path.substr(0, m_dot); }
    // The file name without folder and extension.
    std::string Title() const { return m_path.substr(m_nameStart, m_dot - m_nameStart); }
    bool HasExtension() const { return m_dot != m_path.size(); }
    // Whether the extension is `extension` (without its '.'), whatever the letters' case.
    bool IsOfType(const char* extension) const;
    // Base and part, every '.' of the file name turned into '_', then the extension.
    std::string SliceFileName(const std::string& part, const char* extension) const;

private:
    std::string m_path;
    size_t m_nameStart;
    size_t m_dot; // the file name's last '.', the path's length without one
};
