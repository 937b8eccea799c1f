/*
 * Runs an X server and a window manager for a test, and drives and observes the windows on it
 * through command line tools. The constructor starts the server, learns its display number and
 * only then starts the window manager; a failure of either leaves m_display empty. Input, queries
 * and captures are each a run of a short tool with the environment from DisplayEnvironment.
 * Nothing is notified, so the waiting methods repeat a query every kPoll until it holds or time
 * runs out. Logs and pictures lie in m_folder under fixed names, so a new capture replaces the one
 * before.
 */
#include "harness/XSession.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kPoll = 50ms;

// Empty lines are dropped, so a tool that printed nothing gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Reads what Xvfb writes to its display descriptor: the display number and a line end.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd wait{fd, POLLIN, 0};
        // Each poll lasts at most 50 ms, so the time limit is looked at regularly even while the
        // server is silent.
        if (poll(&wait, 1, int(kPoll.count())) <= 0)
            continue;
        char c = 0;
        // A read of nothing means that the writing end is closed, which is how a server that died
        // early shows itself.
        if (read(fd, &c, 1) != 1)
            return "";
        // Only the line end tells that the number is complete: "1" may arrive before "2\n", and
        // the display is then 12, not 1.
        if (c == '\n')
            return number;
        number += c;
    }
    return "";
}

} // namespace

XSession::XSession() {
    // The window manager is not tried when the server failed, since it would have no display to
    // connect to.
    if (!StartServer() || !StartWindowManager())
        m_display.clear();
}

XSession::~XSession() {
    // The window manager is a client of the server, so it is ended first, while its display still
    // exists.
    m_windowManager.reset();
    m_server.reset();
}

bool XSession::StartServer() {
    int pipeEnds[2];
    // Close-on-exec keeps the reading end out of Xvfb and of the programs started later.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    // Xvfb picks a free display number itself and tells it through descriptor 3.
    m_server = std::make_unique<Subprocess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                 std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                 "-nolisten", "tcp"},
        Environment{}, (m_folder.dir() / "xvfb.log").string(), pipeEnds[1]);
    // The test's own copy of the writing end must go before the read. While it is open, the pipe
    // would not report its end if Xvfb died, and the wait would last the full 30 seconds.
    close(pipeEnds[1]);
    const std::string number = ReadDisplayNumber(pipeEnds[0], 30s);
    close(pipeEnds[0]);
    if (number.empty())
        return false;
    m_display = ":" + number;
    return true;
}

bool XSession::StartWindowManager() {
    const std::string config = (m_folder.dir() / "config").string();
    Environment env = DisplayEnvironment();
    // Both this and HOME point into the session's folder, so openbox does not pick up the settings
    // of the user who runs the tests.
    env["XDG_CONFIG_HOME"] = config;
    env["HOME"] = m_folder.dir().string();
    m_windowManager =
        std::make_unique<Subprocess>(std::vector<std::string>{"openbox", "--sm-disable", "--debug"}, env,
                                     (m_folder.dir() / "openbox.log").string());
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
        // A started process does not manage windows yet. A window manager that is ready sets this
        // property on the root window, and xprop prints "window id" only when it is there.
        if (Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
            std::string::npos)
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// Each call may take up to RunTool's default of 30 seconds, so a slow tool can carry a waiting
// loop past its own timeout.
ToolResult XSession::Tool(const std::vector<std::string>& argv) const {
    return RunTool(argv, DisplayEnvironment());
}

// The pattern is a regular expression looked for anywhere in the title, so "Save" also finds "Save
// as". The ids come back as decimal text.
std::vector<std::string> XSession::FindWindows(const std::string& titlePattern) const {
    return Lines(Tool({"xdotool", "search", "--onlyvisible", "--name", titlePattern}).output);
}

std::string XSession::WaitForWindow(const std::string& titlePattern,
                                    std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The query comes before the clock, so a timeout of 0 still looks once. When several windows
    // match, the first one xdotool lists is taken.
    do {
        const std::vector<std::string> windows = FindWindows(titlePattern);
        if (!windows.empty())
            return windows.front();
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    return "";
}

bool XSession::WaitForNoWindow(const std::string& titlePattern, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (FindWindows(titlePattern).empty())
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool XSession::WaitUntilGone(const std::string& window, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        // The pattern "." matches every title of at least one character, so a window that is
        // hidden or has lost its title counts as gone too. Ids are compared as text and must be in
        // xdotool's decimal form, not the 0x form.
        const std::vector<std::string> windows = FindWindows(".");
        if (std::find(windows.begin(), windows.end(), window) == windows.end())
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool XSession::IsDialog(const std::string& window) const {
    // xprop repeats the property's name in its answer even when the property is not set, so the
    // search is for the longer name of the dialog value.
    return Tool({"xprop", "-id", window, "_NET_WM_WINDOW_TYPE"}).output.find("_NET_WM_WINDOW_TYPE_DIALOG") !=
           std::string::npos;
}

std::string XSession::WindowTitle(const std::string& window) const {
    const std::vector<std::string> lines = Lines(Tool({"xdotool", "getwindowname", window}).output);
    return lines.empty() ? "" : lines.front();
}

std::optional<WindowGeometry> XSession::Geometry(const std::string& window) const {
    // xwininfo, not xdotool: under a reparenting window manager xdotool counts the frame's offset
    // twice.
    const ToolResult result = Tool({"xwininfo", "-id", window});
    if (result.exitCode != 0)
        return std::nullopt;
    // Reads the number after the first "name:" in the output; atoi skips the spaces in between and
    // takes a minus sign, so "Width: 800" gives 800. The match is case-sensitive, which keeps
    // "Border width:" from being taken for "Width:".
    const auto value = [&](const std::string& name) -> std::optional<int> {
        const auto at = result.output.find(name + ":");
        if (at == std::string::npos)
            return std::nullopt;
        return std::atoi(result.output.c_str() + at + name.size() + 1);
    };
    const std::optional<int> x = value("Absolute upper-left X");
    const std::optional<int> y = value("Absolute upper-left Y");
    const std::optional<int> width = value("Width");
    const std::optional<int> height = value("Height");
    if (!x || !y || !width || !height)
        return std::nullopt;
    return WindowGeometry{*x, *y, *width, *height};
}

// Empty when xdotool reports no active window.
std::string XSession::ActiveWindow() const {
    const std::vector<std::string> lines = Lines(Tool({"xdotool", "getactivewindow"}).output);
    return lines.empty() ? "" : lines.front();
}

bool XSession::WaitUntilActive(const std::string& window, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (ActiveWindow() == window)
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Each element is one key or combination, such as ctrl+s, and they are pressed one after another
// in the order given.
void XSession::Key(const std::vector<std::string>& keys) const {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "40"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    Tool(argv);
}

// The text is a single argument and passes no shell, so spaces and quotes are typed as they are.
void XSession::Type(const std::string& text) const {
    Tool({"xdotool", "type", "--delay", "20", text});
}

// With --sync xdotool waits for the pointer to move before it clicks, so the click does not land
// at the old position.
void XSession::Click(int x, int y, int button) const {
    Tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
          std::to_string(button)});
}

// Here x and y count from the window's upper left corner, in Click from that of the screen.
void XSession::ClickAt(const std::string& window, int x, int y, int button) const {
    Tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y), "click",
          std::to_string(button)});
}

void XSession::MoveWindow(const std::string& window, int x, int y) const {
    Tool({"xdotool", "windowmove", "--sync", window, std::to_string(x), std::to_string(y)});
}

void XSession::MoveMouse(int x, int y) const {
    Tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

void XSession::Drag(int fromX, int fromY, int toX, int toY, int button) const {
    const std::string b = std::to_string(button);
    // Through a point on the way, so that the program sees the mouse move while the button is down.
    const int midX = (fromX + toX) / 2;
    const int midY = (fromY + toY) / 2;
    // One xdotool process runs the whole chain, so press, moves and release keep their order. A
    // drag from (10, 10) to (110, 50) goes through (60, 30).
    Tool({"xdotool", "mousemove", "--sync", std::to_string(fromX), std::to_string(fromY), "mousedown", b,
          "mousemove", "--sync", std::to_string(midX), std::to_string(midY), "mousemove", "--sync",
          std::to_string(toX), std::to_string(toY), "mouseup", b});
}

std::string XSession::Clipboard() const {
    // xclip has to ask the program that owns the selection and waits for its answer, so the limit
    // is 10 seconds here instead of the usual 30.
    return RunTool({"xclip", "-o", "-selection", "clipboard"}, DisplayEnvironment(), 10s).output;
}

DecodedImage XSession::WindowShot(const std::string& window) const {
    const std::filesystem::path xwd = m_folder.dir() / "window.xwd";
    const std::filesystem::path pnm = m_folder.dir() / "window.pnm";
    std::filesystem::remove(pnm);
    if (Tool({"xwd", "-id", window, "-silent", "-out", xwd.string()}).exitCode != 0)
        return DecodedImage{};
    {
        // The converter writes the picture to its standard output, which goes straight into the
        // file. The block makes sure it has ended before the file is read.
        Subprocess convert({"xwdtopnm", xwd.string()}, {}, pnm.string(), -1, std::string());
        if (convert.WaitForExit(30s).value_or(-1) != 0)
            return DecodedImage{};
    }
    return ReadPnmFile(pnm);
}

std::pair<DecodedImage, bool>
XSession::WaitForWindowShot(const std::string& window, const std::function<bool(const DecodedImage&)>& check,
                            std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DecodedImage shot = WindowShot(window);
        // A shot without width is a failed capture: it is not shown to check but taken again until
        // the time is up.
        if (shot.width > 0 && check(shot))
            return {std::move(shot), true};
        // After the timeout the last shot is still handed back, with false, so the caller can see
        // what was on the screen.
        if (std::chrono::steady_clock::now() >= end)
            return {std::move(shot), false};
        std::this_thread::sleep_for(kPoll);
    }
}

void XSession::KeepScreenshot(const std::string& png) const {
    KeepCapture({"-root"}, png);
}

void XSession::KeepWindowShot(const std::string& window, const std::string& png) const {
    KeepCapture({"-id", window}, png);
}

void XSession::KeepCapture(const std::vector<std::string>& which, const std::string& png) const {
    // These names differ from those in WindowShot, so keeping a picture does not disturb that
    // method's files.
    const std::filesystem::path xwd = m_folder.dir() / "keep.xwd";
    const std::filesystem::path pnm = m_folder.dir() / "keep.pnm";
    std::vector<std::string> argv = {"xwd"};
    argv.insert(argv.end(), which.begin(), which.end());
    argv.insert(argv.end(), {"-silent", "-out", xwd.string()});
    // Without this, a failing xwd would leave the earlier capture in place and the old picture
    // would be converted as if it were new.
    std::filesystem::remove(xwd);
    Tool(argv);
    // The temporary lives to the end of the statement, so the converter has ended, or has been
    // stopped after 30 seconds, before the next program reads its file.
    Subprocess({"xwdtopnm", xwd.string()}, {}, pnm.string(), -1, std::string()).WaitForExit(30s);
    std::filesystem::remove(png);
    Subprocess({"pnmtopng", pnm.string()}, {}, png, -1, std::string()).WaitForExit(30s);
}

// The log holds openbox's standard error as well, since StartWindowManager names no separate file
// for it. Lines are picked by plain, case-sensitive search, and an empty result means that none
// matched.
std::string XSession::WindowManagerComplaints() const {
    std::ifstream in(m_folder.dir() / "openbox.log");
    std::string complaints;
    for (std::string line; std::getline(in, line);)
        if (line.find("kill") != std::string::npos || line.find("Not Responding") != std::string::npos ||
            line.find("PONG") != std::string::npos)
            complaints += line + '\n';
    return complaints;
}
