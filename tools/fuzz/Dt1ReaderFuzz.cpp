// Feeds any bytes to the raw data reader as a line's .DT1 file: the project's counts are checked
// against the file, the records read into a raw block and every trace header checked.
#include "karvel/data/BrixFileData.h"
#include "karvel/data/Dt1File.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kHeaderWords = CDt1File::kHeaderBytes / 2;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes are the project's samples per trace and trace count.
    if (size < 2)
        return 0;
    const int samples = data[0];
    const int traces = data[1];
    static const FuzzInputFile input(".DT1");
    input.Write(data + 2, size - 2);

    if (!CDt1File::CheckSize(input.c_str(), samples, traces).IsEmpty() || traces == 0)
        return 0;
    BrixDataPtr block;
    BrixClear(&block);
    if (!BrixAllocRange(&block, 2, 0, traces - 1, -kHeaderWords, samples - 1, 0, 0, 1))
        std::abort();
    block.view.axis[0].stride = 2 * (kHeaderWords + samples);
    block.view.axis[1].stride = 2;
    block.block->full = block.view;
    BrixSeek(&block, 0, -kHeaderWords, 0);
    const int64_t bytes = CDt1File::RecordBytes(samples, traces);
    if (BrixLoadFile(&block, input.c_str(), static_cast<int>(bytes), nullptr) != 0)
        std::abort(); // the size was checked
    CDt1File::CheckHeaders(block, 0, traces - 1, samples);
    BrixRelease(&block);
    return 0;
}
