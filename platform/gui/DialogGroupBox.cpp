#include "platform/gui/DialogGroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// The title starts this far from the frame's left line and keeps this gap at both ends.
constexpr int kTitleIndent = 6;
constexpr int kTitleGap = 2;

} // namespace

DialogGroupBox::DialogGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void DialogGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    // An etched line: shadow, with the light edge one pixel inside it.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int width = metrics.size(Qt::TextShowMnemonic, title()).width();
    const QRect text(kTitleIndent + kTitleGap, 0, width, metrics.height());
    painter.fillRect(text.adjusted(-kTitleGap, 0, kTitleGap, 0), palette().color(QPalette::Window));
    style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
