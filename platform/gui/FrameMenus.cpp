#include "platform/gui/FrameMenus.h"

#include "platform/gui/ActiveViewFocus.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CRecentFileList.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

constexpr const char* kMruProperty = "karvelMru";

QMainWindow* MainWindowOf(CFrameWnd* frame) {
    return frame ? dynamic_cast<QMainWindow*>(window_record::WidgetOf(frame->GetSafeHwnd())) : nullptr;
}

QAction* CommandAction(QWidget* owner, HWND window, const QString& text, UINT id, const QString& prompt) {
    auto* action = new QAction(text, owner);
    action->setData(QVariant::fromValue(id));
    action->setStatusTip(prompt);
    // Posted, as a menu's command arrives after the menu has closed: a command that ends the
    // window (Exit, Close) must not delete the menu while the menu is still handling the click.
    QObject::connect(action, &QAction::triggered, [window, id] {
        if (window_record::IsLive(window))
            ::PostMessage(window, WM_COMMAND, id, 0);
    });
    return action;
}

QString PromptOf(UINT id) {
    const QString prompt = QString::fromUtf8(ResourceTable::LoadString(id).GetString());
    return prompt.section('\n', 0, 0);
}

// The recent files take the place of the list's command, "&1 path" and on; an empty list shows
// the command disabled.
void FillRecentFiles(QMenu* menu, QAction* placeholder, HWND window) {
    for (QAction* action : menu->actions()) {
        if (action->property(kMruProperty).toBool() && action != placeholder)
            delete action;
    }
    CWinApp* app = AfxGetApp();
    CRecentFileList* list = app ? app->m_pRecentFileList : nullptr;
    const int count = list ? list->GetCount() : 0;
    placeholder->setVisible(count == 0);
    placeholder->setEnabled(false);
    for (int i = 0; i < count; ++i) {
        const QString text = QString("&%1 %2").arg(i + 1).arg(QString::fromUtf8((*list)[i].GetString()));
        QAction* action =
            CommandAction(menu, window, text, ID_FILE_MRU_FILE1 + UINT(i), PromptOf(ID_FILE_MRU_FILE1));
        action->setProperty(kMruProperty, true);
        menu->insertAction(placeholder, action);
    }
}

void UpdateMenu(QMenu* menu, CFrameWnd* frame) {
    for (QAction* action : menu->actions()) {
        if (action->menu() || action->isSeparator())
            continue;
        const UINT id = action->data().toUInt();
        if (id == ID_FILE_MRU_FILE1 && action->property(kMruProperty).toBool() && !action->isVisible())
            continue;
        CCmdUI state(id);
        state.DoUpdate(frame, TRUE);
        action->setEnabled(state.m_bEnabled);
        action->setCheckable(state.m_nCheck != 0 || action->isCheckable());
        action->setChecked(state.m_nCheck != 0);
        if (state.m_bTextChanged)
            action->setText(QString::fromUtf8(state.m_strText.GetString()));
    }
}

// A menu opened from the keyboard and left with Escape leaves the keyboard on the menu bar, where
// the view's keys (Page Down, the arrows) do nothing: once no menu is open, they go back to the
// active view. Moving from one menu to the next keeps a menu open, and a command's dialog has
// the keyboard itself.
void ReturnKeysAfterMenu() {
    if (QApplication::activePopupWidget())
        return;
    // Another program took the keyboard (a click outside closed the menu): it keeps it.
    QWidget* focus = QApplication::focusWidget();
    if (!QApplication::activeWindow() || (focus && !qobject_cast<QMenuBar*>(focus)))
        return;
    FocusActiveView();
}

} // namespace

void FrameMenus::Build(CFrameWnd* frame, UINT menuId) {
    QMainWindow* main = MainWindowOf(frame);
    const MenuResource* resource = ResourceTable::FindMenu(menuId);
    if (!main || !resource)
        return;
    HWND window = frame->GetSafeHwnd();
    QMenuBar* bar = main->menuBar();
    bar->clear();
    std::vector<QMenu*> open; // open[d]: the popup that holds depth d + 1
    for (const MenuLine& line : resource->lines) {
        open.resize(std::size_t(line.depth));
        QWidget* owner = line.depth == 0 ? static_cast<QWidget*>(bar) : open.back();
        if (!line.text) {
            if (line.depth > 0)
                open.back()->addSeparator();
            continue;
        }
        const QString text = QString::fromUtf8(line.text);
        if (line.id == 0) {
            QMenu* popup = line.depth == 0 ? bar->addMenu(text) : open.back()->addMenu(text);
            QObject::connect(popup, &QMenu::aboutToShow, [popup, window] {
                auto* owner = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(window));
                if (!owner)
                    return;
                UpdateMenu(popup, owner);
            });
            if (line.depth == 0)
                QObject::connect(popup, &QMenu::aboutToHide, bar, &ReturnKeysAfterMenu, Qt::QueuedConnection);
            open.push_back(popup);
            continue;
        }
        QAction* action = CommandAction(owner, window, text, line.id, PromptOf(line.id));
        if (line.depth == 0) {
            bar->addAction(action);
            continue;
        }
        open.back()->addAction(action);
        if (line.id != ID_FILE_MRU_FILE1)
            continue;
        action->setProperty(kMruProperty, true);
        QMenu* menu = open.back();
        QObject::connect(menu, &QMenu::aboutToShow,
                         [menu, action, window] { FillRecentFiles(menu, action, window); });
        FillRecentFiles(menu, action, window);
    }
}

void FrameMenus::Update(CFrameWnd* frame) {
    QMainWindow* main = MainWindowOf(frame);
    if (!main)
        return;
    for (QAction* action : main->findChildren<QAction*>()) {
        if (action->menu() || action->isSeparator() || !action->data().isValid())
            continue;
        if (action->property(kMruProperty).toBool())
            continue;
        CCmdUI state(action->data().toUInt());
        state.DoUpdate(frame, TRUE);
        action->setEnabled(state.m_bEnabled);
        if (state.m_nCheck != 0)
            action->setCheckable(true);
        action->setChecked(state.m_nCheck != 0);
    }
}

bool FrameMenus::FindItem(CFrameWnd* frame, UINT id, bool* enabled, bool* checked) {
    QMainWindow* main = MainWindowOf(frame);
    if (!main)
        return false;
    for (QAction* action : main->findChildren<QAction*>()) {
        if (action->menu() || !action->data().isValid() || action->data().toUInt() != id)
            continue;
        if (enabled)
            *enabled = action->isEnabled();
        if (checked)
            *checked = action->isChecked();
        return true;
    }
    return false;
}
