#pragma once
// The program's icons, drawn by make_icons.py into icons/ and compiled in (32 x 32 pixels, PNG):
// icon 128 the program's own, icon 143 a plan-map slice.

#include "platform/gui/ResourceTable.h"

constexpr UINT IDR_PROGRAM_ICON = 128;
constexpr UINT IDI_SLICE_ICON = 143;

EmbeddedFile ProgramIcon();
EmbeddedFile SliceIcon();
