/*
 * Builds colour-map paths in steps: the program folder, then "COLMAP/", then the file name, so
 * each step relies on a separator before it.
 */
#include "karvel/runtime/ProgramFolder.h"

#include "platform/win/KnownFolders.h"

#include <cstring>

void GetProgramFolder(CString& out) {
    out = KnownFolders::ProgramFolder();
}

void GetColourMapFolder(CString& out) {
    GetProgramFolder(out);
    out += "COLMAP/";
}

CString ColourMapPath(const char* name, std::size_t size) {
    CString path;
    GetColourMapFolder(path);
    path += CString(name, static_cast<int>(strnlen(name, size)));
    return path;
}
