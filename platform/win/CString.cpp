/*
 * Implements the framework's string on a std::string held in m_text, with int lengths and
 * positions. Null text is taken as empty through Safe, positions out of range are mostly clamped
 * or answered with -1, and only GetAt and SetAt throw. Searches and cuts build on a few
 * primitives: Left, Mid, Compare and FormatV. The buffer calls expose m_text for direct writing,
 * after which ReleaseBuffer sets the length again.
 */
#include "platform/win/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// std::string and the C string functions must not be given a null pointer, so incoming text passes
// through here first.
const char* Safe(const char* text) {
    return text ? text : "";
}

// Changes ASCII letters only, independent of the locale; bytes of multi-byte characters stay as
// they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reduces a difference to -1, 0 or 1, so callers can rely on those exact values.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// Copies exactly length characters, zero bytes included, so text must hold that many. A null text
// or a length below 1 gives an empty string.
CString::CString(const char* text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
    m_text = Safe(text);
    return *this;
}

CString& CString::operator=(char ch) {
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text) {
    m_text += Safe(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text += ch;
    return *this;
}

// An index equal to the length throws as well: the terminator cannot be read this way.
char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString index out of range");
    return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString index out of range");
    m_text[static_cast<size_t>(index)] = ch;
}

int CString::Compare(const char* text) const {
    return Sign(std::strcmp(m_text.c_str(), Safe(text)));
}

// The loop cannot run past the end of b, because its terminator differs from any character still
// left in a. The unsigned casts sort bytes above 127 after ASCII. "abc" against "ABD" stops at c
// and d and gives -1.
int CString::CompareNoCase(const char* text) const {
    const char* a = m_text.c_str();
    const char* b = Safe(text);
    for (; *a && Lower(*a) == Lower(*b); ++a, ++b) {
    }
    return Sign(static_cast<unsigned char>(Lower(*a)) - static_cast<unsigned char>(Lower(*b)));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// The tail is formatted in a string of its own, so an argument may point into this string's text.
void CString::AppendFormat(const char* format, ...) {
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

// Formats twice, first to measure and then to write. The first pass uses up its argument list,
// hence the copy. A formatting error and an empty result both leave the string empty.
void CString::FormatV(const char* format, va_list args) {
    va_list probe;
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, Safe(format), probe);
    va_end(probe);
    if (needed <= 0) {
        m_text.clear();
        return;
    }
    // The extra character is room for the terminator and is cut off afterwards: 42 with %d needs
    // 2, is written into 3 and ends as length 2.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), Safe(format), args);
    out.resize(static_cast<size_t>(needed));
    // Replaced only now, so arguments pointing into the old text were still valid while
    // formatting.
    m_text = std::move(out);
}

// A negative count gives an empty string, one beyond the length the whole text.
CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// The start is clamped first, since the room left for count depends on it: Mid(3, 10) on "abcde"
// gives "de".
CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* charSet) const {
    return Left(static_cast<int>(std::strspn(m_text.c_str(), Safe(charSet))));
}

CString CString::SpanExcluding(const char* charSet) const {
    return Left(static_cast<int>(std::strcspn(m_text.c_str(), Safe(charSet))));
}

// A start equal to the length finds nothing here; the substring search accepts it, because an
// empty substring matches at the very end.
int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    const size_t at = m_text.find(Safe(sub), static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* charSet) const {
    const size_t at = m_text.find_first_of(Safe(charSet));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& c : m_text) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

// Builds the result in one pass from left to right and does not search inserted text again, so
// replacing "a" with "aa" ends. "aa" to "a" in "aaaa" gives "aa" and returns 2.
int CString::Replace(const char* oldText, const char* newText) {
    const std::string from = Safe(oldText);
    const std::string to = Safe(newText);
    // An empty search text would match at every position without moving on.
    if (from.empty())
        return 0;
    int count = 0;
    std::string out;
    size_t pos = 0;
    for (size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, pos)) {
        out.append(m_text, pos, at - pos);
        out += to;
        pos = at + from.size();
        ++count;
    }
    // The rest after the last match, or the whole text when there was none.
    out.append(m_text, pos, std::string::npos);
    m_text = std::move(out);
    return count;
}

int CString::Remove(char ch) {
    const size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

// Positions outside the text are clamped to its ends. The result is the new length.
int CString::Insert(int index, char ch) {
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), Safe(text));
    return GetLength();
}

// A count reaching past the end removes up to the end; a position outside the text changes
// nothing. Returns the length either way.
int CString::Delete(int index, int count) {
    if (index < 0 || count <= 0 || index >= GetLength())
        return GetLength();
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

// Call with start at 0 and repeat until start is -1. Runs of delimiters count as one: "a,,b" with
// "," gives "a" and start 2, then "b" and start 5, then an empty string and -1. Test start rather
// than the token to see the end.
CString CString::Tokenize(const char* delimiters, int& start) const {
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    // Without delimiters the rest is one token, and the next call reports the end.
    if (!delimiters || !*delimiters) {
        CString rest = Mid(start);
        start = GetLength();
        return rest;
    }
    const char* place = m_text.c_str() + start;
    const int including = static_cast<int>(std::strspn(place, delimiters));
    // Only delimiters are left, so there is no further token.
    if (start + including >= GetLength()) {
        start = -1;
        return CString();
    }
    const int from = start + including;
    const int length = static_cast<int>(std::strcspn(m_text.c_str() + from, delimiters));
    // Steps over the delimiter that ended the token. After the last token this lies beyond the
    // length, which the first test of the next call catches.
    start = from + length + 1;
    return Mid(from, length);
}

CString& CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), Upper);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), Lower);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

// Cutting the right end first leaves fewer characters to shift when the left end is erased.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(char target) {
    return TrimRight(target).TrimLeft(target);
}
CString& CString::Trim(const char* targets) {
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

// A zero character makes an empty set, so nothing is trimmed.
CString& CString::TrimLeft(char target) {
    const char set[2] = {target, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* targets) {
    const size_t first = m_text.find_first_not_of(Safe(targets));
    // When every character is a target, first is npos and the erase empties the string.
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace);
    // base() of the reverse iterator is the place just after the last character kept; for text
    // that is all spaces it is the beginning.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(char target) {
    const char set[2] = {target, '\0'};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* targets) {
    const size_t last = m_text.find_last_not_of(Safe(targets));
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

char* CString::GetBuffer() {
    return m_text.data();
}

// Grows the text with zero bytes and never shortens it. The padding counts in GetLength until
// ReleaseBuffer is called, and the pointer holds only until the string is next changed.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength), '\0');
    return m_text.data();
}

char* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_text.data();
}

// A negative length measures up to the first zero byte: after GetBuffer(100) and writing "abc"
// with its terminator, the length becomes 3. Other values can only shorten the text, never extend
// it.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

void CString::ReleaseBufferSetLength(int newLength) {
    ReleaseBuffer(newLength);
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.Str() + b.Str());
}
CString operator+(const CString& a, const char* b) {
    return CString(a.Str() + Safe(b));
}
CString operator+(const char* a, const CString& b) {
    return CString(Safe(a) + b.Str());
}
CString operator+(const CString& a, char b) {
    return CString(a.Str() + b);
}
CString operator+(char a, const CString& b) {
    return CString(a + b.Str());
}

// Compares full contents, including anything after a zero byte, whereas the comparisons with a
// plain pointer and the orderings below go through Compare and stop at the first one.
bool operator==(const CString& a, const CString& b) {
    return a.Str() == b.Str();
}
// A null pointer equals an empty string, since Compare reads it as one.
bool operator==(const CString& a, const char* b) {
    return a.Compare(b) == 0;
}
bool operator==(const char* a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const char* b) {
    return !(a == b);
}
bool operator!=(const char* a, const CString& b) {
    return !(a == b);
}
// Byte order, not alphabetical order: "Z" comes before "a".
bool operator<(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, const char* b) {
    return a.Compare(b) < 0;
}
bool operator>(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}
bool operator<=(const CString& a, const CString& b) {
    return a.Compare(b) <= 0;
}
bool operator>=(const CString& a, const CString& b) {
    return a.Compare(b) >= 0;
}
