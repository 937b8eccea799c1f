/*
 * Splits a path once, at construction, into two positions from which every part is cut.
 */
#include "karvel/doc/ExportFileName.h"

#include <algorithm>
#include <strings.h>

CExportFileName::CExportFileName(std::string path) : m_path(std::move(path)) {
    const size_t separator = m_path.find_last_of("/\\");
    m_nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = m_path.rfind('.');
    // A dot before the name belongs to a folder: "a.b/c" has no extension.
    m_dot = dot == std::string::npos || dot < m_nameStart ? m_path.size() : dot;
}

std::string CExportFileName::Extension() const {
    return HasExtension() ? m_path.substr(m_dot + 1) : std::string();
}

bool CExportFileName::IsOfType(const char* extension) const {
    return strcasecmp(Extension().c_str(), extension) == 0;
}

std::string CExportFileName::SliceFileName(const std::string& part, const char* extension) const {
    std::string name = Base() + part;
    // Runs before the extension is added, to keep its dot: "d.x/a.b.png" with "_1.5m" and ".png"
    // gives "d.x/a_b_1_5m.png".
    std::replace(name.begin() + std::ptrdiff_t(m_nameStart), name.end(), '.', '_');
    return name + extension;
}
