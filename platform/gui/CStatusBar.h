#pragma once
// A frame's status bar: pane 0 is the message pane, the others show texts in panes whose width
// the program sets (a pane of width 0 with SBPS_NOBORDERS takes no room).

#include "platform/gui/CControlBar.h"

#include <vector>

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x0800;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = 0xE801);
    // Each pane starts with its id's string; ID_SEPARATOR (0) makes the message pane.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    int CommandToIndex(UINT id) const;
    int GetCount() const { return int(m_panes.size()); }

private:
    // A window's general creation is the framework's: it stays hidden behind this class's own.
    using CWnd::Create;
    struct Pane {
        UINT id;
        UINT style;
        int width;
        CString text;
    };
    void ShowPane(int index);
    std::vector<Pane> m_panes;
};
