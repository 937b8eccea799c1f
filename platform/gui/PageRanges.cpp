/*
 * Reads a typed page list in one pass, with a single cursor that the helpers move forward. Parse
 * takes a number, an optional dash with a second number, then a comma or the end. One bad piece
 * fails the whole text, so a partial list never comes out.
 */
#include "platform/gui/PageRanges.h"

#include <cctype>

namespace {

void SkipBlanks(const std::string& text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

std::optional<UINT> Number(const std::string& text, std::size_t& at) {
    SkipBlanks(text, at);
    const std::size_t start = at;
    unsigned long value = 0;
    // The limit on value keeps the sum from overflowing: "12345678" stops at 1234567, and Parse
    // then refuses the text, at the latest for the left-over 8.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 1000000)
        value = value * 10 + unsigned(text[at++] - '0');
    if (at == start)
        return std::nullopt;
    return UINT(value);
}

} // namespace

std::optional<std::vector<PRINTPAGERANGE>> PageRanges::Parse(const std::string& text, UINT minPage,
                                                             UINT maxPage) {
    std::vector<PRINTPAGERANGE> ranges;
    std::size_t at = 0;
    while (true) {
        const auto from = Number(text, at);
        if (!from)
            return std::nullopt;
        UINT to = *from;
        SkipBlanks(text, at);
        if (at < text.size() && text[at] == '-') {
            ++at;
            const auto end = Number(text, at);
            if (!end)
                return std::nullopt;
            to = *end;
        }
        // A single page has to equal to from, so these three tests bound both ends in either form.
        if (*from < minPage || to > maxPage || to < *from)
            return std::nullopt;
        ranges.push_back(PRINTPAGERANGE{*from, to});
        SkipBlanks(text, at);
        if (at == text.size())
            return ranges;
        if (text[at] != ',')
            return std::nullopt;
        // Another number must follow the comma, so "2," is refused.
        ++at;
    }
}
