/*
 * Fills the record in layers: a common style for every kind and state first, then changes for
 * particular pairs, so the loop over all styles has to run before them.
 */
#include "karvel/settings/LineDisplaySettings.h"

#include <initializer_list>

void SLineDisplaySettings::SetDefaults() {
    for (int kind = 0; kind < LineKindCount; ++kind)
        Selected[kind] = kind != GPS_Trace;
    for (SLineStyle& style : Styles)
        style = SLineStyle{0, RGB(0, 128, 128), 0, 3, RGB(0, 128, 128), 7};

    SLineStyle& localActive = Style(LocalXY, Active);
    localActive.Line_Color = localActive.MarkerColor = RGB(255, 0, 0);
    localActive.Line_Weight = 2;
    localActive.MarkerSize = 5;

    // Only the fields named here change: the inactive local line keeps the common weight 0, while
    // the active one has 2.
    SLineStyle& localInactive = Style(LocalXY, InActive);
    localInactive.Line_Color = localInactive.MarkerColor = RGB(0, 0, 0);
    localInactive.MarkerSize = 5;

    for (EState state : {Active, InActive}) {
        SLineStyle& trace = Style(GPS_Trace, state);
        trace.Line_Style = 5;
        trace.Line_Color = trace.MarkerColor = RGB(64, 0, 128);
    }

    SLineStyle& rawActive = Style(Raw_GPS, Active);
    rawActive.Line_Weight = 2;
    rawActive.MarkerStyle = 1;
    rawActive.MarkerSize = 6;

    // Both states keep the common teal colour, so the line style alone, 2 against 5, tells them
    // apart.
    Style(Whiskers, Active).Line_Style = 2;
    Style(Whiskers, InActive).Line_Style = 5;
}
