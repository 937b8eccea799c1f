/*
 * Builds a child frame as a QMdiSubWindow whose grid holds a client widget and two scroll bars,
 * and turns toolkit events into window messages. CreateFrameWidget makes the handle first, because
 * the widgets and callbacks keep it, and then attaches the widgets to its record. The user's
 * scrolling goes from a bar through SendMessage to WindowProc, which hands it to the active view;
 * the scrollChanged callback copies the record's scroll state back to the bar. Activation and
 * title changes are passed up to the MDI frame when there is one.
 */
#include "platform/gui/CMDIChildWnd.h"

#include "platform/gui/CDocument.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CView.h"
#include "platform/gui/WindowRecord.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

class ChildFrameWidget : public QMdiSubWindow {
public:
    explicit ChildFrameWidget(HWND window) : m_window(window) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // Refusing the event keeps the widget open. WM_CLOSE is posted, not sent, so the frame
        // deals with closing after this handler has returned.
        event->ignore();
        if (window_record::IsLive(m_window))
            ::PostMessage(m_window, WM_CLOSE, 0, 0);
    }

private:
    HWND m_window;
};

// The client area: the view is laid out over it whenever it changes size.
class ClientArea : public QWidget {
public:
    ClientArea(HWND window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_window)))
            frame->RecalcLayout();
    }

private:
    HWND m_window;
};

// The vertical names serve both bars, because Windows gives the horizontal codes the same values
// (SB_LINERIGHT equals SB_LINEDOWN). An action without a case of its own ends the scroll.
UINT ScrollCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

// Shows the window's scroll state on the toolkit's bar and turns the user's actions into messages.
void WireScrollBar(HWND window, int bar, QScrollBar* scrollBar) {
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    QObject::connect(
        scrollBar, &QAbstractSlider::actionTriggered, [window, bar, message, scrollBar](int action) {
            // The toolkit's bar can still report an action when the window's handle is no longer
            // live.
            if (!window_record::IsLive(window))
                return;
            const UINT code = ScrollCode(action);
            // The message has room for only 16 bits of the position, so the full value is stored
            // in trackPos before it is sent.
            if (code == SB_THUMBTRACK)
                window->scroll[bar].trackPos = scrollBar->sliderPosition();
            ::SendMessage(window, message, MAKELONG(WORD(code), WORD(scrollBar->sliderPosition())), 0);
        });
    // Letting go of the thumb reports the final position first and then the end of the scroll, the
    // order in which Windows sends them.
    QObject::connect(scrollBar, &QAbstractSlider::sliderReleased, [window, bar, message, scrollBar] {
        if (!window_record::IsLive(window))
            return;
        window->scroll[bar].trackPos = scrollBar->sliderPosition();
        ::SendMessage(window, message, MAKELONG(WORD(SB_THUMBPOSITION), WORD(scrollBar->sliderPosition())),
                      0);
        ::SendMessage(window, message, SB_ENDSCROLL, 0);
    });
}

void ShowScrollState(HWND window, int bar, QScrollBar* scrollBar) {
    const ScrollBarState& s = window->scroll[bar];
    const QSignalBlocker quiet(scrollBar);
    // Windows counts the page as part of the range, the toolkit does not: min 0, max 99 and page
    // 10 give a last position of 99 - 9 = 90. A page larger than the range leaves only min. The
    // range is set before the value, which the slider clamps to it.
    scrollBar->setRange(s.min, std::max(s.min, s.max - std::max(int(s.page) - 1, 0)));
    scrollBar->setPageStep(std::max<int>(int(s.page), 1));
    scrollBar->setValue(s.pos);
    scrollBar->setEnabled(s.enabled);
    scrollBar->setVisible(s.visible);
}

} // namespace

BOOL CMDIChildWnd::CreateFrameWidget(CWnd* parent, LPCTSTR title) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(parent);
    QMdiArea* area = main ? dynamic_cast<QMdiArea*>(main->GetSafeHwnd()->client) : nullptr;
    // A parent that is not an MDI frame with an area fails here, before a handle or widget is
    // made.
    if (!area)
        return FALSE;
    HWND window = MakeHandle(parent);
    auto* sub = new ChildFrameWidget(window);
    // Closing must not delete the widget, since the window's record refers to it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* container = new QWidget;
    auto* layout = new QGridLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new ClientArea(window, container);
    auto* horizontal = new QScrollBar(Qt::Horizontal, container);
    auto* vertical = new QScrollBar(Qt::Vertical, container);
    horizontal->hide();
    vertical->hide();
    layout->addWidget(client, 0, 0);
    layout->addWidget(vertical, 0, 1);
    layout->addWidget(horizontal, 1, 0);
    sub->setWidget(container);
    area->addSubWindow(sub);
    window_record::Attach(window, sub, client);
    sub->setWindowTitle(QString::fromUtf8(title));
    sub->resize(400, 300);
    WireScrollBar(window, SB_HORZ, horizontal);
    WireScrollBar(window, SB_VERT, vertical);
    window->scrollChanged = [window, horizontal, vertical](int bar) {
        ShowScrollState(window, bar, bar == SB_HORZ ? horizontal : vertical);
    };
    // The caption area: what the frame's window DC draws in the mark's box shows as the icon in
    // the caption.
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    window->frameStore = std::make_shared<Raster>(64, captionHeight, 0xFFC0C0C0);
    window->frameDrawn = [window, sub] {
        Raster& store = *window->frameStore;
        const QImage caption(store.Bits(), store.Width(), store.Height(), store.Stride(),
                             QImage::Format_ARGB32);
        const int left = GetSystemMetrics(SM_CXFRAME), top = GetSystemMetrics(SM_CYFRAME);
        // The box runs from the frame edge to column 23: with a frame width of 4 it starts at 4
        // and is 19 wide. The image only wraps the raster's bits, while the copy has its own.
        const QImage box = caption.copy(left, top, 23 - left, GetSystemMetrics(SM_CYCAPTION) - top);
        sub->setWindowIcon(QIcon(QPixmap::fromImage(box)));
    };
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow) {
    // The default of -1 means SW_SHOW. The child is shown before the area is asked to activate it.
    ShowWindow(cmdShow < 0 ? SW_SHOW : cmdShow);
    MDIActivate();
}

BOOL CMDIChildWnd::BringWindowToTop() {
    MDIActivate();
    return CFrameWnd::BringWindowToTop();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* doc = GetActiveDocument();
    if (!doc && GetActiveView() == nullptr) {
        // Before its view is active, the frame's view still names its document.
        for (HWND child : m_hWnd->children) {
            if (auto* view = dynamic_cast<CView*>(child->wnd)) {
                doc = view->GetDocument();
                break;
            }
        }
    }
    CMDIFrameWnd* frame = GetMDIFrame();
    // Without titles to add, this caption stays as it is, but the main frame still updates its
    // own.
    if (!addToTitle || !(m_dwStyle & FWS_ADDTOTITLE)) {
        if (frame)
            frame->OnUpdateFrameTitle(addToTitle);
        return;
    }
    CString title = doc ? doc->GetTitle() : m_strTitle;
    // Window 2 of a document titled "Report" becomes "Report:2"; a number of 0 adds nothing.
    if (m_nWindow > 0) {
        CString number;
        number.Format(":%d", m_nWindow);
        title += number;
    }
    if (title != GetWindowTextString())
        SetWindowText(title);
    // The main frame's title shows the active child's.
    if (frame)
        frame->OnUpdateFrameTitle(addToTitle);
}

// A scroll message goes to the view only when the frame's message map has no entry for it. With no
// active view it takes the base class's path.
LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame's scroll bars serve its view unless the frame handles them itself.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && !FindMessageEntry(message, 0, 0)) {
        if (CView* view = GetActiveView())
            return view->SendMessage(message, wParam, lParam);
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* /*msg*/) {
    // The main frame translates the accelerators.
    return FALSE;
}
