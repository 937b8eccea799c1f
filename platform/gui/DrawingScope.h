#pragma once
// Drawing under way on the user-interface thread: a paint message, or a view rendering its
// picture. No modal loop may run inside it, as its event loop would paint the same windows again
// in the middle of the drawing. A message box that only informs (OK alone) asked for meanwhile is
// kept, answers OK, and is shown from the event loop once the outermost drawing has ended, in the
// order asked. A question still comes at once: its answer is needed.

class DrawingScope {
public:
    DrawingScope();
    ~DrawingScope();
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;
};
