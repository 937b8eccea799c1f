/*
 * Builds a table of handlers for each class and links it to its base's table. BEGIN_MESSAGE_MAP
 * opens the table, the ON_ macros add entries, and END_MESSAGE_MAP closes it with a null handler
 * and the link. Each ON_ entry holds a captureless lambda that casts the target to the class,
 * unpacks the message arguments and calls the member. FindMessageEntry searches these tables from
 * the object's class down to the root, and OnCmdMsg calls the entry it finds for a command.
 */
#pragma once
// Objects that receive commands and messages through a message map. A map lists, per class,
// which message or command id calls which member; a class's map falls back to its base's.

#include "platform/gui/CObject.h"
#include "platform/gui/WinMessages.h"

#include <functional>

class CCmdTarget;
class CCmdUI;

// Command notification codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
// Updates share WM_COMMAND with commands, so this code is what keeps an update from running the
// command's handler.
constexpr int CN_UPDATE_COMMAND_UI = -1;

// One message as handed to a map entry.
struct AFX_MSGARGS {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    void* extra; // CCmdUI* for update entries
};

using AFX_PMSG = LRESULT (*)(CCmdTarget* target, AFX_MSGARGS& args);

// The first matching entry wins, so an entry for id 105 has to stand before a range 100 to 110
// that would also take it.
struct AFX_MSGMAP_ENTRY {
    UINT message; // WM_COMMAND for commands and their update entries
    int code;     // CN_COMMAND or CN_UPDATE_COMMAND_UI for WM_COMMAND entries
    // Both ends belong to the range; a single command has firstId equal to lastId, and window
    // messages leave both at 0.
    UINT firstId;
    UINT lastId;
    AFX_PMSG handler; // null ends the map
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the map, so the base's table, a function-local static,
    // is ready whatever the order of static initialization. Null ends the chain.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    // Written only when an entry is found, so check the result of OnCmdMsg before reading it.
    CCmdTarget* target;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Handles a command (CN_COMMAND) or its update (CN_UPDATE_COMMAND_UI, extra = CCmdUI*) with
    // this object's map. With handlerInfo, only tells whether a handler exists.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // The static function gives one class's own map, which a derived map links to; the virtual one
    // below starts the search at the object's actual class.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of this object's map chain for a message (and, for WM_COMMAND, a code and id).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, int code, UINT id) const;
};

// Leaves the access at protected, so public members declared after it need their own access label.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entry macros cast to ThisClass, so they work only between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP. Give the direct base as baseClass: naming a more distant one skips the handlers
// of the maps between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The search stops at the null handler, so without this entry it would run past the end of the
// table.
#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                               \
    return &map;                                                                                             \
    }

// An unchecked cast, which holds because the entry was reached through the target's own map chain;
// a handler has to be called with that same object.
#define AFX_THIS(target) static_cast<ThisClass*>(target)

// Commands: handlers are given as &Class::Member.
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), [](CCmdTarget* t, AFX_MSGARGS&) -> LRESULT {                \
         std::invoke(memberFxn, AFX_THIS(t));                                                                \
         return 1;                                                                                           \
     }},
// The member receives the id that was sent, not the start of the range: for 100 to 110 and command
// 103 it gets 103.
#define ON_COMMAND_RANGE(first, last, memberFxn)                                                             \
    {WM_COMMAND, CN_COMMAND, UINT(first), UINT(last), [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {         \
         std::invoke(memberFxn, AFX_THIS(t), a.id);                                                          \
         return 1;                                                                                           \
     }},
// extra has to point to a CCmdUI here. OnCmdMsg ignores the 1 returned and looks at
// m_bContinueRouting instead.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(id), [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {    \
         std::invoke(memberFxn, AFX_THIS(t), static_cast<CCmdUI*>(a.extra));                                 \
         return 1;                                                                                           \
     }},
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, memberFxn)                                                   \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(first), UINT(last),                                              \
     [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                                          \
         std::invoke(memberFxn, AFX_THIS(t), static_cast<CCmdUI*>(a.extra));                                 \
         return 1;                                                                                           \
     }},
// The member's own result becomes the message's result. The code and ids of 0 are not compared,
// except for WM_COMMAND, which would therefore match only id 0 here.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {UINT(message), 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                  \
         return std::invoke(memberFxn, AFX_THIS(t), a.wParam, a.lParam);                                     \
     }},

// Window messages with their cracked parameters.
#define AFX_ON_MOUSE(message, member)                                                                        \
    {message, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                        \
         AFX_THIS(t)->member(UINT(a.wParam), CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));        \
         return 0;                                                                                           \
     }},
// AFX_ON_MOUSE reads the coordinates as signed 16-bit halves of lParam, so a point left of the
// origin stays negative: 0xFFFB is -5, not 65531.
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
// The high half of wParam is the signed wheel turn and the low half the keys: 0xFF880000 gives a
// delta of -120 and no keys. The member's result is returned.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    {WM_MOUSEWHEEL, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                  \
         return AFX_THIS(t)->OnMouseWheel(GET_KEYSTATE_WPARAM(a.wParam), GET_WHEEL_DELTA_WPARAM(a.wParam),   \
                                          CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));           \
     }},
// lParam carries the repeat count in its low 16 bits and the flags in the next 16: 0x01500001
// gives count 1 and flags 0x0150.
#define AFX_ON_KEY(message, member)                                                                          \
    {message, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                        \
         AFX_THIS(t)->member(UINT(a.wParam), UINT(a.lParam & 0xFFFF), UINT((a.lParam >> 16) & 0xFFFF));      \
         return 0;                                                                                           \
     }},
#define ON_WM_KEYDOWN() AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY(WM_KEYUP, OnKeyUp)
// The width is the low half of lParam and the height the high half: 0x01E00280 is 640 by 480.
#define ON_WM_SIZE()                                                                                         \
    {WM_SIZE, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                        \
         AFX_THIS(t)->OnSize(UINT(a.wParam), LOWORD(DWORD(a.lParam)), HIWORD(DWORD(a.lParam)));              \
         return 0;                                                                                           \
     }},
// The low half of wParam is the scroll code and the high half the position, so a position reaches
// at most 65535. The last argument is always null, so the member cannot tell from it which scroll
// bar was meant.
#define AFX_ON_SCROLL(message, member)                                                                       \
    {message, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                        \
         AFX_THIS(t)->member(UINT(LOWORD(DWORD(a.wParam))), UINT(HIWORD(DWORD(a.wParam))), nullptr);         \
         return 0;                                                                                           \
     }},
#define ON_WM_HSCROLL() AFX_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_SCROLL(WM_VSCROLL, OnVScroll)
// For members without arguments; the message's result is 0 whatever the member does.
#define AFX_ON_PLAIN(message, member)                                                                        \
    {message, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS&) -> LRESULT {                                          \
         AFX_THIS(t)->member();                                                                              \
         return 0;                                                                                           \
     }},
#define ON_WM_PAINT() AFX_ON_PLAIN(WM_PAINT, OnPaint)
#define ON_WM_NCPAINT() AFX_ON_PLAIN(WM_NCPAINT, OnNcPaint)
#define ON_WM_CLOSE() AFX_ON_PLAIN(WM_CLOSE, OnClose)
#define ON_WM_DESTROY() AFX_ON_PLAIN(WM_DESTROY, OnDestroy)
#define ON_WM_TIMER()                                                                                        \
    {WM_TIMER, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                       \
         AFX_THIS(t)->OnTimer(UINT_PTR(a.wParam));                                                           \
         return 0;                                                                                           \
     }},
// Passes on what OnCreate returns instead of a fixed 0, so the sender of WM_CREATE sees the
// member's answer.
#define ON_WM_CREATE()                                                                                       \
    {WM_CREATE, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                      \
         return AFX_THIS(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(a.lParam));                           \
     }},
#define ON_WM_DROPFILES()                                                                                    \
    {WM_DROPFILES, 0, 0, 0, [](CCmdTarget* t, AFX_MSGARGS& a) -> LRESULT {                                   \
         AFX_THIS(t)->OnDropFiles(reinterpret_cast<HDROP>(a.wParam));                                        \
         return 0;                                                                                           \
     }},
