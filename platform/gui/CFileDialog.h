#pragma once
// The framework's file dialog over the common-dialog provider. Filters come as
// "description|patterns|...||". A name typed without an extension gets the selected filter's
// extension (the default extension when that filter has no single one); saving over an existing
// file asks first when OFN_OVERWRITEPROMPT is set.

#include "platform/gui/CWnd.h"

#include <string>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
    DWORD Flags;
    DWORD nFilterIndex;
    LPCSTR lpstrTitle;
    LPCSTR lpstrInitialDir;
};

class CFileDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    virtual INT_PTR DoModal();
    CString GetPathName() const { return CString(m_path.c_str()); }
    // The name without its folder; its extension; the name without folder and extension.
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn{};

protected:
    // The framework's handler of a file-type change: nothing to do here.
    virtual void OnTypeChange() {}

private:
    BOOL m_open;
    std::string m_defaultExtension;
    std::string m_fileName;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_path;
};
