#pragma once

#include "karvel/GPSINFO/CGPSInfo.h"
#include "karvel/draw/SDeviceLines.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CPen.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/win/CArray.h"
#include "platform/win/CString.h"

#include <utility>

class CDC;
class CFocusEntryList;

// The current grid's survey lines as geometry, read afresh from the data block on every call:
// the rectangle that the GPR data cover, the average distance between parallel lines and the
// position scale of a data file. The collected lines (linesData) serve the plan view's drawing
// and picking and the GPS information's line positions.
class CQsfGprLines : public CGPSInfo::ILinePos {
public:
    enum EDataLimitType : int {
        Outer = 0,   // the union of all lines
        Clipped = 1, // x range of the Y lines by y range of the X lines
        Inner = 2,   // the part that every line crosses completely
        User = 3,    // entered by the user; not computed here
    };

    // Project address of one collected point.
    struct SQsfDataBlockElementAddress {
        int grid = 0;
        int line = 0; // among all lines of the grid
        int file = 0;
    };

    // One collected fiducial, in logical drawing coordinates.
    struct FidPos {
        POINT point{0, 0};
        CString text;
    };

    // The lines collected for the last drawing. positions, addresses and deviceLines.points hold
    // one entry per point, in the same order; the position records live in the data block.
    struct SLinesData {
        SLinesData() = default;
        SLinesData(const SLinesData&) = delete;
        SLinesData& operator=(const SLinesData&) = delete;
        ~SLinesData() { Clear(); }

        // Deletes the fiducials and empties every list.
        void Clear();

        CArray<FidPos*> fids;
        CArray<KTQ::CQsfDataBlock_V110::CDataFile::SPosition*> positions;
        CArray<SQsfDataBlockElementAddress> addresses;
        KTQ::SMeasure scale{0.0, KTQ::eMeter};
        SDeviceLines deviceLines; // rects with y pointing up
    };

    using DataBlock = KTQ::CQsfDataBlockInterface_V110;

    CQsfGprLines();
    CQsfGprLines(const CQsfGprLines&) = delete;
    CQsfGprLines& operator=(const CQsfGprLines&) = delete;
    ~CQsfGprLines() override = default;

    // The grid's data rectangle by the rule (top the larger y). False for no block, User or a
    // grid without lines (the rectangle untouched), for a line that cannot be read, and when the
    // rule leaves no area (the rectangle written all the same).
    bool GetDataBounds(KTQ::SRectMeasure& bounds, const DataBlock* block, EDataLimitType type, int grid);
    // The kind that stands in for one the lines cannot give: Inner -> Clipped -> Outer -> User,
    // in one pass. available[kind] for Outer, Clipped and Inner.
    static int FallBack(int kind, const bool (&available)[3]);
    // Mean distance between neighbouring parallel lines, X and Y lines together, in the unit of
    // the first Y line (of the first X line when there is none).
    bool GetAvgLineSeparation(KTQ::SMeasure& separation, const DataBlock* block, int grid);
    // Distance between traces of a data file from its first two position records, in unit;
    // 0 when the file cannot be read or gives no finite scale.
    double GetPositionScale(const DataBlock* block, int file, int line, int grid, KTQ::EUnitType unit);

    // Which lines a drawing collects.
    enum ELineSelection : int { eXLinesOnly = 0, eYLinesOnly = 1, eBothLines = 2 };

    // Collects the grid's lines at the scale (logical units per unit of length) and paints them
    // with fiducials and the focus lines; with a device copy, also leaves the lines there in
    // device coordinates. A mark size also draws direction arrows. 0 without a block, else 1.
    int DrawLines(const DataBlock* block, CDC* dc, KTQ::SMeasure scale, int grid, SDeviceLines* deviceCopy,
                  const KTQ::SMeasure* markSize, int selection);
    // Fills the collection: one pair and one rectangle (widened by half the mark size; empty for
    // a line without points) per line of the grid, the points of the selected lines with their
    // project addresses, the fiducials of their files.
    void GetLinesData(SLinesData& data, const DataBlock* block, KTQ::SMeasure scale, int grid, int markSize,
                      int selection);
    // The line whose rectangle holds the point and whose centre lies nearest across it, with that
    // squared offset; on equal offsets the earlier line. {-1, -1} when no rectangle holds it.
    static std::pair<int, int> HitTest(POINT point, const SDeviceLines& deviceLines);
    // The project address of a collected point: offset points into a line, or by its index.
    SQsfDataBlockElementAddress GetElementAddress(int line, int offset) const;
    SQsfDataBlockElementAddress GetElementAddressAt(int point) const;

    // Replaces the survey-line pen; nonzero on success.
    int SetPen(const LOGPEN* logPen);
    // A pen of that colour, of the style and width given (solid and 1 when not).
    void SetLinePen(COLORREF colour, const int* style, const int* width);
    void SetFiducialDisplay(bool marks, bool texts, CFont* font);

    // A position on a collected line at a fraction of its recording.
    bool GetLinePosition(double* x, double* y, double* z, unsigned line, double* fraction) override;
    // Every line of the last collection, also those that gave no point.
    int GetLineCount() override;

    CFocusEntryList* focusList = nullptr;
    CPen pen;
    SLinesData linesData;
    CFont* fidFont = nullptr;
    bool showFidMarks = false;
    bool showFidTexts = false;
    int penStyle = PS_SOLID;
    int penWidth = 1;

private:
    enum class ELineBounds { failed, noPoint, found };

    void PaintLines(const SLinesData& data, CDC* dc, int arrowSize);
    void PaintFiducials(const SLinesData& data, CDC* dc, const POINT& low, const POINT& high);
    static void DrawArrow(CDC* dc, POINT tip, POINT before, int size);
    void GetDeviceLines(SDeviceLines* deviceCopy, CDC* dc) const;

    // The rectangle of one line's GPR position records, each pushed one trace onward.
    static ELineBounds GetLineBounds(KTQ::SRectMeasure& bounds, const DataBlock* block, int line, int grid,
                                     int type);
};
