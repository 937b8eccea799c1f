/*
 * Prepares text for KML output and writes formatted text with CR LF line ends. KmlText first
 * settles the encoding of the whole string through IsUtf8 and FromLatin1, then escapes it byte by
 * byte. KmlPrintf does no escaping, so program text has to go through KmlText before it is passed
 * as an argument.
 */
#include "karvel/GPSINFO/KmlText.h"

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace {

// Windows Latin-1 bytes 0x80 to 0x9F; the five unassigned ones become the replacement character.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The length of the UTF-8 sequence starting at text[at], 0 when none is there.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong
    // two-byte form.
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<uint8_t>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    const auto second = length > 1 ? static_cast<uint8_t>(text[at + 1]) : 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// One bad sequence rejects the whole text, so a string is never converted in part. An empty text
// counts as UTF-8.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Three bytes are enough here: FromLatin1 passes nothing above 0xFFFD. Byte 0x80 maps to 0x20AC
// and is stored as E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string FromLatin1(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<uint8_t>(ch);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte));
    }
    return out;
}

} // namespace

std::string KmlText(std::string_view text) {
    const std::string utf8 = IsUtf8(text) ? std::string(text) : FromLatin1(text);
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // The cast matters where char is signed: bytes of multi-byte sequences would otherwise
            // compare as negative and be dropped.
            if (static_cast<uint8_t>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r')
                out += ch;
        }
    }
    return out;
}

int KmlPrintf(FILE* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf, which only measures, uses up args, so the second pass needs its own
    // copy. Both lists must be ended on each way out.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return length;
    }
    // One more than the length, for the terminating NUL that vsnprintf writes; the loop below
    // leaves it out.
    std::vector<char> text(size_t(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    std::string out;
    out.reserve(size_t(length) + 16);
    for (int i = 0; i < length; ++i) {
        if (text[size_t(i)] == '\n')
            out += '\r';
        out += text[size_t(i)];
    }
    return std::fwrite(out.data(), 1, out.size(), file) == out.size() ? length : -1;
}
