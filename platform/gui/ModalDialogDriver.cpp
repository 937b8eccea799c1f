/*
 * Keeps a single driver pointer for the whole program; Install swaps it and returns the old one,
 * so that a caller can put it back.
 */
#include "platform/gui/ModalDialogDriver.h"

namespace {

IModalDialogDriver* g_driver = nullptr;

} // namespace

IModalDialogDriver* ModalDialogDriver::Install(IModalDialogDriver* driver) {
    IModalDialogDriver* previous = g_driver;
    g_driver = driver;
    return previous;
}

IModalDialogDriver* ModalDialogDriver::Current() {
    return g_driver;
}
