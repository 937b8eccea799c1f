#pragma once
// A view's picture being rendered. Making the picture may make processing levels, and a level
// that fails asks for a message box: the box waits until the drawing is done (DrawingScope), and
// the view's flag tells a render asked for inside this one (from a paint) to leave the bitmaps
// in use alone.

#include "platform/gui/DrawingScope.h"

class CRenderScope {
public:
    explicit CRenderScope(bool& rendering) : m_rendering(rendering) { m_rendering = true; }
    ~CRenderScope() { m_rendering = false; }
    CRenderScope(const CRenderScope&) = delete;
    CRenderScope& operator=(const CRenderScope&) = delete;

private:
    bool& m_rendering;
    DrawingScope m_drawing;
};
