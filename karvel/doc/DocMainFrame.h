#pragma once
// What the document asks of the main frame, which the shell builds: whether the program is
// closing, when the document asks the user nothing more. The document finds it by asking the
// application's main window whether it implements this.

class IDocMainFrame {
public:
    virtual bool IsClosing() const = 0;

protected:
    ~IDocMainFrame() = default;
};
