// Feeds any bytes to the GPS file and position file readers, as a .GPS and a .CTP file.
#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/karvel-fuzz-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes choose the line's trace count and the kind of reference points.
    if (size < 2)
        return 0;
    const int lastTrace = data[0] * 4 - 8;
    SGPSConfiguration configuration;
    configuration.referenceKind = data[1] % 3;

    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data + 2, 1, size - 2, file);
    std::fclose(file);

    CGPSInfo info(nullptr);
    info.SetConfiguration(&configuration);
    KTQ::CStr error;
    CGPSDataSample reader;
    reader.ImportGPSFile(&info, InputPath().c_str(), 0, 0, lastTrace, error);
    reader.ImportPositionFile(&info, InputPath().c_str(), 0, 0, lastTrace);
    info.UpdateExtents(1);
    info.UpdateExtents(2);
    return 0;
}
