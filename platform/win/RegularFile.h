#pragma once
// fopen for the files that a project, a folder or the settings name: only a regular file is
// opened. A pipe in place of such a file would block the program for ever (its open waits for a
// writer, its reads for data), and a device or a folder is no file of ours either.

#include <cstdio>
#include <string>

class RegularFile {
public:
    // fopen's modes ("r", "w", "a", with "+", "b", "x") and result; anything but a regular file
    // gives null with errno EISDIR for a folder, EINVAL otherwise, without waiting and unchanged.
    static FILE* Open(const char* path, const char* mode);
    // Why Open failed, for the user: the system's words, "Not a regular file" for EINVAL.
    static std::string Refusal(int error);
};
