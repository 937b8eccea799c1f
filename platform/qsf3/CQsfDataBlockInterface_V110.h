#pragma once

#include "platform/qsf3/CQsfDataBlockInterface.h"

#include <map>
#include <utility>
#include <vector>

namespace KTQ {

// The survey of one project file, addressed by grid, line and file.
//
// A line is addressed by its grid (-1: any grid, the lines of the whole project in document
// order), a line type (-1 every line, else only the lines of that type) and its index among
// the lines that grid and type select. Arguments come in the order each call gives them.
// The trailing flag of a call is accepted as the program passes it and changes nothing.
class CQsfDataBlockInterface_V110 : public CQsfDataBlockInterface {
public:
    explicit CQsfDataBlockInterface_V110(CQsfDataBlock_V110 block);

    int GetGridCount() const;
    int GetGridInfo(SGridInfo* info, int grid) const;
    int GetLineCount(int grid, int type) const;

    int FindLineInfo(SLineInfo* info, int line, int grid, int type, int flags) const;
    int GetLineInfo(SLineInfo* info, int line, int type, int grid, int flags) const;
    int GetFileCount(int line, int grid, int type, int flags) const;
    int GetFileInfo(SFileInfo* info, int file, int line, int type, int grid, int flags) const;
    bool GetFidComment(CQsfDataBlock_V110::CDataFile::SFidComment* comment, int grid, int line, int file,
                       int fiducial, int type, int flags) const;

    // Rewrites an address into its canonical form: *grid the line's grid (-1 when in none),
    // *line its index among all lines of that grid; a null type is -1. mode must be 2.
    // Returns the line's index among all lines of the project, or -1 when there is no such line.
    int GetLineAddress(int* line, int* type, int* grid, int mode) const;

    // True for radar data: the kind "GPR", whatever its case.
    static bool IsGPRData(const char* type);

private:
    // Indices into the block's lines selected by grid and type.
    const std::vector<int>& SelectLines(int grid, int type) const;
    // Index into the block's lines, or -1.
    int FindLine(int line, int grid, int type) const;
    // A file of the line with that index into the block's lines, or null.
    CQsfDataBlock_V110::CDataFile* FindFile(int file, int line) const;

    // Mutable: records hand out pointers into it, which the program holds as non-const.
    mutable CQsfDataBlock_V110 m_block;
    // Grid (-1 for all) and type (-1 for all) to the indices they select, in document order.
    std::map<std::pair<int, int>, std::vector<int>> m_selections;
};

} // namespace KTQ
