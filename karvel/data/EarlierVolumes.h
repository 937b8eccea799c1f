#pragma once
// Earlier volumes that a volume export stopped midway (the program killed, a file-size limit)
// left aside under a hidden name beside the file it was writing.

#include <string>

class CEarlierVolumes {
public:
    // Puts each earlier volume left aside in `folder` back under its name where that holds no
    // whole volume. The message naming those that stay aside beside a whole volume; empty when
    // none does.
    static std::string PutBack(const std::string& folder);
};
