#include "platform/gui/AfxMessageBox.h"

#include "platform/gui/GuiApplication.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    // A framework program always has the toolkit's application, and with it the default boxes.
    GuiApplication::Ensure();
    return MessageBoxProvider::Show(nullptr, text, nullptr, type);
}
