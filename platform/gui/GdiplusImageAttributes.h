#pragma once
// How an image is sampled where drawing reaches past its edges.

#include "platform/gui/GdiplusTypes.h"

namespace Gdiplus {

class ImageAttributes {
public:
    // The border colour and clamping count only for the clamp mode, which drawing here never
    // samples past the edges with; they are accepted and not kept.
    Status SetWrapMode(WrapMode mode, ARGB /*colour*/ = 0xFF000000, BOOL /*clamp*/ = FALSE) {
        if (mode < WrapModeTile || mode > WrapModeClamp)
            return InvalidParameter;
        m_mode = mode;
        return Ok;
    }
    WrapMode GetWrapMode() const { return m_mode; }

private:
    WrapMode m_mode = WrapModeClamp;
};

} // namespace Gdiplus
