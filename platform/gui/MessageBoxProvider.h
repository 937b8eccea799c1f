#pragma once
// Whatever shows the program's message boxes: the toolkit's dialogs, or a test's script.

#include "platform/win/WinTypes.h"

// Buttons (type & 0x0F) and icons (type & 0xF0).
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_TYPEMASK = 0x0F;
constexpr UINT MB_ICONMASK = 0xF0;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxProvider {
public:
    virtual ~IMessageBoxProvider() = default;
    // Shows the text with the buttons and icon of type; returns the answer (IDOK ...).
    virtual int Show(const char* text, UINT type) = 0;
};

// Replaces the provider; null brings back the toolkit's dialogs. Returns the one replaced.
IMessageBoxProvider* SetMessageBoxProvider(IMessageBoxProvider* provider);
// Whether an answer is one of the buttons of type.
bool IsAnswerOf(UINT type, int answer);
