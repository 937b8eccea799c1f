#pragma once
// An animation control playing one of the program's animation clips.

#include "platform/gui/CWnd.h"

class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    // Loads the clip; with ACS_AUTOPLAY it starts playing at once, repeating.
    BOOL Open(UINT clipId);
    // repeat -1: without end.
    BOOL Play(UINT from, UINT to, UINT repeat);
    BOOL Stop();
    BOOL IsPlaying() const;
    // The frame shown, counted from 0; -1 with no clip.
    int CurrentFrame() const;
};
