/*
 * Holds one process-wide handler that answers which grid to load, and cancels with index -1 while
 * none is set.
 */
#include "karvel/doc/GridSelectionPrompt.h"

#include "platform/win/MessageBoxProvider.h"

#include <utility>

namespace {

// Built at the first call, so it is ready even for code that runs during static initialisation.
GridSelectionPrompt::Handler& Installed() {
    static GridSelectionPrompt::Handler handler;
    return handler;
}

} // namespace

GridSelectionPrompt::Handler GridSelectionPrompt::Install(Handler handler) {
    return std::exchange(Installed(), std::move(handler));
}

int GridSelectionPrompt::Show(CStringArray* names, CArray<int>* flags, int* result) {
    if (Installed())
        return Installed()(names, flags, result);
    if (result)
        *result = -1;
    return IDCANCEL;
}
