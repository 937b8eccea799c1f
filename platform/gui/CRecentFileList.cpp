/*
 * Keeps a bounded list of paths in memory and copies it to and from numbered profile entries of
 * the current application. Add and Remove change memory only, so a caller that wants the change
 * kept follows them with WriteList.
 */
#include "platform/gui/CRecentFileList.h"

#include "platform/win/CWinAppBase.h"
#include "platform/win/WinPath.h"

#include <algorithm>
#include <filesystem>

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size)
    : m_start(start), m_section(section), m_entryFormat(entryFormat), m_size(std::max(size, 0)) {}

void CRecentFileList::Add(LPCTSTR path) {
    if (!path || !*path || m_size == 0)
        return;
    // Whole and without "." or "..": a path relative to the working folder would not open again
    // from another one.
    const std::filesystem::path full = std::filesystem::absolute(WinPath::Native(path)).lexically_normal();
    const CString entry(full.string().c_str());
    // Erasing the equal entry first makes a reopened file move instead of appearing twice: A B C
    // plus C gives C A B.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), entry), m_files.end());
    m_files.insert(m_files.begin(), entry);
    if (int(m_files.size()) > m_size)
        m_files.resize(std::size_t(m_size));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_files.erase(m_files.begin() + index);
}

void CRecentFileList::ReadList() {
    CWinAppBase* app = CWinAppBase::Current();
    m_files.clear();
    if (!app)
        return;
    // Entry numbers start at 1, one above the index. Empty entries are skipped, so gaps close up.
    for (int i = 0; i < m_size; ++i) {
        CString entry;
        entry.Format(m_entryFormat, i + 1);
        const CString path = app->GetProfileString(m_section, entry);
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList() const {
    CWinAppBase* app = CWinAppBase::Current();
    if (!app)
        return;
    // Visits the slots past the count too, passing null for them after the list has shrunk.
    for (int i = 0; i < m_size; ++i) {
        CString entry;
        entry.Format(m_entryFormat, i + 1);
        app->WriteProfileString(m_section, entry,
                                i < GetCount() ? m_files[std::size_t(i)].GetString() : nullptr);
    }
}
