/*
 * Keeps the first non-empty plain argument as the file to open.
 */
#include "platform/gui/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL /*last*/) {
    if (flag || !param || m_strFileName.GetLength() > 0)
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}
