#pragma once
// The program's file dialog: the framework's, always in the newer style, keeping a caller's
// character buffer.

#include "platform/gui/CFileDialog.h"

class SCFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(SCFileDialog)

public:
    // The buffer is not owned; when one is given its first character is set to 0.
    SCFileDialog(bool open, const char* defaultExtension, const char* fileName, unsigned long flags,
                 const char* filter, char* buffer, CWnd* parent, unsigned long structSize);

private:
    char* m_buffer;
};
