#pragma once
#include "ktq_utils/ktq_utils_export.h"

#include <concepts>
#include <cstdarg>
#include <string>

namespace KTQ {

// The libraries' string class: one narrow string with tokenising, trimming and formatting.
class KTQ_UTILS_EXPORT CStr {
public:
    CStr() = default;
    CStr(const std::string& text) : m_text(text) {}
    CStr(const char* text) : m_text(text ? text : "") {}
    // Each wide character keeps its low byte.
    CStr(const wchar_t* text);
    // Any narrow string class of the platform layer that hands out its characters.
    template <class ATLString>
    requires requires(const ATLString& s) {
        { s.GetString() } -> std::convertible_to<const char*>;
    }
    CStr(ATLString text) : CStr(static_cast<const char*>(text.GetString())) {}
    CStr(const CStr&) = default;
    CStr& operator=(const CStr&) = default;

    operator const char*() const { return m_text.c_str(); }
    operator const void*() const { return m_text.c_str(); }
    // The text decoded as UTF-8 (the narrow encoding of this system); valid until the text changes.
    operator const wchar_t*() const;

    CStr Left(size_t count) const { return CStr(m_text.substr(0, count)); }
    // A count above the length throws std::out_of_range.
    CStr Right(size_t count) const;
    void ToUpper();
    void ToLower();

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int CompareNoCase(const std::string& other) const { return CompareNoCase(m_text, other); }
    // Replaces every occurrence; the search goes on behind each inserted text.
    int Substitute(const std::string& search, const std::string& replacement);
    // The next field up to any character of the delimiter set; see the source for the pos rules.
    CStr Token(const std::string& delimiters, int& pos) const;
    CStr Tokenize(const std::string& delimiters, int& pos) const { return Token(delimiters, pos); }

    bool IsNumeric(bool allowMinus, bool allowPoint) const;
    bool Real(bool allowMinus, bool trim, double* out) const;
    bool Whole(bool allowMinus, bool trim, int* out) const;

    static std::string Trim(const std::string& text, const char* set);
    static std::string TrimLeft(const std::string& text, const char* set);
    static std::string TrimRight(const std::string& text, const char* set);
    static int CompareNoCase(const std::string& a, const std::string& b);
    static void Format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Released by the caller with free().
    static char* MallocCharArray(const std::string& text);
    // One field up to the delimiter; false once pos is past the end of the text.
    static bool Token(std::string& out, int& pos, const char* text, char delimiter);
    static bool Tokenize(std::string& out, int& pos, const char* text, char delimiter) {
        return Token(out, pos, text, delimiter);
    }
    // The static Token into one shared string: for one thread at a time.
    static const char* StrToken(const char* text, char delimiter, int& pos);

protected:
    static std::string vFormat(const char* format, va_list args);

private:
    std::string m_text;
    mutable std::wstring m_wide;
};

} // namespace KTQ
