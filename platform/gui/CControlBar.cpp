/*
 * Shows or hides a bar through its Qt widget.
 */
#include "platform/gui/CControlBar.h"

#include "platform/gui/WindowRecord.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BOOL CControlBar::ShowWindow(int command) {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // Relative to the parent, so a hidden frame doesn't matter.
    const BOOL was = widget->isVisibleTo(widget->parentWidget());
    widget->setVisible(command != SW_HIDE);
    return was;
}
