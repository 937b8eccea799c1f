// Feeds any bytes to the colour-map reader as a .cmp file, then looks colours up over the
// whole range of values with several sensitivities and contrasts.
#include "karvel/data/CColorMap.h"
#include "platform/win/MessageBoxProvider.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A refused map is reported in a box, which nobody answers here.
    static const MessageBoxProvider::Handler silent =
        MessageBoxProvider::Install([](HWND, const char*, const char*, UINT) { return IDOK; });
    static const FuzzInputFile input(".cmp");
    input.Write(data, size);

    CColorMap map;
    if (map.Load(input.c_str(), nullptr) != 0)
        return 0;
    map.SetRange(-32768, 32767);
    for (const int sensitivity : {0, 50, 100}) {
        for (const int contrast : {-100, 0, 100}) {
            map.SetSensitivityContrastV(sensitivity, contrast, false);
            for (int value = -32768; value <= 32767; value += 4099)
                map.GetColor(value);
        }
    }
    return 0;
}
