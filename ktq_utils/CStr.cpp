/*
 * Implements a string that stores bytes and produces a wide copy on request, with formatting,
 * searching, splitting, trimming and comparing around it. The variadic functions share one
 * formatter, and number checks go to the helpers of the numeric text header. Two splitters exist
 * with different ends: the member one throws when called past the end, the static one returns
 * false. Some results point into storage that a later call overwrites, namely the wide conversion
 * and StrToken.
 */
#include "ktq_utils/CStr.h"

#include "ktq_utils/NumericText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace KTQ {

namespace {

int Upper(char c) {
    // toupper is undefined for negative values other than EOF, so bytes from 0x80 up have to pass
    // as unsigned char.
    return std::toupper(static_cast<unsigned char>(c));
}

// UTF-8 to wide characters; a byte that starts no valid sequence stands for itself.
std::wstring Widen(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            wide.push_back(static_cast<wchar_t>(lead));
            // Only the one byte is skipped, so the bytes after a broken start are examined afresh.
            ++i;
            continue;
        }
        wide.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    return wide;
}

} // namespace

CStr::CStr(const wchar_t* text) {
    if (!text)
        return;
    // Only the low byte of each wide character is kept, with no encoding to UTF-8. A null pointer
    // leaves the text empty.
    for (const wchar_t* c = text; *c; ++c)
        m_text.push_back(static_cast<char>(*c & 0xFF));
}

CStr::operator const wchar_t*() const {
    // The returned pointer belongs to m_wide: it ends with this object, and the next conversion of
    // it may invalidate it.
    m_wide = Widen(m_text);
    return m_wide.c_str();
}

CStr CStr::Right(size_t count) const {
    // Checked first because the subtraction below would wrap around for a count above the length;
    // a count equal to it returns the whole text.
    if (count > m_text.size())
        throw std::out_of_range("CStr::Right: count exceeds the length");
    return CStr(m_text.substr(m_text.size() - count));
}

void CStr::ToUpper() {
    for (char& c : m_text)
        c = static_cast<char>(Upper(c));
}

void CStr::ToLower() {
    for (char& c : m_text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string CStr::vFormat(const char* format, va_list args) {
    std::vector<char> buffer(std::max<size_t>(512, 8 * std::strlen(format)));
    for (;;) {
        va_list copy;
        // vsnprintf uses up the argument list it is given, so each round needs a fresh copy.
        va_copy(copy, args);
        const int written = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        // A text the formatter cannot produce at all (an encoding error) yields nothing.
        if (written < 0)
            return std::string();
        // The count excludes the closing zero, so a count equal to the buffer size already means a
        // cut text. Starting from 512, a result of 1500 characters takes three rounds: 512, 1024,
        // 2048.
        if (static_cast<size_t>(written) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(written));
        buffer.assign(buffer.size() * 2, '\0');
    }
}

void CStr::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The new text is complete before the old one is replaced, so the arguments may point into
    // this string itself.
    m_text = vFormat(format, args);
    va_end(args);
}

void CStr::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    m_text += vFormat(format, args);
    va_end(args);
}

void CStr::Format(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    out = vFormat(format, args);
    va_end(args);
}

int CStr::Substitute(const std::string& search, const std::string& replacement) {
    // An empty search text is found at each position, so the loop would not end.
    if (search.empty())
        return 0;
    int count = 0;
    size_t pos = m_text.find(search);
    while (pos != std::string::npos) {
        m_text.replace(pos, search.size(), replacement);
        ++count;
        // Going on behind the inserted text ends even when it holds the searched text.
        pos = m_text.find(search, pos + replacement.size());
    }
    return count;
}

// From pos up to the first delimiter (pos moves past it). The last field of a text without a
// closing delimiter moves pos to length + 1, so the next call throws std::out_of_range; at pos ==
// length the result is empty and pos stays.
CStr CStr::Token(const std::string& delimiters, int& pos) const {
    if (pos < 0)
        throw std::out_of_range("CStr::Token: negative position");
    // substr does the upper check: it throws for a pos beyond the length. Reading "a,b" by commas
    // moves pos from 0 to 2 and then to 4, and a third call throws.
    const std::string rest = m_text.substr(static_cast<size_t>(pos));
    const size_t found = rest.find_first_of(delimiters);
    if (found != std::string::npos) {
        pos += static_cast<int>(found) + 1;
        return CStr(rest.substr(0, found));
    }
    if (static_cast<size_t>(pos) < m_text.size())
        pos = static_cast<int>(m_text.size()) + 1;
    return CStr(rest);
}

bool CStr::IsNumeric(bool allowMinus, bool allowPoint) const {
    return !NonNummericContent(m_text.c_str(), allowMinus, allowPoint);
}

bool CStr::Real(bool allowMinus, bool trim, double* out) const {
    return IsNotRealNumber(m_text.c_str(), allowMinus, trim, out) == 0;
}

bool CStr::Whole(bool allowMinus, bool trim, int* out) const {
    return IsNotWholeNumber(m_text.c_str(), allowMinus, trim, out) == 0;
}

std::string CStr::Trim(const std::string& text, const char* set) {
    // A text made up only of characters from the set is already empty after the first step, which
    // the second accepts.
    return TrimLeft(TrimRight(text, set), set);
}

std::string CStr::TrimLeft(const std::string& text, const char* set) {
    // A null set is replaced before the search, which must not be given a null pointer.
    const size_t first = text.find_first_not_of(set ? set : "");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string CStr::TrimRight(const std::string& text, const char* set) {
    const size_t last = text.find_last_not_of(set ? set : "");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

int CStr::CompareNoCase(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && Upper(a[i]) == Upper(b[i]))
        ++i;
    const bool aEnded = i == a.size();
    const bool bEnded = i == b.size();
    if (aEnded && bEnded)
        return 0;
    // A text that is the beginning of the other sorts first: "ab" against "ABC" gives -1.
    if (aEnded)
        return -1;
    if (bEnded)
        return 1;
    return Upper(a[i]) - Upper(b[i]);
}

char* CStr::MallocCharArray(const std::string& text) {
    // The copy comes from malloc, so the caller must release it with free; it ends at the first
    // zero byte of the text.
    return strdup(text.c_str());
}

bool CStr::Token(std::string& out, int& pos, const char* text, char delimiter) {
    // A pos equal to the length is still accepted, so a closing delimiter yields one last empty
    // field: "a;" gives "a", then an empty field at pos 2, then false.
    if (!text || pos < 0 || static_cast<size_t>(pos) > std::strlen(text))
        return false;
    const char* start = text + pos;
    const char* end = std::strchr(start, delimiter);
    if (*start == '\0' || *start == delimiter) {
        out.clear();
        ++pos;
        return true;
    }
    if (!end) {
        out = start;
        // One past the length is the mark for the end, which makes the next call return false.
        pos = static_cast<int>(std::strlen(text)) + 1;
        return true;
    }
    out.assign(start, end);
    pos = static_cast<int>(end - text) + 1;
    return true;
}

const char* CStr::StrToken(const char* text, char delimiter, int& pos) {
    // One string serves all callers, so the result must be copied before the next call, and
    // threads must not call this at the same time.
    static std::string token;
    Token(token, pos, text, delimiter);
    return token.c_str();
}

} // namespace KTQ
