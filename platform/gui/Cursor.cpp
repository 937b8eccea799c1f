#include "platform/gui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

struct HCURSOR__ {
    LPCTSTR name;
    Qt::CursorShape shape;
};

namespace {

HCURSOR__ standardCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},
    {IDC_WAIT, Qt::WaitCursor},
    {IDC_SIZEALL, Qt::SizeAllCursor},
    {IDC_HAND, Qt::PointingHandCursor},
};

HCURSOR current = &standardCursors[0];

} // namespace

HCURSOR LoadCursor(HANDLE instance, LPCTSTR name) {
    if (instance)
        return nullptr;
    for (HCURSOR__& cursor : standardCursors) {
        if (cursor.name == name)
            return &cursor;
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current;
    current = cursor ? cursor : &standardCursors[0];
    if (!qGuiApp)
        return previous;
    // One override at most: the arrow removes it, any other shape sets or replaces it.
    if (current->shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(current->shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(current->shape));
    }
    return previous;
}

HCURSOR GetCursor() {
    return current;
}
