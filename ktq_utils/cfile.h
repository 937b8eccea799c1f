#pragma once
#include "ktq_utils/ktq_utils_export.h"

#include <string>

namespace KTQ {

// Windows file names: cleaning a text into a usable name, splitting and joining path parts.
class KTQ_UTILS_EXPORT cfile {
public:
    static constexpr int MaxDrive = 3;  // "C:" and the terminator
    static constexpr int MaxPart = 260; // the Windows path limit, terminator included

    // Trims blanks, replaces characters that no file name may hold with '_', and returns false
    // for a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9) unless those are allowed.
    static bool SanitizeName(std::string& name, bool allowDeviceNames);
    // drive holds MaxDrive characters, the other parts MaxPart; '\' and '/' both separate.
    static void fnsplit(const char* path, char* drive, char* dir, char* name, char* ext);
    // path holds MaxPart characters; a longer result is cut.
    void fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext);
};

} // namespace KTQ
