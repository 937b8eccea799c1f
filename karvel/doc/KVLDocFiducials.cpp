/*
 * Tells whether the grid of the selected line has a fiducial comment in at least one data file. It
 * walks the lines and their files and stops at the first hit; a missing data block counts as no
 * fiducials.
 */
#include "karvel/doc/KVLDoc.h"

#include "karvel/runtime/CodeLogger.h"

#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/ELineType.h"

bool CKVLDoc::CheckFiducialsPresent() {
    KVL_TRACE();
    const KTQ::CQsfDataBlockInterface_V110* block = m_QsfGprDataFiles.GetDataBlock();
    if (!block)
        return false;
    const int grid = m_selection.m_line.lineSet;
    const int lines = block->GetLineCount(grid, eAllLines);
    for (int line = 0; line < lines; ++line) {
        KTQ::CQsfDataBlockInterface::SLineInfo info;
        if (!block->GetLineInfo(&info, line, eAllLines, grid, 1))
            continue;
        const int files = block->GetFileCount(line, grid, eAllLines, 1);
        for (int file = 0; file < files; ++file) {
            KTQ::CQsfDataBlock_V110::CDataFile::SFidComment comment;
            // Asking for comment 0 is enough, since one fiducial settles the answer.
            if (block->GetFidComment(&comment, info.grid, info.line, file, 0, eAllLines, 1))
                return true;
        }
    }
    return false;
}
