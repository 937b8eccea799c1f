#pragma once

#include "platform/qsf3/CQsfDataBlock_V110.h"
#include "platform/qsf3/CQsfSettingsBlock_V110.h"
#include "platform/qsf3/ELineType.h"

#include "ktq_utils/UnitType.h"
#include "platform/win/CString.h"

namespace KTQ {

class CQSFXmlFile;
class CQsfDataBlockInterface_V110;

// The records that the data block fills, and the factory that builds a data block.
class CQsfDataBlockInterface {
public:
    // One data file of a line. The pointers lead into the data block.
    struct SFileInfo {
        CString name; // relative to the project folder, without extension
        CQsfDataBlock_V110::CDataFile::SPosition* positions = nullptr;
        int positionCount = 0;
        CString type; // kind of file; see IsGPRData
        ELineType lineType = eAnyLine;
        int samples = 0;
        int traces = 0;
        int format = 0;
        CQsfSettingsBlock_V110* settings = nullptr;
    };

    // One line. Coordinates of its planned start and end, in this order: start x, end x,
    // start y, end y (the third is the y of an X line, the first the x of a Y line).
    struct SLineInfo {
        CString name;
        ELineType type = eAnyLine;
        double coordinates[4] = {0.0, 0.0, 0.0, 0.0};
        EUnitType unit = eMeter;
        int line = 0;  // index among all lines of its grid (among all lines when in none)
        int grid = -1; // -1: the line belongs to no grid
    };

    // One grid (line set).
    struct SGridInfo {
        double rotation[2] = {1.0, 0.0}; // unit direction of the grid's X axis
        double offset[2] = {0.0, 0.0};   // position of the grid's origin
        EUnitType offsetUnit = eMeter;
        CString name;
    };

    // Builds the data block of an open project file; null, with the reason in errorText when
    // one is given, when the file is not a valid project. flags: the program passes 1.
    static CQsfDataBlockInterface_V110* CreateAndInit(CQSFXmlFile* file, int flags, CString* errorText);

    CQsfDataBlockInterface() = default;
    CQsfDataBlockInterface(const CQsfDataBlockInterface&) = delete;
    CQsfDataBlockInterface& operator=(const CQsfDataBlockInterface&) = delete;
    virtual ~CQsfDataBlockInterface();
};

} // namespace KTQ
