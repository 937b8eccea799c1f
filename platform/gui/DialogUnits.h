#pragma once
// Dialog units from a dialog's font: a quarter of the average character width across, an eighth
// of the character height down, rounded as the platform rounds them, so that a dialog laid out
// in units has the pixel size it has there. Internal to platform/gui.

#include <string>

class QFont;

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // The face (mapped to an installed family) at `points`, sized in whole pixels at 96 dpi.
    static QFont Font(const std::string& face, int points);

    int X(int units) const { return (units * m_baseX + 2) / 4; }
    int Y(int units) const { return (units * m_baseY + 4) / 8; }
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX = 6;
    int m_baseY = 13;
};
