#pragma once
// The stream a document serializes through. The program's documents store nothing in it; it
// says whether the document is being loaded and which file it came from.

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(Mode mode, const char* path) : m_mode(mode), m_path(path) {}

    BOOL IsLoading() const { return m_mode == load; }
    BOOL IsStoring() const { return m_mode == store; }
    const CString& GetFilePath() const { return m_path; }

private:
    Mode m_mode;
    CString m_path;
};
