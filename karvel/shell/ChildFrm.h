#pragma once
// The MDI child frame of every view: titles itself from its document and its view, and paints a
// box with the document's number in its caption, green while its view is the document's linked
// view of its kind, grey otherwise.

#include "karvel/views/StatusPanes.h"

#include "platform/gui/CMDIChildWnd.h"
#include "platform/win/CRect.h"

class CKVLDoc;

class CChildFrame : public CMDIChildWnd, public IViewMarkFrame {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // Longest caption the frame shows, in characters.
    static constexpr int kMaxCaption = 515;
    static constexpr COLORREF kMarkedColour = RGB(0, 255, 0);
    static constexpr COLORREF kUnmarkedColour = RGB(128, 128, 128);
    static constexpr COLORREF kNumberColour = RGB(0, 0, 146);

    CChildFrame() = default;

    void SetViewMark(CView* view, BOOL mark, BOOL force) override;
    // Nothing while the frame is maximised.
    void DrawViewMark() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    bool IsMarked() const { return m_marked; }
    // The mark's box in window coordinates.
    static CRect MarkBox();

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    void OnNcPaint();
    void OnPaint();

private:
    // The view the frame holds: the active one, else its first.
    CView* GetFrameView() const;
    // " [slice]" or " [line]" while the frame's view is its document's linked view of its kind.
    CString LinkedViewCaption(CDocument* doc) const;

    CKVLDoc* m_pDocument = nullptr;
    bool m_marked = false;

    DECLARE_MESSAGE_MAP()
};
