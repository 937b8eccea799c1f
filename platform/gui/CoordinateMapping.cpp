/*
 * Converts points and sizes between logical and device units with 64-bit intermediate products.
 * The mode governs the extents: MM_TEXT holds them at 1, while in MM_ISOTROPIC each accepted
 * extent runs FixIsotropic, which may shrink one viewport axis. The mode must therefore be set
 * before the extents, and the order of the extents matters, since each fit starts from the
 * viewport the last one left.
 */
#include "platform/gui/CoordinateMapping.h"

#include <cstdint>
#include <cstdlib>

namespace {

// num / den rounded to the nearest integer, halves upward (floor(x + 0.5)).
LONG RoundDiv(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // floor(num / den + 1/2) as one fraction: 7 / 2 becomes 16 / 4 = 4, and -7 / 2 becomes -12 / 4
    // = -3.
    const std::int64_t twice = 2 * num + den;
    const std::int64_t d = 2 * den;
    std::int64_t q = twice / d;
    // Division truncates toward zero, so an inexact negative quotient goes one lower: -5 / 3
    // becomes -7 / 6, which is -1 and then -2.
    if (twice % d != 0 && twice < 0)
        --q;
    return static_cast<LONG>(q);
}

LONG Scale(LONG value, LONG to, LONG from) {
    return RoundDiv(std::int64_t(value) * to, from);
}

} // namespace

int CoordinateMapping::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC)
        return 0;
    const int previous = m_mode;
    m_mode = mode;
    // Only the extents are reset; the origins survive a change of mode.
    if (mode == MM_TEXT) {
        m_windowExt = CSize(1, 1);
        m_viewportExt = CSize(1, 1);
    }
    return previous;
}

CPoint CoordinateMapping::SetWindowOrg(POINT p) {
    const CPoint previous = m_windowOrg;
    m_windowOrg = p;
    return previous;
}

CPoint CoordinateMapping::SetViewportOrg(POINT p) {
    const CPoint previous = m_viewportOrg;
    m_viewportOrg = p;
    return previous;
}

CSize CoordinateMapping::SetWindowExt(SIZE s) {
    const CSize previous = m_windowExt;
    if (m_mode == MM_TEXT || s.cx == 0 || s.cy == 0)
        return previous;
    m_windowExt = s;
    FixIsotropic();
    return previous;
}

CSize CoordinateMapping::SetViewportExt(SIZE s) {
    const CSize previous = m_viewportExt;
    if (m_mode == MM_TEXT || s.cx == 0 || s.cy == 0)
        return previous;
    m_viewportExt = s;
    FixIsotropic();
    return previous;
}

// Both axes take the smaller of the two scales |viewport / window|; signs stay.
void CoordinateMapping::FixIsotropic() {
    const std::int64_t wx = std::llabs(m_windowExt.cx), wy = std::llabs(m_windowExt.cy);
    const std::int64_t vx = std::llabs(m_viewportExt.cx), vy = std::llabs(m_viewportExt.cy);
    const std::int64_t xScale = vx * wy; // |vx / wx| compared with |vy / wy| without division
    const std::int64_t yScale = vy * wx;
    // Window 100 x 100 and viewport 200 x 50 compare as 20000 and 5000, so the viewport's width
    // shrinks to 50 * 100 / 100 = 50.
    if (xScale > yScale) {
        LONG adjusted = RoundDiv(vy * wx, wy);
        // A zero extent would become a divisor in ToLogical.
        if (adjusted == 0)
            adjusted = 1;
        m_viewportExt.cx = m_viewportExt.cx < 0 ? -adjusted : adjusted;
    } else if (yScale > xScale) {
        LONG adjusted = RoundDiv(vx * wy, wx);
        if (adjusted == 0)
            adjusted = 1;
        m_viewportExt.cy = m_viewportExt.cy < 0 ? -adjusted : adjusted;
    }
}

POINT CoordinateMapping::ToDevice(POINT logical) const {
    return POINT{Scale(logical.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x,
                 Scale(logical.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y};
}

POINT CoordinateMapping::ToLogical(POINT device) const {
    return POINT{Scale(device.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x,
                 Scale(device.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y};
}

SIZE CoordinateMapping::SizeToDevice(SIZE logical) const {
    return SIZE{Scale(logical.cx, m_viewportExt.cx, m_windowExt.cx),
                Scale(logical.cy, m_viewportExt.cy, m_windowExt.cy)};
}

SIZE CoordinateMapping::SizeToLogical(SIZE device) const {
    return SIZE{Scale(device.cx, m_windowExt.cx, m_viewportExt.cx),
                Scale(device.cy, m_windowExt.cy, m_viewportExt.cy)};
}
