#pragma once
// Scroll bars from world extents: positions count whole thousandths of the world unit.

#include "ktq_utils/S2DMeasure.h"
#include "platform/gui/CWnd.h"

// One bar of the plan view (SB_HORZ or SB_VERT) from the data rectangle (total) and the visible
// one, both left, top, right, bottom with y upward.
void SetupScrollBar(CWnd* window, int bar, const double total[4], const double visible[4]);
// The horizontal bar of a cross-section from the visible range and the line's data range.
void SetupLineScrollBar(CWnd* window, KTQ::S2DMeasure visible, KTQ::S2DMeasure data);
