#pragma once
// What the settings loaders need to know of the open grid, so that they read and fill values
// without holding the document: its line directions, computed rectangles and separations,
// its deepest sample and the project's acquisition settings.

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/qsf3/CQsfSettingsBlock_V110.h"
#include "platform/qsf3/ELineType.h"

class IGridFacts {
public:
    virtual ~IGridFacts() = default;

    virtual int LineCount(ELineType type) const = 0;
    // The data rectangle of a computed kind (Outer, Clipped, Inner); false when it has none.
    virtual bool DataBounds(KTQ::SRectMeasure& bounds, int limitType) = 0;
    virtual bool AvgLineSeparation(KTQ::SMeasure& separation) = 0;
    // The deepest sample of the grid at the document's velocity.
    virtual KTQ::SMeasure MaxDepth() = 0;
    // The acquisition settings of the open project; null when none is open.
    virtual const KTQ::CQsfSettingsBlock_V110* SettingsBlock() const = 0;
    // The project supplied the automatic amplitude-equalisation values.
    virtual void SetAmpEqAutoDone(bool done) = 0;

    // 0 when the grid has X lines only, 1 when it has Y lines only, -1 otherwise: a grid of one
    // direction can only slice its own lines, whatever a settings file says.
    int SingleDirection() const {
        const bool x = LineCount(eXLine) > 0;
        const bool y = LineCount(eYLine) > 0;
        if (x != y)
            return x ? 0 : 1;
        return -1;
    }
};
