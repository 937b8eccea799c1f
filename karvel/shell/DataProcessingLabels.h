#pragma once
// The unit in the data-processing dialog's labels: "(m" in metric, "(ft" otherwise, and "(ns"
// on the thickness and depth-limit labels while slicing by time.

#include "karvel/shell/DataProcessingDlgIds.h"

#include "ktq_utils/UnitType.h"

#include <string>

class CDataProcessingLabels {
public:
    // The labels that carry a unit, in the order they are rewritten.
    static constexpr int kUnitLabels[] = {IDC_DATALIMIT_GROUP, IDC_LOCAL_BACKGROUND, IDC_RESOLUTION_GROUP,
                                          IDC_THICKNESS_LABEL, IDC_MAXDEPTH_LABEL,   IDC_INTLIMIT_LABEL,
                                          IDC_VELOCITY_LABEL};
    // The two of them that follow the slicing mode.
    static constexpr int kSlicingLabels[] = {IDC_THICKNESS_LABEL, IDC_MAXDEPTH_LABEL};

    static std::string WithUnits(std::string text, KTQ::EUnitType displayUnit, bool slicingLabel,
                                 bool sliceByTime);
};
