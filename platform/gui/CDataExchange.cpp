/*
 * Each DDX function moves one value in the direction m_bSaveAndValidate selects, and each DDV
 * function checks a value that has just been read. The DDX functions first record their control in
 * the exchange, through PrepareCtrl or PrepareEditCtrl. A DDV function is given no control id and
 * relies on that record, so it has to follow the DDX call for its own field before another control
 * is prepared. A bad value brings up a message box and then Fail, whose exception unwinds out of
 * the dialog's DoDataExchange.
 */
#include "platform/gui/CDataExchange.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/ControlWidgets.h"
#include "platform/gui/WindowRecord.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kNotANumber = "Please enter a number.";
constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kRealRange = "Please enter a number between %1 and %2.";
constexpr const char* kIntRange = "Please enter an integer between %1 and %2.";

// The whole text must be the number; blanks around it are allowed.
bool ParseDouble(const std::string& text, double& value) {
    const char* begin = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    if (!*begin)
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // Infinities and NaN, also from overflow, are not numbers anyone typed.
    if (*end || !std::isfinite(parsed))
        return false;
    // Written only on success, so a rejected text leaves the caller's variable alone.
    value = parsed;
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    const char* begin = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    if (!*begin)
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // Text such as "12.5" stops at the point and is refused. 3000000000 is caught by the range
    // comparison where long has 64 bits and by ERANGE where it has 32.
    if (*end || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = int(parsed);
    return true;
}

// Doubles as the framework prints them: "%.*g" with 15 digits.
std::string Print(double value) {
    char buffer[64];
    // Fifteen digits show 0.1 as "0.1", not as 0.10000000000000001, but digits beyond the
    // fifteenth are lost when the text is read back.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string Format(const char* pattern, const std::string& first, const std::string& second) {
    std::string text = pattern;
    // The pattern must hold both markers: find would otherwise give npos and replace would throw.
    text.replace(text.find("%1"), 2, first);
    text.replace(text.find("%2"), 2, second);
    return text;
}

std::string TextOf(HWND control) {
    CWnd* wnd = CWnd::FromHandle(control);
    // A control without a wrapper reads as empty text, which the number parsers refuse and the
    // CString exchange stores.
    return wnd ? std::string(wnd->GetWindowTextString().GetString()) : std::string();
}

void SetTextOf(HWND control, const std::string& text) {
    if (CWnd* wnd = CWnd::FromHandle(control))
        wnd->SetWindowText(text.c_str());
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    // An unknown id records null, so a later failure cannot focus the control of an earlier field.
    m_hWndLastControl = control ? control->m_hWnd : nullptr;
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // Focus moves only while reading and only to a live control; the exception is thrown in either
    // case.
    if (m_bSaveAndValidate && window_record::IsLive(m_hWndLastControl)) {
        if (CWnd* control = CWnd::FromHandle(m_hWndLastControl))
            control->SetFocus();
        if (m_bEditLastControl)
            control_widgets::SelectAll(m_hWndLastControl);
    }
    throw CUserException{};
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetTextOf(control, Print(value));
        return;
    }
    // Read into a local first: Fail does not return, so the member keeps its old value when the
    // text is bad.
    double read = 0;
    if (!ParseDouble(TextOf(control), read)) {
        AfxMessageBox(kNotANumber, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = read;
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetTextOf(control, std::to_string(value));
        return;
    }
    int read = 0;
    if (!ParseInt(TextOf(control), read)) {
        AfxMessageBox(kNotAnInteger, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = read;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = CString(TextOf(control).c_str());
    else
        SetTextOf(control, value.GetString());
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // A member that already has its window is left alone, so repeating the exchange on every
    // UpdateData is harmless.
    if (control.m_hWnd)
        return;
    HWND window = pDX->PrepareCtrl(id);
    if (!window_record::IsLive(window))
        return;
    // The member takes the control over from the dialog's own wrapper.
    if (CWnd* previous = window->wnd)
        previous->m_hWnd = nullptr;
    window->wnd = &control;
    control.m_hWnd = window;
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum) {
    // Both limits are allowed values. Nothing is checked on the way to the controls.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    AfxMessageBox(Format(kRealRange, Print(minimum), Print(maximum)).c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum) {
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    AfxMessageBox(Format(kIntRange, std::to_string(minimum), std::to_string(maximum)).c_str(),
                  MB_ICONEXCLAMATION);
    pDX->Fail();
}
