/*
 * Makes the fixed pens, brushes, fonts and the 1 x 1 bitmap that are shared by everyone who asks
 * for a stock object. Each accessor builds its records on its first call and keeps them in a
 * function-local static, so later calls return the same handles. The helpers all start from
 * MakeStock, which sets the stock flag, and then fill the one member that matches the record's
 * kind.
 */
#include "platform/gui/GdiObjectRecord.h"

#include <cstring>

// Frees madeWrapper and drops this record's share of the raster; owner is a plain pointer and is
// left alone.
GdiObject__::~GdiObject__() = default;

namespace {

GdiObject__* MakeStock(GdiObject__::Kind kind) {
    auto* record = new GdiObject__(kind);
    record->stock = true;
    return record;
}

GdiObject__* StockBrush(UINT style, COLORREF colour) {
    GdiObject__* record = MakeStock(GdiObject__::Kind::Brush);
    record->brush = LOGBRUSH{style, colour, 0};
    return record;
}

GdiObject__* StockPen(int style, COLORREF colour) {
    GdiObject__* record = MakeStock(GdiObject__::Kind::Pen);
    record->pen = LOGPEN{UINT(style), POINT{0, 0}, colour};
    return record;
}

GdiObject__* StockFont(LONG height, LONG weight, const char* face) {
    GdiObject__* record = MakeStock(GdiObject__::Kind::Font);
    record->font.lfHeight = height;
    record->font.lfWeight = weight;
    // Copying at most LF_FACESIZE - 1 characters keeps the last zero of the zeroed font, so a long
    // name is cut but still ends.
    std::strncpy(record->font.lfFaceName, face, LF_FACESIZE - 1);
    return record;
}

} // namespace

namespace gdi {

// Stock objects live as long as the program; they are never deleted.
HGDIOBJ StockObject(int index) {
    // The position is the index: the null entries hold 9 to 12 and 14 to 16 open so that 13 and 17
    // fall on their fonts.
    static GdiObject__* const objects[] = {
        StockBrush(BS_SOLID, RGB(255, 255, 255)), // WHITE_BRUSH
        StockBrush(BS_SOLID, RGB(192, 192, 192)), // LTGRAY_BRUSH
        StockBrush(BS_SOLID, RGB(128, 128, 128)), // GRAY_BRUSH
        StockBrush(BS_SOLID, RGB(64, 64, 64)),    // DKGRAY_BRUSH
        StockBrush(BS_SOLID, RGB(0, 0, 0)),       // BLACK_BRUSH
        StockBrush(BS_NULL, 0),                   // NULL_BRUSH
        StockPen(PS_SOLID, RGB(255, 255, 255)),   // WHITE_PEN
        StockPen(PS_SOLID, RGB(0, 0, 0)),         // BLACK_PEN
        StockPen(PS_NULL, 0),                     // NULL_PEN
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        StockFont(16, FW_BOLD, "System"), // SYSTEM_FONT
        nullptr,
        nullptr,
        nullptr,
        StockFont(-11, FW_NORMAL, "MS Shell Dlg"), // DEFAULT_GUI_FONT
    };
    // With 18 entries, -1 and 18 give null, just as an index without an object does.
    if (index < 0 || index >= int(std::size(objects)))
        return nullptr;
    return objects[index];
}

HBITMAP DefaultBitmap() {
    static GdiObject__* const bitmap = [] {
        GdiObject__* record = MakeStock(GdiObject__::Kind::Bitmap);
        record->bitmap = std::make_shared<Raster>(1, 1, 0xFF000000);
        return record;
    }();
    return bitmap;
}

} // namespace gdi
