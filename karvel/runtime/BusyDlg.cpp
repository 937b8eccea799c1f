/*
 * Describes the busy window as data and leaves showing and closing to DetachedDialog. Create
 * builds the template anew for each showing, and DestroyWindow acts only on a window that is up.
 */
#include "karvel/runtime/BusyDlg.h"

#include "karvel/res/BusyAnimation.h"

#include "platform/win/MessageBoxProvider.h"

namespace {

constexpr int IDC_STATIC = -1;

} // namespace

BOOL CBusyDlg::Create() {
    return m_window.Show(Template()) ? TRUE : FALSE;
}

BOOL CBusyDlg::DestroyWindow() {
    // After a failed Create there is nothing to close, so the caller may call this regardless.
    if (!m_window.IsShown())
        return FALSE;
    m_window.Close();
    return TRUE;
}

DetachedDialogTemplate CBusyDlg::Template() {
    using Kind = DetachedControl::Kind;
    DetachedDialogTemplate dialog;
    dialog.caption = "Processing";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 114;
    dialog.height = 39;
    dialog.controls = {
        {IDC_ANIMATE, Kind::Animation, 7, 7, 25, 25, "", true, true},
        {IDC_STATIC, Kind::Static, 42, 10, 62, 19, "Processing data...\nPlease wait", true, true},
        {IDOK, Kind::DefPushButton, 6, 0, 50, 14, "OK", false, false},
        {IDCANCEL, Kind::PushButton, 47, 0, 50, 14, "Cancel", false, true},
    };
    // The frames travel inside the template; the animation control's entry names no picture.
    dialog.clip = BusyAnimationClip();
    return dialog;
}
