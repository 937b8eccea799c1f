#pragma once
// How the plan view draws each kind of line (local lines, GPS traces, raw GPS fixes, whiskers),
// active and inactive.

#include "platform/win/WinTypes.h"

#include <cstdint>

struct SLineStyle {
    int32_t Line_Style = 0;
    COLORREF Line_Color = 0;
    int32_t Line_Weight = 0;
    int32_t MarkerStyle = 0;
    COLORREF MarkerColor = 0;
    int32_t MarkerSize = 0;
};

struct SLineDisplaySettings {
    enum ELineKind { LocalXY, GPS_Trace, Raw_GPS, Whiskers, LineKindCount };
    enum EState { Active, InActive };

    bool Selected[LineKindCount] = {};
    SLineStyle Styles[2 * LineKindCount] = {};

    SLineStyle& Style(ELineKind kind, EState state) { return Styles[2 * kind + state]; }
    const SLineStyle& Style(ELineKind kind, EState state) const { return Styles[2 * kind + state]; }

    // The styles a project starts with before its settings block is read.
    void SetDefaults();
};
