/*
 * Remembers one current cursor and mirrors it in Qt's application-wide override cursor. LoadCursor
 * hands out an entry of a static table or a new cursor drawn from a resource's text rows;
 * DestroyCursor frees only the second kind.
 */
#include "platform/gui/Cursor.h"

#include "platform/gui/ResourceTable.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>

struct HCURSOR__ {
    LPCTSTR name;
    Qt::CursorShape shape;
    QCursor custom = QCursor();
    // True for heap cursors alone, which keeps DestroyCursor from deleting an entry of the static
    // table.
    bool owned = false;

    QCursor Shown() const { return shape == Qt::BitmapCursor ? custom : QCursor(shape); }
};

namespace {

HCURSOR__ standardCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},     {IDC_WAIT, Qt::WaitCursor},         {IDC_CROSS, Qt::CrossCursor},
    {IDC_SIZEALL, Qt::SizeAllCursor}, {IDC_HAND, Qt::PointingHandCursor},
};

HCURSOR current = &standardCursors[0];

HCURSOR LoadProgramCursor(LPCTSTR name) {
    // The pointer carries a number and is never read as a string.
    const CursorResource* resource = ResourceTable::FindCursor(UINT(reinterpret_cast<std::uintptr_t>(name)));
    if (!resource || resource->rows.empty())
        return nullptr;
    const int height = int(resource->rows.size());
    // Rows may differ in length: the longest sets the width, and shorter ones stay transparent at
    // their end.
    int width = 0;
    for (const std::string& row : resource->rows)
        width = std::max(width, int(row.size()));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        const std::string& row = resource->rows[std::size_t(y)];
        for (int x = 0; x < int(row.size()); ++x) {
            // "X" is opaque black and "." opaque white; other characters stay transparent.
            if (row[std::size_t(x)] == 'X')
                image.setPixel(x, y, 0xFF000000);
            else if (row[std::size_t(x)] == '.')
                image.setPixel(x, y, 0xFFFFFFFF);
        }
    }
    auto* cursor = new HCURSOR__{name, Qt::BitmapCursor};
    cursor->custom = QCursor(QPixmap::fromImage(image), resource->hotX, resource->hotY);
    cursor->owned = true;
    return cursor;
}

} // namespace

HCURSOR LoadCursor(HANDLE instance, LPCTSTR name) {
    if (instance)
        return LoadProgramCursor(name);
    for (HCURSOR__& cursor : standardCursors) {
        // Compares the pointers themselves, as the names are numbers in pointer form.
        if (cursor.name == name)
            return &cursor;
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current;
    current = cursor ? cursor : &standardCursors[0];
    // Without a Qt application only the handle is remembered.
    if (!qGuiApp)
        return previous;
    // One override at most: the arrow removes it, any other shape sets or replaces it.
    if (current->shape == Qt::ArrowCursor) {
        // Qt keeps override cursors on a stack, so the loop empties it.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(current->Shown());
    } else {
        QGuiApplication::setOverrideCursor(current->Shown());
    }
    return previous;
}

HCURSOR GetCursor() {
    return current;
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (!cursor || !cursor->owned)
        return FALSE;
    // Switches to the arrow first, or current would point to freed memory.
    if (current == cursor)
        SetCursor(nullptr);
    delete cursor;
    return TRUE;
}
