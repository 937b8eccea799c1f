#pragma once
// Version blocks: each program of ours carries its version description as text in the ELF
// section ".kvversion" (see VersionBlock.cmake). The description has one item per line:
//   FILEVERSION 1,2,3,4           PRODUCTVERSION 1,2,3,4
//   FILEFLAGSMASK n  FILEFLAGS n  FILEOS n  FILETYPE n  FILESUBTYPE n
//   TRANSLATION 0x0409,1200       (language, code page; one line per entry)
//   VALUE 040904b0 Name=text      (a string of the table of that translation)
// '#' starts a comment line. The reading functions compile it into a binary block that
// VerQueryValue answers from, with the fixed information as one 52-byte record.

#include "platform/win/WinTypes.h"

#include <string>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

class VersionBlock {
public:
    static constexpr const char* kSectionName = ".kvversion";
    // The binary block of a description; empty when the description holds nothing.
    static std::string Compile(const std::string& description);
    // Looks `subBlock` up in a compiled block: "\" the fixed information,
    // "\VarFileInfo\Translation" the translation entries, "\StringFileInfo\<key>\<name>" a string.
    static bool Query(const void* block, const char* subBlock, const void** value, UINT* length);
};

// The size of the file's compiled version block, 0 when it has none (the handle is set to 0).
DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle);
BOOL GetFileVersionInfo(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length);
