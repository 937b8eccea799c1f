#include "platform/gui/CWnd.h"

#include "platform/gui/CDC.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/WinGdi.h"
#include "platform/gui/WindowRecord.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

class BackingStoreWidget : public QWidget {
public:
    BackingStoreWidget(HWND window, QWidget* parent) : QWidget(parent), m_window(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // A parent takes its children's widgets with it; their handles then have none.
    ~BackingStoreWidget() override { m_window->widget = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override {
        Raster& store = *m_window->store;
        const QImage image(store.Bits(), store.Width(), store.Height(), store.Stride(),
                           QImage::Format_ARGB32);
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override {
        // New area shows white until the program draws it.
        m_window->store->Resize(event->size().width(), event->size().height());
        QWidget::resizeEvent(event);
    }

private:
    HWND m_window;
};

CWnd::~CWnd() {
    DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR /*className*/, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT /*id*/) {
    if (m_hWnd)
        return FALSE;
    GuiApplication::Ensure();
    const CRect area(rect);
    auto* window = new HWND__;
    window->wnd = this;
    window->store = std::make_shared<Raster>(area.Width(), area.Height());
    QWidget* parentWidget = parent && parent->m_hWnd ? parent->m_hWnd->widget : nullptr;
    window->widget = new BackingStoreWidget(window, parentWidget);
    window->widget->setGeometry(area.left, area.top, area.Width(), area.Height());
    if (windowName)
        window->widget->setWindowTitle(QString::fromUtf8(windowName));
    m_hWnd = window;
    if (style & WS_VISIBLE)
        window->widget->show();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    delete m_hWnd->widget;
    delete m_hWnd;
    m_hWnd = nullptr;
    return TRUE;
}

CWnd* CWnd::FromHandle(HWND window) {
    return window ? window->wnd : nullptr;
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect)
        return;
    *rect = m_hWnd ? RECT{0, 0, m_hWnd->store->Width(), m_hWnd->store->Height()} : RECT{0, 0, 0, 0};
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    m_hWnd->widget->setGeometry(x, y, width, height);
    // Hidden widgets get their resize event late; the store follows at once.
    m_hWnd->store->Resize(width, height);
    if (repaint)
        m_hWnd->widget->update();
    return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    const BOOL wasVisible = m_hWnd->widget->isVisible();
    m_hWnd->widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_hWnd && m_hWnd->widget && m_hWnd->widget->isVisible();
}

void CWnd::Invalidate(BOOL /*erase*/) {
    if (m_hWnd && m_hWnd->widget)
        m_hWnd->widget->update();
}

void CWnd::UpdateWindow() {
    if (m_hWnd && m_hWnd->widget)
        m_hWnd->widget->repaint();
}

CDC* CWnd::GetDC() {
    if (!m_hWnd)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(::GetDC(m_hWnd));
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc)
        return 0;
    ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return 1;
}
