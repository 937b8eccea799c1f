#pragma once
// Stand-ins the view tests share: keys held down (common/HeldKeys.h) and an update handler's
// record of what it set.

#include "common/HeldKeys.h"

#include "platform/gui/CCmdUI.h"

class RecordedUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = true;
    int checked = 0;
};
