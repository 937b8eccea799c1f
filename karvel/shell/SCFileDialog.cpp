/*
 * Hands the arguments on to the framework's dialog; a null buffer is allowed, a given one needs
 * room for at least one character.
 */
#include "karvel/shell/SCFileDialog.h"

IMPLEMENT_DYNAMIC(SCFileDialog, CFileDialog)

SCFileDialog::SCFileDialog(bool open, const char* defaultExtension, const char* fileName, unsigned long flags,
                           const char* filter, char* buffer, CWnd* parent, unsigned long structSize)
    : CFileDialog(open, defaultExtension, fileName, flags, filter, parent, structSize, TRUE),
      m_buffer(buffer) {
    if (m_buffer)
        m_buffer[0] = '\0';
}
