// Feeds any bytes to the GPS file and position file readers, as a .GPS and a .CTP file.
#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSInfo.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes choose the line's trace count and the kind of reference points.
    if (size < 2)
        return 0;
    const int lastTrace = data[0] * 4 - 8;
    SGPSConfiguration configuration;
    configuration.referenceKind = data[1] % 3;

    static const FuzzInputFile input(".GPS");
    input.Write(data + 2, size - 2);

    CGPSInfo info(nullptr);
    info.SetConfiguration(&configuration);
    KTQ::CStr error;
    CGPSDataSample reader;
    reader.ImportGPSFile(&info, input.c_str(), 0, 0, lastTrace, error);
    reader.ImportPositionFile(&info, input.c_str(), 0, 0, lastTrace);
    info.UpdateExtents(1);
    info.UpdateExtents(2);
    return 0;
}
