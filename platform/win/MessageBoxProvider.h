#pragma once
// Message boxes go through a replaceable provider: the UI layer installs the real one, tests a
// scripted one. Without one, the text goes to standard error and the box reports failure (0).

#include "platform/win/WinTypes.h"

#include <functional>

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class MessageBoxProvider {
public:
    using Handler = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
    // Installs `handler` (empty restores the default) and returns the previous one.
    static Handler Install(Handler handler);
    static int Show(HWND owner, const char* text, const char* caption, UINT type);

    // The sound of a message box type (MB_ICON*); without a handler there is no sound.
    using BeepHandler = std::function<void(UINT type)>;
    static BeepHandler InstallBeep(BeepHandler handler);
    static void Beep(UINT type);
};

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);
