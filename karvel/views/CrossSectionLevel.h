#pragma once
// The processing level that a cross-section view shows, as the settings dialog reads and sets
// it. The cross-section view implements it.

#include "karvel/data/ProcessedGridLine.h"

class ICrossSectionLevel {
public:
    virtual ~ICrossSectionLevel() = default;
    virtual CProcessedGridLine::EProcessLevel GetProcessLevel() const = 0;
    // Stores the level and renders the view's image again.
    virtual void SetProcessLevel(CProcessedGridLine::EProcessLevel level) = 0;
};
