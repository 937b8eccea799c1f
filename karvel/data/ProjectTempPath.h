#pragma once
// Where a project's temporary files live: a folder "temp" beside the project file, each file
// named after the project file without its extension.

#include <string>

struct SProjectTempPath {
    std::string base;   // the project path without its extension
    std::string folder; // the project's folder with "/temp"; "temp" for a bare file name
    std::string name;   // the project's file name without its extension
};

SProjectTempPath ProjectTempPath(const std::string& projectPath);
