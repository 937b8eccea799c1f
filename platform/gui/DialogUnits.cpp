#include "platform/gui/DialogUnits.h"

#include "platform/gui/CFont.h"

#include <QFont>
#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QFont DialogUnits::Font(const std::string& face, int points) {
    QFont font(QString::fromUtf8(CFont::InstalledFamily(face.empty() ? "MS Shell Dlg" : face.c_str())));
    // The platform sizes a point font in whole pixels: 8 points are 11 pixels at 96 dpi.
    font.setPixelSize((points * 96 + 36) / 72);
    return font;
}
