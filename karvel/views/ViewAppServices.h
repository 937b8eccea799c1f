#pragma once
// What the views need of the running application: its settings store and the mouse-tool mode
// that every view of every document shares. The application object implements the interface;
// the free functions ask the running one and give neutral answers when none runs.

class CKVLView;
class INIAccess;

// Mouse-tool modes.
enum EMouseMode : int {
    eMouseNone = 0,
    eMouseZoomBand = 1,
    eMousePanArmed = 2,
    eMousePanning = 3,
    eMouseMeasure = 4,
    eMouseHyperbola = 5,
};

class IViewAppServices {
public:
    virtual INIAccess* GetIniAccess() = 0;
    virtual int GetMouseMode() const = 0;
    virtual void SetMouseMode(int mode) = 0;
    // The modal settings dialog for the view's document, on its slice or cross-section page.
    // The shell owns the dialog; nothing happens where no dialog is offered.
    virtual void RunViewSettings(CKVLView* /*view*/, bool /*crossSectionPage*/) {}

protected:
    ~IViewAppServices() = default;
};

// Null when no application runs.
INIAccess* GetViewIniAccess();
// eMouseNone, and nothing stored, when no application runs.
int GetAppMouseMode();
void SetAppMouseMode(int mode);
// Nothing when no application runs.
void RunAppViewSettings(CKVLView* view, bool crossSectionPage);
