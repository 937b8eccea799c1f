/*
 * Holds one replaceable provider pointer and answers with a toolkit provider, built on first use,
 * whenever that pointer is null.
 */
#include "platform/gui/CommonDialogProvider.h"

#include "platform/gui/QtCommonDialogs.h"

namespace {

ICommonDialogProvider* g_provider = nullptr;

} // namespace

ICommonDialogProvider* CommonDialogs::Install(ICommonDialogProvider* provider) {
    ICommonDialogProvider* previous = g_provider;
    g_provider = provider;
    return previous;
}

ICommonDialogProvider& CommonDialogs::Current() {
    static QtCommonDialogs toolkit;
    return g_provider ? *g_provider : toolkit;
}
