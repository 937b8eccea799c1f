#include "platform/gui/AfxMessageBox.h"

#include "platform/gui/ResourceTable.h"

// The toolkit is not started for a box: a tool without a display reports on standard error.
int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    return MessageBoxProvider::Show(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT /*helpId*/) {
    return AfxMessageBox(ResourceTable::LoadString(promptId), type);
}
