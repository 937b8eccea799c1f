#pragma once
// A document's whole settings record: the processing parameters followed by the view settings.
// Both parts are bases, so a holder of the record reads either part's fields directly and hands
// out either part by address.

#include "karvel/settings/ProcessParams.h"
#include "karvel/settings/ViewSettings.h"

struct SKVLSettings : SProcessParams, SViewSettings {
    SKVLSettings() = default;
    SKVLSettings(const SKVLSettings&) = default;
    SKVLSettings& operator=(const SKVLSettings&) = default;

    void Clear() {
        SProcessParams::Clear();
        SViewSettings::Clear();
    }
};
