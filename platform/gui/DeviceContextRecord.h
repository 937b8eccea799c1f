#pragma once
// What a device context handle points at. Internal to platform/gui.

#include "platform/gui/CoordinateMapping.h"
#include "platform/gui/GdiObjectRecord.h"
#include "platform/gui/Raster.h"
#include "platform/win/CPoint.h"

#include <memory>
#include <vector>

class CDC;
struct PrinterJob;

struct DcState {
    CoordinateMapping mapping;
    HPEN pen = gdi::StockObject(BLACK_PEN);
    HBRUSH brush = gdi::StockObject(WHITE_BRUSH);
    HFONT font = gdi::StockObject(SYSTEM_FONT);
    HBITMAP bitmap = nullptr; // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    CPoint position;
};

struct HDC__ {
    HDC__();
    ~HDC__();

    // What drawing lands on: the selected bitmap of a memory DC, else the window's store.
    // Null for the screen, which draws nothing.
    Raster* Surface() const;

    DcState state;
    std::vector<DcState> saved;
    std::shared_ptr<Raster> windowStore;
    HWND window = nullptr;
    bool memory = false;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> madeWrapper;
    // Printer DCs only: the job whose page the DC draws.
    std::shared_ptr<PrinterJob> printer;
};
