#pragma once
// A private X server for one test: Xvfb on a display number it picks itself, a light window
// manager (openbox) for focus, placement and closing as on a desktop, and the outside tools that
// look at it and drive it (xdotool, xprop, xwd, xclip).

#include "harness/Subprocess.h"

#include "common/PnmReader.h"
#include "common/TempFolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

// How long a wait on the program may take: under the sanitizers, beside the whole test suite
// running in parallel on a small machine, opening and processing a survey is slow.
constexpr std::chrono::milliseconds kSlowWait = 240s;

struct WindowGeometry {
    int x = 0;
    int y = 0; // of the window's inside, on the screen
    int width = 0;
    int height = 0;
};

class XSession {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // ":N"; empty when the server or the window manager did not start.
    const std::string& Display() const { return m_display; }
    Environment DisplayEnvironment() const { return {{"DISPLAY", m_display}}; }

    // A tool run against this display; its standard output.
    ToolResult Tool(const std::vector<std::string>& argv) const;

    // Visible windows whose title matches the regular expression (xdotool's syntax).
    std::vector<std::string> FindWindows(const std::string& titlePattern) const;
    // The first visible window with a matching title within the time; empty when none came.
    std::string WaitForWindow(const std::string& titlePattern,
                              std::chrono::milliseconds timeout = kSlowWait) const;
    // True once no visible window matches.
    bool WaitForNoWindow(const std::string& titlePattern,
                         std::chrono::milliseconds timeout = kSlowWait) const;
    // True once the window is no longer visible.
    bool WaitUntilGone(const std::string& window, std::chrono::milliseconds timeout = kSlowWait) const;
    std::string WindowTitle(const std::string& window) const;
    // Whether the window tells the window manager that it is a dialog (a message box's title may
    // be the main window's).
    bool IsDialog(const std::string& window) const;
    std::optional<WindowGeometry> Geometry(const std::string& window) const;
    // The window that has the keyboard focus, as the window manager says.
    std::string ActiveWindow() const;
    // True once the window is the active one.
    bool WaitUntilActive(const std::string& window, std::chrono::milliseconds timeout = 30s) const;

    // Keys as xdotool names them ("Return", "ctrl+c", "alt+F4"), to the focused window.
    void Key(const std::vector<std::string>& keys) const;
    void Type(const std::string& text) const;
    void Click(int x, int y, int button = 1) const;
    // A click at (x, y) inside the window.
    void ClickAt(const std::string& window, int x, int y, int button = 1) const;
    // Moves the window's frame to (x, y) on the screen, as a user drags a dialog aside.
    void MoveWindow(const std::string& window, int x, int y) const;
    void Drag(int fromX, int fromY, int toX, int toY, int button = 1) const;
    void MoveMouse(int x, int y) const;

    // The clipboard's text ("" when nobody offers one).
    std::string Clipboard() const;
    // What the window shows (its inside, children included), read from the window itself: a
    // capture of the whole screen may show black for windows mapped after the program started.
    DecodedImage WindowShot(const std::string& window) const;
    // Captures the window until the check holds (the program may still be busy drawing); the last
    // capture, and whether the check held within the time.
    std::pair<DecodedImage, bool> WaitForWindowShot(const std::string& window,
                                                    const std::function<bool(const DecodedImage&)>& check,
                                                    std::chrono::milliseconds timeout = kSlowWait) const;
    // Saves the screen as a PNG file, for a person to look at.
    void KeepScreenshot(const std::string& png) const;
    // Saves what the window shows as a PNG file: on Xvfb a capture of the screen may show the
    // toolkit's menus and dialogs black.
    void KeepWindowShot(const std::string& window, const std::string& png) const;
    // What the window manager logged about clients it found unresponsive or killed.
    std::string WindowManagerComplaints() const;

private:
    bool StartServer();
    bool StartWindowManager();
    // xwd with the capture's arguments ("-root" or "-id <window>"), into a PNG file.
    void KeepCapture(const std::vector<std::string>& which, const std::string& png) const;

    TempFolder m_folder;
    std::unique_ptr<Subprocess> m_server;
    std::unique_ptr<Subprocess> m_windowManager;
    std::string m_display;
};
