/*
 * Checks byte by byte whether a string can serve as an XML name or as XML text. IsName tests which
 * characters are allowed and then hands the string to IsText, which alone judges whether the bytes
 * form valid UTF-8.
 */
#include "platform/qsf3/XmlText.h"

#include <cctype>

namespace KTQ::XmlText {

namespace {

bool IsNameStart(unsigned char c) {
    // Bytes from 0x80 up pass here unexamined; the IsText call in IsName rejects broken sequences.
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.';
}

// Length of the UTF-8 sequence that starts with c, 0 when c cannot start one.
int SequenceLength(unsigned char c) {
    if (c < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms of ASCII characters, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool IsName(std::string_view name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name) {
        if (!IsNameChar(static_cast<unsigned char>(c)))
            return false;
    }
    return IsText(name);
}

bool IsText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        const int length = SequenceLength(c);
        if (length == 0 || i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        // Overlong three- and four-byte forms and UTF-16 surrogates are not characters.
        const auto next = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
        // ED A0 would begin a surrogate; F4 90 would lie above U+10FFFF.
        if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) || (c == 0xF0 && next < 0x90) ||
            (c == 0xF4 && next >= 0x90))
            return false;
        i += length;
    }
    return true;
}

} // namespace KTQ::XmlText
