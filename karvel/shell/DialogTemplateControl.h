#pragma once

#include "platform/gui/CWnd.h"
#include "platform/gui/DetachedDialogTemplate.h"

#include <cstdint>

namespace DialogTemplate {

// Every control but the radio buttons after the first of their group starts a group, so that
// a radio group ends where its buttons end.
inline DetachedControl Control(int id, DetachedControl::Kind kind, int x, int y, int width, int height,
                               const char* text, std::uint32_t style = 0) {
    if (kind != DetachedControl::Kind::RadioButton)
        style |= WS_GROUP;
    return {id, kind, x, y, width, height, text, true, true, style};
}

} // namespace DialogTemplate
