/*
 * Keeps text in one std::string and offers it through int lengths and indexes and through plain C
 * pointers. Members such as Trim and MakeUpper work on the object and return a reference so that
 * calls can be chained, while Left, Mid and Tokenize are const and hand back new strings. The
 * pointers from GetString and the LPCTSTR conversion lead into m_text, so they go stale once the
 * text changes or the object is destroyed. A caller of GetBuffer writes first and then calls
 * ReleaseBuffer before it uses the object as a string again.
 */
#pragma once
// The framework's string of UTF-8 chars, with the members the program is written against.

#include "platform/win/WinTypes.h"

#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    // A null pointer gives an empty string, since std::string must not be built from null.
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length);
    // Keeps NUL chars inside the text: a std::string of 'a', NUL, 'b' has length 3 here, but
    // length 1 when its c_str() goes through the pointer constructor.
    CString(const std::string& text) : m_text(text) {}
    explicit CString(char ch, int repeat = 1);

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    // Returns a copy of the char, so an assignment to text[i] does not compile; SetAt changes a
    // char.
    char operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    // The object itself counts as argument 1, so the format is 2 and the checked values start at
    // 3. Pass GetString() for %s, because the conversion to LPCTSTR is not applied to variadic
    // arguments.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void Append(const char* text) { *this += text; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // Returns the next token after `start`, skipping empty fields; at the end returns
    // an empty string and sets `start` to -1.
    CString Tokenize(const char* delimiters, int& start) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);

    // Direct access for C-style writers; ReleaseBuffer ends it and fixes the length.
    char* GetBuffer();
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength);

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
// The char constructor is explicit, so without this overload text + 'x' would turn the text into a
// pointer and add 120 to it.
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
// The mixed overloads are needed because a CString converts to a pointer and a pointer to a
// CString; without them, comparing the two kinds would be ambiguous.
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
