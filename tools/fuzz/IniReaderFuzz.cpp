// Feeds any bytes to the INI reader as a settings file: values are looked up as text and as
// numbers, then one is written and must read back as written.
#include "platform/win/PrivateProfile.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzInputFile input(".ini");
    input.Write(data, size);

    char value[512];
    for (const char* section : {"Settings", "Font", "Fuzz", ""}) {
        for (const char* key : {"Key", "Height", "Name", ""}) {
            GetPrivateProfileString(section, key, "none", value, sizeof value, input.c_str());
            GetPrivateProfileInt(section, key, 7, input.c_str());
        }
    }
    // A value that was written reads back, whatever the file held around it.
    if (!WritePrivateProfileString("Fuzz", "Key", "written value", input.c_str()))
        return 0;
    GetPrivateProfileString("Fuzz", "Key", "none", value, sizeof value, input.c_str());
    if (std::strcmp(value, "written value") != 0)
        std::abort();
    return 0;
}
