/*
 * Passes the request straight to message_pump::ServeWhileBusy and keeps no state of its own.
 */
#include "platform/gui/BusyRepaint.h"

#include "platform/gui/MessagePump.h"

void RepaintWhileBusy() {
    message_pump::ServeWhileBusy();
}
