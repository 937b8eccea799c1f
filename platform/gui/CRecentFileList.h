#pragma once
// The most recently opened files, newest first, kept in the application's profile section
// (entries "File1" ...).

#include "platform/win/CString.h"

#include <vector>

class CRecentFileList {
public:
    CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return int(m_files.size()); }
    const CString& operator[](int index) const { return m_files[std::size_t(index)]; }
    // Moves (or puts) path to the front; the oldest beyond the size falls off.
    void Add(LPCTSTR path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

private:
    UINT m_start;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_files;
};
