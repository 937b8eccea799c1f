#pragma once
// The program's animation resource 145, played by the busy dialog: 16 frames of 32 x 32
// pixels, 24 bits each, 7 frames per second.

#include "platform/gui/DetachedDialogTemplate.h"

constexpr int IDR_BUSY_ANIMATION = 145;

// A ring of 16 dots with a bright head running round it; the background (the colour of the
// first pixel) shows as transparent.
AnimationClip BusyAnimationClip();
