/*
 * Supplies the Windows names and values that dialog code uses to style controls and to route their
 * notifications. The ON_ macros build message-map entries that tie a notification code and a
 * control id to a member function.
 */
#pragma once
// Dialog controls' styles, notification codes and the message-map entries for notifications.

#include "platform/gui/CCmdTarget.h"

// Styles by kind.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Contains the CBS_DROPDOWN bit, so testing that bit alone does not tell the two kinds apart.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
// Style bits have meaning only within one kind of control: 0x0002 is also CBS_DROPDOWN, SS_RIGHT
// and TBS_VERT.
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD ACS_CENTER = 0x0001;
constexpr DWORD ACS_TRANSPARENT = 0x0002;
constexpr DWORD ACS_AUTOPLAY = 0x0004;

// Notification codes (high word of WM_COMMAND's wParam).
constexpr WORD BN_CLICKED = 0;
// Equal to BN_CLICKED; the control's id, not the code, tells a button's click from a static's.
constexpr WORD STN_CLICKED = 0;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD LBN_SELCHANGE = 1;

// Slider codes of WM_HSCROLL and WM_VSCROLL.
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_ENDTRACK = 8;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
// Negative because 0 is a valid index, that of the first entry.
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// The one id fills both ends of the entry's id range. The member function is called without
// arguments and any result it has is dropped; the entry itself returns 1.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    {WM_COMMAND, int(code), UINT(id), UINT(id), [](CCmdTarget* t, AFX_MSGARGS&) -> LRESULT {                 \
         std::invoke(memberFxn, AFX_THIS(t));                                                                \
         return 1;                                                                                           \
     }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
