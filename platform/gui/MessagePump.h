#pragma once
// How messages reach windows: posted messages in one FIFO queue served by the event loop, input
// through the pre-translation walk, and the message being handled for GetCurrentMessage.
// Internal to platform/gui.

#include "platform/gui/WinMessages.h"

#include <functional>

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

// Serves the toolkit's events other than input once, while the program is busy working, so
// that its windows repaint from what they last drew: nothing of the program runs meanwhile.
// Its posted messages and paints wait, timers skip their ticks, and what must run later is
// handed to AfterHold.
void ServeWhileBusy();
// Whether ServeWhileBusy is serving the toolkit now.
bool Holding();
// Runs `work` now, or while a hold is on, from the event loop once it has ended.
void AfterHold(std::function<void()> work);
} // namespace message_pump
