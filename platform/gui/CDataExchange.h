#pragma once
// Dialog data exchange: moving values between a dialog's members and its controls, and checking
// them when they are read. A failed read or check shows the framework's message, gives the
// control the focus with its text selected and stops the exchange (UpdateData returns FALSE);
// fields read before it keep their new values, later ones are not read.

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control last exchanged, which the checks that follow it refer to.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focuses the control last prepared, selects its text and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CUserException {};

void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
