#include "platform/gui/CToolBar.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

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
    bar->clear();
    bar->setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    HWND frame = m_hWnd->parent;
    for (UINT id : resource->buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        const QString strings = QString::fromUtf8(ResourceTable::LoadString(id).GetString());
        const QString tip = strings.contains('\n') ? strings.section('\n', 1) : strings;
        QAction* action = bar->addAction(tip.isEmpty() ? QString::number(id) : tip);
        action->setData(QVariant::fromValue(id));
        action->setToolTip(tip);
        action->setStatusTip(strings.section('\n', 0, 0));
        QObject::connect(action, &QAction::triggered, [frame, id] {
            if (window_record::IsLive(frame))
                ::SendMessage(frame, WM_COMMAND, id, 0);
        });
    }
    return TRUE;
}

int CToolBar::GetCount() const {
    auto* bar = dynamic_cast<QToolBar*>(window_record::WidgetOf(m_hWnd));
    return bar ? int(bar->actions().size()) : 0;
}
