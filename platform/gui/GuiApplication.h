#pragma once
// The toolkit's application for the whole program. The program's application object makes one
// at start-up and runs its event loop; library code that needs fonts before that gets one made
// on demand, drawing off screen when there is no display. Message boxes appear as the toolkit's
// dialogs only where someone can see them: on a platform without a screen (offscreen, minimal)
// they stay on standard error, and a modal dialog that no test drives is cancelled. Numbers stay in the "C"
// locale after the toolkit has started.

#include <memory>

class GuiApplication {
public:
    // argc and argv must outlive the object (those of main do).
    GuiApplication(int& argc, char** argv);
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;
    ~GuiApplication();

    // Runs the event loop until Quit; returns its exit code.
    int Run();
    // Runs the event loop of the toolkit application already started.
    static int Exec();
    // Ends the running main event loop; nothing when none runs.
    static void Quit(int exitCode);
    static void ProcessEvents();
    static bool IsStarted();
    // Starts a toolkit application with no arguments when none is running; it lasts to the end.
    // Without a display it draws off screen.
    static void Ensure();
    // Whether windows can be shown: a display to connect to, or a platform chosen by the user.
    static bool HasDisplay();
    // False on a platform that draws without showing anything (offscreen, minimal), where a modal
    // window would wait for ever.
    static bool ShowsWindows();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
