/*
 * Draws the mouse-tool cursors as rows of characters and enters them into the shared resource
 * table under the ids of the view commands header. Registration has to come before a view loads
 * one of these cursors; the handle function supplies the instance to load them with.
 */
#include "karvel/views/ViewCursors.h"

#include "karvel/views/ViewCommands.h"

#include "platform/gui/ResourceTable.h"

namespace {

// 'X' black, '.' white, anything else see-through.
const CursorResource kPanArmed{IDC_PAN_ARMED,
                               7,
                               7,
                               {"    XXXXX     ", "   X.....X    ", "  X.X.X.X.X   ", "  X.X.X.X.X.X ",
                                "  X.X.X.X.X.X ", "XXX.......X.X ", "X.X.........X ", "X...........X ",
                                " X..........X ", "  X........X  ", "   X.......X  ", "    X......X  ",
                                "    XXXXXXXX  "}};
const CursorResource kPanning{IDC_PANNING,
                              7,
                              6,
                              {"              ", "   XXXXXXX    ", "  X.X.X.X.XX  ", " XX.........X ",
                               "X.X.........X ", "X...........X ", " X..........X ", "  X........X  ",
                               "   X.......X  ", "    XXXXXXXX  "}};
// The white centre pixel stands alone between the arms of the cross, so the view shows through
// around the measured point.
const CursorResource kMeasure{IDC_MEASURE,
                              7,
                              7,
                              {"      X      ", "      X      ", "      X      ", "      X      ",
                               "      X      ", "             ", "XXXXX . XXXXX", "             ",
                               "      X      ", "      X      ", "      X      ", "      X      ",
                               "      X      ", "X           X", "XXXXXXXXXXXXX"}};
const CursorResource kZoomBand{IDC_ZOOM_BAND,
                               5,
                               5,
                               {"  XXXXX     ", " X.....X    ", "X.......X   ", "X...X...X   ",
                                "X..XXX..X   ", "X...X...X   ", "X.......X   ", " X.....X    ",
                                "  XXXXXXX   ", "        XX  ", "         XX ", "          XX"}};

} // namespace

void RegisterViewCursors() {
    // The lookup by id makes repeated registration harmless and leaves a cursor already entered
    // under the same id in place.
    for (const CursorResource& cursor : {kPanArmed, kPanning, kMeasure, kZoomBand})
        if (!ResourceTable::FindCursor(cursor.id))
            ResourceTable::AddCursor(cursor);
}

HANDLE ViewCursorInstance() {
    // The address of a static serves as the handle: it is the same on each call and differs from
    // that of any other object in the process. The value behind it is not used here.
    static int programResources = 0;
    return &programResources;
}
