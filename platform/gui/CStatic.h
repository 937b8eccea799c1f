#pragma once
// A static control: text, a frame the program paints, or an icon.

#include "platform/gui/CWnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};
