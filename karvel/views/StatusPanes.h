#pragma once
// What the views need of the frames above them, which the shell builds: the main frame's status
// panes and the child frame's view mark. A view finds them by asking its frames whether they
// implement these.

#include "platform/win/WinTypes.h"

class IStatusPanes {
public:
    // The message pane is pane 0.
    virtual void SetPaneText(int pane, const char* text) = 0;
    virtual void SetGeneralPaneText(const char* text) = 0;
    virtual void SetGPSPaneText(const char* text) = 0;
    // What was last put into the general and the GPS pane.
    virtual const char* GetGeneralPaneText() const = 0;
    virtual const char* GetGPSPaneText() const = 0;

protected:
    ~IStatusPanes() = default;
};

class CView;

class IViewMarkFrame {
public:
    // Marks or unmarks the frame of the view as showing its document's linked view of its kind;
    // marking one unmarks the frames of the document's other views of that kind.
    virtual void SetViewMark(CView* view, BOOL mark, BOOL force) = 0;
    // Repaints the mark that says whether the frame's view is its document's linked view.
    virtual void DrawViewMark() = 0;

protected:
    ~IViewMarkFrame() = default;
};
