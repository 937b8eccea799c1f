#include "karvel/data/ProjectTempPath.h"

SProjectTempPath ProjectTempPath(const std::string& projectPath) {
    // The extension is cut from the file name only, never from a folder with a dot.
    const size_t dot = projectPath.rfind('.');
    const size_t nameStart = projectPath.rfind('/');
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    SProjectTempPath temp;
    temp.base = hasExtension ? projectPath.substr(0, dot) : projectPath;
    const size_t slash = temp.base.rfind('/');
    temp.folder = slash == std::string::npos ? std::string("temp") : temp.base.substr(0, slash) + "/temp";
    temp.name = slash == std::string::npos ? temp.base : temp.base.substr(slash + 1);
    return temp;
}
