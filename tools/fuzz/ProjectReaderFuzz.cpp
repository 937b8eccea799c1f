// Feeds any bytes to the project-file reader as a project file, then walks every grid, line,
// file and fiducial of the survey it accepts, as the program's opening does.
#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Aborts, which the fuzzer reports as a crash, when an index below a reported count yields no
// record or a file has no settings.
void WalkLine(const KTQ::CQsfDataBlockInterface_V110& block, int grid, int line) {
    KTQ::CQsfDataBlockInterface::SLineInfo info;
    if (!block.GetLineInfo(&info, line, eAllLines, grid, 1))
        std::abort(); // a line the count promised
    int canonical = line;
    int type = eAllLines;
    int address = grid;
    block.GetLineAddress(&canonical, &type, &address, 2);
    const int files = block.GetFileCount(line, grid, eAllLines, 1);
    for (int file = 0; file < files; ++file) {
        KTQ::CQsfDataBlockInterface::SFileInfo record;
        if (!block.GetFileInfo(&record, file, line, eAllLines, grid, 1) || !record.settings)
            std::abort();
        // The volatile results keep the compiler from dropping the computation and the position
        // reads below, so bad memory behind them is really touched.
        volatile double separation =
            record.settings->AntennaSeparation(record.settings->transmitter, record.settings->receiver);
        (void)separation;
        for (int p = 0; p < record.positionCount; ++p) {
            volatile double x = record.positions[p].x;
            (void)x;
        }
        KTQ::CQsfDataBlock_V110::CDataFile::SFidComment comment;
        // No count is asked for here: the index rises until the lookup fails, so the loop also
        // relies on the reader to refuse an index past the last comment.
        for (int f = 0; block.GetFidComment(&comment, grid, line, file, f, eAllLines, 0); ++f) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzInputFile input(".qsf");
    input.Write(data, size);

    KTQ::CQSFXmlFile xml;
    if (!xml.Initialize(input.c_str()))
        return 0;
    CString error;
    // The block is declared after the XML file it was made from and is therefore destroyed before
    // it.
    std::unique_ptr<KTQ::CQsfDataBlockInterface_V110> block(
        KTQ::CQsfDataBlockInterface::CreateAndInit(&xml, 1, &error));
    if (!block)
        return 0;
    // Starting at -1 also sends an index below the first grid through the lookups, and lines are
    // walked there if the count reports some.
    for (int grid = -1; grid < block->GetGridCount(); ++grid) {
        KTQ::CQsfDataBlockInterface::SGridInfo info;
        block->GetGridInfo(&info, grid);
        const int lines = block->GetLineCount(grid, eAllLines);
        for (int line = 0; line < lines; ++line)
            WalkLine(*block, grid, line);
    }
    return 0;
}
