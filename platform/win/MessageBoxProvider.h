#pragma once
// Message boxes go through one replaceable provider: tests install a scripted handler, and the
// GUI layer installs the toolkit's dialogs as the default when its application starts. Without
// either, the text goes to standard error and the box reports failure (0).

#include "platform/win/WinTypes.h"

#include <functional>

// Buttons (type & MB_TYPEMASK) and icons (type & MB_ICONMASK).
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

class MessageBoxProvider {
public:
    // `caption` empty: the application's name.
    using Handler = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
    // Installs `handler` (empty brings back the default) and returns the previous one.
    static Handler Install(Handler handler);
    // What shows a box while no handler is installed; returns the previous default.
    static Handler InstallDefault(Handler handler);
    static int Show(HWND owner, const char* text, const char* caption, UINT type);

    // Asked before every box: true when it keeps the box to show it later (the toolkit does so
    // while it draws, where no modal loop may run); the box then answers OK. Returns the
    // previous one.
    using Deferrer = std::function<bool(HWND owner, const char* text, const char* caption, UINT type)>;
    static Deferrer InstallDeferrer(Deferrer deferrer);

    // The sound of a message box type (MB_ICON*); without a handler there is no sound.
    using BeepHandler = std::function<void(UINT type)>;
    static BeepHandler InstallBeep(BeepHandler handler);
    static void Beep(UINT type);
};

// Whether an answer is one of the buttons of type.
bool IsAnswerOf(UINT type, int answer);

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);
