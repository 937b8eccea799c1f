/*
 * Builds a QToolBar from a toolbar resource and ties its buttons to the parent frame by command
 * id. CreateEx makes the bar, which LoadToolBar then fills with actions; a click goes to the frame
 * as WM_COMMAND. A timer owned by the bar runs UpdateButtons, which asks for each command's state
 * through CCmdUI and copies the answer onto the action.
 */
#include "platform/gui/CToolBar.h"

#include "platform/gui/MessagePump.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// How often the buttons ask for their commands' state while the program is idle.
constexpr int kUpdateMs = 200;

QImage Decode(const EmbeddedFile& file) {
    if (!file.data || file.size == 0)
        return QImage();
    return QImage::fromData(file.data, int(file.size), "PNG");
}

// Button index's picture of the strips, at both scales where there are.
QIcon ButtonIcon(const QImage& strip, const QImage& strip2x, int index, QSize size) {
    QIcon icon;
    // A strip too short for the index adds no picture: with buttons 16 wide, index 2 needs a width
    // of 48. A null image has width 0 and is passed over the same way.
    if (strip.width() >= (index + 1) * size.width())
        icon.addPixmap(QPixmap::fromImage(strip.copy(index * size.width(), 0, size.width(), size.height())));
    const QSize dense = size * 2;
    if (strip2x.width() >= (index + 1) * dense.width()) {
        QPixmap pixmap =
            QPixmap::fromImage(strip2x.copy(index * dense.width(), 0, dense.width(), dense.height()));
        // Marks the picture as double density, so that Qt draws it at the normal button size.
        pixmap.setDevicePixelRatio(2.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The buttons follow their commands' update handlers, as menu items do when they open.
void UpdateButtons(QToolBar* bar, HWND frame) {
    auto* owner = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame));
    if (!owner || !bar->isVisible())
        return;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->data().isValid())
            continue;
        CCmdUI state(action->data().toUInt());
        state.DoUpdate(owner, TRUE);
        action->setEnabled(state.m_bEnabled);
        // Checkable is switched on at the first check and never off again. It has to precede
        // setChecked, which shows nothing on an action that is not checkable.
        action->setCheckable(state.m_nCheck != 0 || action->isCheckable());
        action->setChecked(state.m_nCheck != 0);
    }
}

} // namespace

BOOL CToolBar::CreateEx(CWnd* parent, DWORD /*controlStyle*/, DWORD style) {
    auto* main =
        parent ? dynamic_cast<QMainWindow*>(window_record::WidgetOf(parent->GetSafeHwnd())) : nullptr;
    if (!main || m_hWnd)
        return FALSE;
    HWND window = MakeHandle(parent);
    auto* bar = new QToolBar(main);
    bar->setObjectName("toolbar");
    main->addToolBar((style & CBRS_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea, bar);
    window_record::Attach(window, bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    auto* bar = dynamic_cast<QToolBar*>(window_record::WidgetOf(m_hWnd));
    const ToolBarResource* resource = ResourceTable::FindToolBar(resourceId);
    if (!bar || !resource)
        return FALSE;
    // A second load replaces the buttons instead of adding to them.
    bar->clear();
    const QSize size(resource->buttonWidth, resource->buttonHeight);
    bar->setIconSize(size);
    const QImage strip = Decode(resource->image), strip2x = Decode(resource->image2x);
    int picture = 0;
    HWND frame = m_hWnd->parent;
    for (UINT id : resource->buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        const QString strings = QString::fromUtf8(ResourceTable::LoadString(id).GetString());
        // For "Open a file\nOpen" the tip is "Open" and the status text "Open a file"; a string
        // without a line break serves as both.
        const QString tip = strings.contains('\n') ? strings.section('\n', 1) : strings;
        QAction* action = bar->addAction(tip.isEmpty() ? QString::number(id) : tip);
        action->setData(QVariant::fromValue(id));
        action->setToolTip(tip);
        action->setStatusTip(strings.section('\n', 0, 0));
        // Only buttons advance the picture index: in button, separator, button, the last one takes
        // picture 1.
        const QIcon icon = ButtonIcon(strip, strip2x, picture++, size);
        if (!icon.isNull())
            action->setIcon(icon);
        // Captures the handle and the id, not this object; the frame may be gone by the time of a
        // click, hence the test.
        QObject::connect(action, &QAction::triggered, [frame, id] {
            if (window_record::IsLive(frame))
                ::SendMessage(frame, WM_COMMAND, id, 0);
        });
    }
    // One timer is enough for repeated loads, because it walks whatever actions the bar holds at
    // that moment. As the bar's child it is deleted with it.
    if (!bar->findChild<QTimer*>("buttonUpdates")) {
        auto* timer = new QTimer(bar);
        timer->setObjectName("buttonUpdates");
        QObject::connect(timer, &QTimer::timeout, bar, [bar, frame] {
            if (!message_pump::Holding())
                UpdateButtons(bar, frame);
        });
        timer->start(kUpdateMs);
    }
    return TRUE;
}

// Separators are actions too, so they are counted.
int CToolBar::GetCount() const {
    auto* bar = dynamic_cast<QToolBar*>(window_record::WidgetOf(m_hWnd));
    return bar ? int(bar->actions().size()) : 0;
}
