/*
 * Finds the view services by a dynamic_cast of the running application on each call, so an
 * application object that does not implement the interface is treated like no application at all.
 */
#include "karvel/views/ViewAppServices.h"

#include "platform/gui/CWinApp.h"

namespace {

IViewAppServices* Running() {
    return dynamic_cast<IViewAppServices*>(AfxGetApp());
}

} // namespace

INIAccess* GetViewIniAccess() {
    IViewAppServices* app = Running();
    return app ? app->GetIniAccess() : nullptr;
}

int GetAppMouseMode() {
    const IViewAppServices* app = Running();
    return app ? app->GetMouseMode() : eMouseNone;
}

void SetAppMouseMode(int mode) {
    if (IViewAppServices* app = Running())
        app->SetMouseMode(mode);
}

void RunAppViewSettings(CKVLView* view, bool crossSectionPage) {
    if (IViewAppServices* app = Running())
        app->RunViewSettings(view, crossSectionPage);
}
