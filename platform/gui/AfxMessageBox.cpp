#include "platform/gui/AfxMessageBox.h"

#include "platform/gui/QtMessageBoxProvider.h"

namespace {

QtMessageBoxProvider toolkitProvider;
IMessageBoxProvider* currentProvider = &toolkitProvider;

} // namespace

IMessageBoxProvider* SetMessageBoxProvider(IMessageBoxProvider* provider) {
    IMessageBoxProvider* previous = currentProvider;
    currentProvider = provider ? provider : &toolkitProvider;
    return previous;
}

bool IsAnswerOf(UINT type, int answer) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return answer == IDOK;
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    default:
        return false;
    }
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    return currentProvider->Show(text ? text : "", type);
}
