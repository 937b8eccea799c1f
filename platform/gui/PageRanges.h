#pragma once
// Page ranges as typed in a print dialog: "2-3, 5" is pages 2 to 3 and page 5, in that order.

#include "platform/gui/WinPrint.h"

#include <optional>
#include <string>
#include <vector>

class PageRanges {
public:
    // Nothing when the text is not a list of pages and ranges within min..max (an empty text
    // is refused too); a range written backwards is refused.
    static std::optional<std::vector<PRINTPAGERANGE>> Parse(const std::string& text, UINT minPage,
                                                            UINT maxPage);
};
