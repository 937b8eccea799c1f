#pragma once
// How messages reach windows: posted messages in one FIFO queue served by the event loop, input
// through the pre-translation walk, and the message being handled for GetCurrentMessage.
// Internal to platform/gui.

#include "platform/gui/WinMessages.h"

class QEvent;
class QWidget;

namespace message_pump {
void Post(const MSG& message);
// Sends with message as the current message while it is handled.
LRESULT Dispatch(const MSG& message);
const MSG* Current();
// Translates a toolkit input event of widget (the client widget of window) and delivers it;
// returns whether it became a message.
bool DeliverInput(HWND window, QWidget* widget, QEvent* event);
// Paints a window whose painting is due, now.
void PaintNow(HWND window);
// Schedules the painting of an invalidated window.
void SchedulePaint(HWND window);
} // namespace message_pump
