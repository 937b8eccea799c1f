#pragma once
// Paths as the program writes them ('\' or '/'), turned into Linux paths. A name the program
// or a project gives is found case-insensitively when the exact name is missing.

#include <string>

class WinPath {
public:
    // Every '\' becomes '/'.
    static std::string Native(const char* path);
    // Native form; when it does not exist, each missing component is replaced by the one
    // entry of its folder that matches it case-insensitively. Components without a match
    // stay as given, so a path to a new file keeps its spelling.
    static std::string Resolve(const char* path);
    static bool Exists(const char* path);
    // Creates the folder and all missing parents; true when it exists afterwards.
    static bool CreateFolders(const char* path);
};
