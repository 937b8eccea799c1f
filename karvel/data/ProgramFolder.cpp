/*
 * Hands on the folder that the platform layer reports, replacing what `out` held.
 */
#include "karvel/data/ProgramFolder.h"

#include "platform/win/KnownFolders.h"

void GetProgramFolder(CString& out) {
    out = KnownFolders::ProgramFolder();
}
