/*
 * Keeps the panes' data in m_panes and mirrors it onto a QStatusBar: a setter changes the record,
 * then ShowPane pushes that one pane to the widget. Pane 0 is the bar's own message, while the
 * others are labels found by object name. Create has to come first, because SetIndicators fails
 * without a bar, and until SetIndicators has run there are no panes to set. The getters read the
 * record, not the widget.
 */
#include "platform/gui/CStatusBar.h"

#include "platform/gui/CDC.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

QStatusBar* BarOf(HWND window) {
    return dynamic_cast<QStatusBar*>(window_record::WidgetOf(window));
}

QLabel* LabelOf(QStatusBar* bar, int index) {
    return bar ? bar->findChild<QLabel*>(QString("pane%1").arg(index)) : nullptr;
}

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* main =
        parent ? dynamic_cast<QMainWindow*>(window_record::WidgetOf(parent->GetSafeHwnd())) : nullptr;
    // Only a QMainWindow can take the bar, and a second Create on the same object is refused.
    if (!main || m_hWnd)
        return FALSE;
    m_nID = id;
    HWND window = MakeHandle(parent);
    auto* bar = new QStatusBar(main);
    main->setStatusBar(bar);
    window_record::Attach(window, bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    QStatusBar* bar = BarOf(m_hWnd);
    if (!bar || (!ids && count > 0))
        return FALSE;
    m_panes.clear();
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < count; ++i) {
        const CString text = ids[i] == ID_SEPARATOR ? ResourceTable::LoadString(AFX_IDS_IDLEMESSAGE)
                                                    : ResourceTable::LoadString(ids[i]);
        // A pane starts as wide as its first string in the bar's font. Later texts do not widen
        // it; only SetPaneInfo changes the width.
        const int width = metrics.horizontalAdvance(QString::fromUtf8(text.GetString()));
        m_panes.push_back(Pane{ids[i], i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL, width, text});
        if (i > 0) {
            auto* label = new QLabel(bar);
            // LabelOf searches for this name, so both places must build it the same way.
            label->setObjectName(QString("pane%1").arg(i));
            bar->addPermanentWidget(label);
        }
        // Comes after the record and the label exist, since ShowPane reads the one and fills the
        // other.
        ShowPane(i);
    }
    return TRUE;
}

void CStatusBar::ShowPane(int index) {
    QStatusBar* bar = BarOf(m_hWnd);
    if (!bar || index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[std::size_t(index)];
    const QString text = QString::fromUtf8(pane.text.GetString());
    if (index == 0) {
        bar->showMessage(text);
        return;
    }
    QLabel* label = LabelOf(bar, index);
    if (!label)
        return;
    label->setText(text);
    // A bordered pane gets 8 pixels on top of its width: 50 becomes 58, but stays 50 with
    // SBPS_NOBORDERS.
    label->setFixedWidth(pane.width + ((pane.style & SBPS_NOBORDERS) ? 0 : 8));
    label->setFrameShape((pane.style & SBPS_NOBORDERS) ? QFrame::NoFrame : QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setEnabled(!(pane.style & SBPS_DISABLED));
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL /*update*/) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    // Null text empties the pane.
    m_panes[std::size_t(index)].text = text ? text : "";
    ShowPane(index);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[std::size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    ShowPane(index);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    // A bad index leaves the caller's variables untouched, so they need values beforehand.
    if (index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[std::size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

// Gives the lowest index when several panes share the id, and -1 when none has it.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}
