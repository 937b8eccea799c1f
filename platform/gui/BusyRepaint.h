#pragma once
// The program's windows repaint while it works on the user-interface thread: what the window
// system asks to be shown again (where a closed dialog stood, a window moved away) is shown from
// what the windows last drew. Called between steps of long work; nothing of the program runs
// meanwhile (its messages, paints, timers and the user's input wait until the work is done).
// Nothing on another thread or without the toolkit.

void RepaintWhileBusy();
