#pragma once
// fopen with the original platform's rules: '\' or '/' in paths, names found
// case-insensitively, only regular files (RegularFile), and text mode (no 'b' in the mode) writing "\r\n" for
// every "\n" and reading "\r\n" back as "\n".

#include <cstdio>

class WinFile {
public:
    // Same modes and result as fopen; close with fclose.
    static FILE* Open(const char* path, const char* mode);
};
