/*
 * Answers queries about a survey that has been read completely, by means of index lists made once
 * in the constructor. FindLine takes the list for a grid and type and picks the entry at the given
 * place, which is an index into m_block.lines; FindFile goes on from there to a file. A failed
 * lookup travels on as -1, null or an empty list, so the public calls need to test only the end
 * result. File records point into m_block and must not outlive this object.
 */
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"

#include <strings.h>
#include <utility>

namespace KTQ {

CQsfDataBlockInterface_V110::CQsfDataBlockInterface_V110(CQsfDataBlock_V110 block)
    : m_block(std::move(block)) {
    // Which lines belong to which grid and direction never changes after reading: each
    // selection is made once, so that addressing a line does not walk every line of the project.
    for (int grid = -1; grid < GetGridCount(); ++grid) {
        std::vector<int> all;
        // Grid -1 takes in all lines of the project, those inside grids as well.
        if (grid == -1) {
            for (int i = 0; i < static_cast<int>(m_block.lines.size()); ++i)
                all.push_back(i);
        } else {
            all = m_block.grids[grid].lines;
        }
        for (const int i : all)
            m_selections[{grid, m_block.lines[i].type}].push_back(i);
        // Comes last because the move empties the list that the loop above reads.
        m_selections[{grid, eAllLines}] = std::move(all);
    }
}

int CQsfDataBlockInterface_V110::GetGridCount() const {
    return static_cast<int>(m_block.grids.size());
}

int CQsfDataBlockInterface_V110::GetGridInfo(SGridInfo* info, int grid) const {
    if (info == nullptr || grid < 0 || grid >= GetGridCount())
        return 0;
    const CQsfDataBlock_V110::SGrid& g = m_block.grids[grid];
    info->rotation[0] = g.rotation[0];
    info->rotation[1] = g.rotation[1];
    info->offset[0] = g.offset.x;
    info->offset[1] = g.offset.y;
    info->offsetUnit = g.offset.unit;
    info->name = g.name;
    return 1;
}

// A grid or type that selects nothing, or does not exist, counts as 0 lines and is not reported as
// an error.
int CQsfDataBlockInterface_V110::GetLineCount(int grid, int type) const {
    return static_cast<int>(SelectLines(grid, type).size());
}

int CQsfDataBlockInterface_V110::FindLineInfo(SLineInfo* info, int line, int grid, int type,
                                              int /*flags*/) const {
    const int index = FindLine(line, grid, type);
    if (info == nullptr || index < 0)
        return 0;
    const CQsfDataBlock_V110::SLine& l = m_block.lines[index];
    info->name = l.name;
    info->type = l.type;
    // Start and end may be written in different units; the record has one, the start's.
    info->coordinates[0] = l.start.x;
    info->coordinates[1] = l.end.X(l.start.unit);
    info->coordinates[2] = l.start.y;
    info->coordinates[3] = l.end.Y(l.start.unit);
    info->unit = l.start.unit;
    info->line = l.number;
    info->grid = l.grid;
    return 1;
}

// The same lookup as FindLineInfo, with type and grid in the opposite order.
int CQsfDataBlockInterface_V110::GetLineInfo(SLineInfo* info, int line, int type, int grid, int flags) const {
    return FindLineInfo(info, line, grid, type, flags);
}

int CQsfDataBlockInterface_V110::GetFileCount(int line, int grid, int type, int /*flags*/) const {
    const int index = FindLine(line, grid, type);
    return index < 0 ? 0 : static_cast<int>(m_block.lines[index].files.size());
}

int CQsfDataBlockInterface_V110::GetFileInfo(SFileInfo* info, int file, int line, int type, int grid,
                                             int /*flags*/) const {
    const int index = FindLine(line, grid, type);
    // FindFile accepts the -1 of a failed line lookup and returns null, so the index is used below
    // only after f has been tested.
    CQsfDataBlock_V110::CDataFile* f = FindFile(file, index);
    if (info == nullptr || f == nullptr)
        return 0;
    info->name = f->name;
    info->positions = f->positions.empty() ? nullptr : f->positions.data();
    info->positionCount = static_cast<int>(f->positions.size());
    info->type = f->type;
    info->lineType = m_block.lines[index].type;
    info->samples = f->samples;
    info->traces = f->traces;
    info->format = f->format;
    // The index is valid because the reader refuses a file whose settings it cannot find. Files
    // may share one settings block, so a change made through this pointer shows in all of them.
    info->settings = &m_block.settings[f->settings];
    return 1;
}

bool CQsfDataBlockInterface_V110::GetFidComment(CQsfDataBlock_V110::CDataFile::SFidComment* comment, int grid,
                                                int line, int file, int fiducial, int type,
                                                int /*flags*/) const {
    const CQsfDataBlock_V110::CDataFile* f = FindFile(file, FindLine(line, grid, type));
    if (comment == nullptr || f == nullptr || fiducial < 0 ||
        fiducial >= static_cast<int>(f->fiducials.size()))
        return false;
    *comment = f->fiducials[fiducial];
    return true;
}

int CQsfDataBlockInterface_V110::GetLineAddress(int* line, int* type, int* grid, int mode) const {
    if (line == nullptr || grid == nullptr || mode != 2)
        return -1;
    const int index = FindLine(*line, *grid, type != nullptr ? *type : eAllLines);
    if (index < 0)
        return -1;
    *line = m_block.lines[index].number;
    *grid = m_block.lines[index].grid;
    return index;
}

bool CQsfDataBlockInterface_V110::IsGPRData(const char* type) {
    return type != nullptr && strcasecmp(type, "GPR") == 0;
}

const std::vector<int>& CQsfDataBlockInterface_V110::SelectLines(int grid, int type) const {
    // Gives the failed lookup something lasting to refer to. Using operator[] on the map would add
    // an entry and is not possible in a const method.
    static const std::vector<int> none;
    const auto selection = m_selections.find({grid, type});
    return selection == m_selections.end() ? none : selection->second;
}

int CQsfDataBlockInterface_V110::FindLine(int line, int grid, int type) const {
    const std::vector<int>& selected = SelectLines(grid, type);
    if (line < 0 || line >= static_cast<int>(selected.size()))
        return -1;
    return selected[line];
}

CQsfDataBlock_V110::CDataFile* CQsfDataBlockInterface_V110::FindFile(int file, int line) const {
    if (line < 0 || file < 0)
        return nullptr;
    auto& files = m_block.lines[line].files;
    return file < static_cast<int>(files.size()) ? &files[file] : nullptr;
}

} // namespace KTQ
