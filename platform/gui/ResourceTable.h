#pragma once
// The program's resource tables: menus, accelerators, toolbars, strings, cursors, icons, dialog templates
// and animation clips, declared by
// the program and registered once at start-up; the frames build their menus and bars from them.

#include "platform/gui/DetachedDialogTemplate.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// One menu line. depth 0 is the menu bar; a popup is a line with id 0 and a text, the lines below
// it one deeper; a separator has no text.
struct MenuLine {
    int depth;
    const char* text; // "&" mnemonics, "\t" before the accelerator text
    UINT id;
};

struct MenuResource {
    UINT id;
    std::vector<MenuLine> lines;
};

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct AcceleratorResource {
    UINT id;
    std::vector<ACCEL> keys;
};

constexpr UINT ID_SEPARATOR = 0;

// A file compiled into the program.
struct EmbeddedFile {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

struct ToolBarResource {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    std::vector<UINT> buttons; // ID_SEPARATOR for a gap
    // The buttons' pictures side by side in button order, gaps left out (PNG): one at the button
    // size and one at twice it for dense screens. Without them the buttons show their tool tips.
    EmbeddedFile image = {};
    EmbeddedFile image2x = {};
};

// A cursor drawn in text: 'X' black, '.' white, anything else see-through.
struct CursorResource {
    UINT id;
    int hotX;
    int hotY;
    std::vector<std::string> rows;
};

// An icon: its picture as PNG.
struct IconResource {
    UINT id;
    EmbeddedFile image;
};

struct StringResource {
    UINT id;
    const char* text;
};

class ResourceTable {
public:
    static void AddMenu(MenuResource menu);
    static void AddAccelerators(AcceleratorResource table);
    static void AddToolBar(ToolBarResource toolBar);
    static void AddCursor(CursorResource cursor);
    static void AddIcon(IconResource icon);
    static void AddStrings(const std::vector<StringResource>& strings);
    static void AddDialog(UINT id, DetachedDialogTemplate dialog);
    static void AddAnimation(UINT id, AnimationClip clip);
    // Forgets every table (tests start clean).
    static void Clear();

    static const MenuResource* FindMenu(UINT id);
    static const AcceleratorResource* FindAccelerators(UINT id);
    static const ToolBarResource* FindToolBar(UINT id);
    static const CursorResource* FindCursor(UINT id);
    static const IconResource* FindIcon(UINT id);
    static const DetachedDialogTemplate* FindDialog(UINT id);
    static const AnimationClip* FindAnimation(UINT id);
    // The framework's own text for its strings; empty when the string table has no such string.
    static CString LoadString(UINT id);
};

// The framework's own strings that the program's tables may override.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDP_COMMAND_FAILURE = 0xF109;
