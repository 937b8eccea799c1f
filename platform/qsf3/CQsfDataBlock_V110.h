#pragma once

#include "platform/qsf3/CQsfSettingsBlock_V110.h"
#include "platform/qsf3/ELineType.h"

#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/UnitType.h"
#include "platform/win/CString.h"

#include <vector>

namespace KTQ {

// The survey as the project file's "Data" node describes it, read once and not changed after.
// Records handed out point into it, so they live as long as the data block.
struct CQsfDataBlock_V110 {
    class CDataFile {
    public:
        // A point of the file's track; fraction 0 is its first trace, 1 its last.
        struct SPosition {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            double fraction = 0.0;
            EUnitType unit = eMeter;
        };
        // A comment at a position along the line's own axis, in metres.
        struct SFidComment {
            CString text;
            double position = 0.0;
        };

        CString name; // relative to the project folder, without extension
        CString type; // "GPR", "GPS", "CTP", ...
        int samples = 0;
        int traces = 0;
        int format = 0;
        int settings = 0; // index into the block's settings
        std::vector<SPosition> positions;
        std::vector<SFidComment> fiducials;
    };

    struct SLine {
        CString name;
        ELineType type = eAnyLine;
        int grid = -1;  // -1: the line belongs to no grid
        int number = 0; // index among the lines of its grid; among all lines when in none
        S2DMeasure start;
        S2DMeasure end;
        std::vector<CDataFile> files;
    };

    struct SGrid {
        CString name;
        double rotation[2] = {1.0, 0.0}; // unit direction of the grid's X axis
        S2DMeasure offset;
        std::vector<int> lines; // indices into lines, in the grid's order
    };

    std::vector<CQsfSettingsBlock_V110> settings;
    std::vector<SGrid> grids;
    std::vector<SLine> lines; // every line of the project in document order
};

} // namespace KTQ
