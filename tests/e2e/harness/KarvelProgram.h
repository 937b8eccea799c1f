#pragma once
// The real program on the test's X server (Qt's xcb platform, not offscreen), with a fresh HOME,
// so that its settings file and registry store start empty and stay inside the test.

#include "harness/Questions.h"
#include "harness/Subprocess.h"
#include "harness/XSession.h"

#include "common/TempFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KarvelProgram {
public:
    explicit KarvelProgram(const XSession& session);
    ~KarvelProgram();

    // Starts the program with these arguments (a project path, or none).
    void Start(const std::vector<std::string>& arguments);
    // What the next Start adds: variables to its environment (PATH with stand-in programs), and
    // a size its files may grow to (a full disk).
    Environment extraEnvironment;
    std::optional<unsigned long long> fileSizeLimit;
    bool Running();
    // The exit code; nothing when the program still runs after the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kSlowWait);

    // The folder the program runs from.
    static std::filesystem::path ProgramFolder();
    // The main window's title when a project is open: "Karvel - <project path>".
    static std::string MainWindowPattern(const std::string& project);
    // The main window once it is the active one and every question named has been asked and
    // answered (the processing dialog of a project never processed here, the load-error and GPS
    // questions); any other box fails the test. Empty when it never becomes active.
    std::string WaitForMainWindow(const std::string& pattern, std::vector<Question> questions = {},
                                  std::chrono::milliseconds timeout = 60s) const;
    // Waits until the program has been idle for a moment: a window manager asks a client that does
    // not answer its pings whether to kill it, so a busy program is not closed.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = kSlowWait);
    // Closes the main window as a user would (alt+F4) once the program is idle and the window has
    // the focus, answering the questions named (what closing asks); any other box fails the
    // test. The exit code.
    std::optional<int> CloseMainWindow(std::vector<Question> questions = {});
    // What the program printed (standard output and error).
    std::string Output() const;
    const std::filesystem::path& Home() const { return m_home.dir(); }

private:
    const XSession& m_session;
    TempFolder m_home;
    std::unique_ptr<Subprocess> m_process;
};

// A regular expression that matches the text literally.
std::string Literal(const std::string& text);
