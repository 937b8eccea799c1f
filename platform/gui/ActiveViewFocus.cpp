/*
 * Goes from the main window to its active frame and on to that frame's active view, and gives up
 * without touching the focus if a link is missing. The window is activated before its view takes
 * the focus.
 */
#include "platform/gui/ActiveViewFocus.h"

#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/WindowRecord.h"

#include <QWidget>

void FocusActiveView() {
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    QWidget* window = main ? window_record::WidgetOf(main->GetSafeHwnd()) : nullptr;
    if (!window || !window->isVisible())
        return;
    CFrameWnd* frame = main->GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    if (!view || !window_record::IsLive(view->GetSafeHwnd()))
        return;
    window->activateWindow();
    view->SetFocus();
}
