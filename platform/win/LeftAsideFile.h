#pragma once
// An earlier file that a SetAsideFile left aside when its writer was killed midway (or stopped
// by a file-size limit): under its hidden name beside the name it belongs under, with no writer
// holding it any more.

#include <string>
#include <vector>

struct LeftAsideFile {
    std::string aside;
    std::string target;

    // Those in `folder` that belong under a name ending in `extension` (".hdf"; letters of either
    // case). One a writer still holds, or whose hold cannot be told, is not listed.
    static std::vector<LeftAsideFile> In(const std::string& folder, const std::string& extension);
    // Moves the file back under its name, over what is there: 0 or the errno of the failure.
    int PutBack() const;
};
