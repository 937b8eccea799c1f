/*
 * Rewrites the unit in a label whichever unit it shows now, so a result can be passed in again
 * after the next change.
 */
#include "karvel/shell/DataProcessingLabels.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string CDataProcessingLabels::WithUnits(std::string text, KTQ::EUnitType displayUnit, bool slicingLabel,
                                             bool sliceByTime) {
    const bool metric = displayUnit == KTQ::eMeter;
    const std::string length = metric ? "(m" : "(ft";
    ReplaceAll(text, metric ? "(ft" : "(m", length);
    if (!slicingLabel)
        return text;
    // In metric by time, "(ft)" has already become "(m)" above and now turns into "(ns)".
    if (sliceByTime)
        ReplaceAll(text, length, "(ns");
    else
        ReplaceAll(text, "(ns", length);
    return text;
}
