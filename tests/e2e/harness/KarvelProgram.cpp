#include "harness/KarvelProgram.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>

KarvelProgram::KarvelProgram(const XSession& session) : m_session(session) {}

KarvelProgram::~KarvelProgram() {
    m_process.reset();
}

void KarvelProgram::Start(const std::vector<std::string>& arguments) {
    const std::filesystem::path runtime = m_home.dir() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    Environment env = m_session.DisplayEnvironment();
    env["QT_QPA_PLATFORM"] = "xcb";
    env["HOME"] = m_home.dir().string();
    env["XDG_DATA_HOME"] = (m_home.dir() / "data").string();
    env["XDG_CONFIG_HOME"] = (m_home.dir() / "config").string();
    env["XDG_RUNTIME_DIR"] = runtime.string();
    for (const auto& [name, value] : extraEnvironment)
        env[name] = value;
    std::vector<std::string> argv = {KARVEL_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_process = std::make_unique<Subprocess>(argv, env, (m_home.dir() / "output.txt").string(), -1,
                                             std::nullopt, fileSizeLimit);
}

bool KarvelProgram::Running() {
    return m_process && m_process->Running();
}

std::optional<int> KarvelProgram::WaitForExit(std::chrono::milliseconds timeout) {
    return m_process ? m_process->WaitForExit(timeout) : std::optional<int>(-1);
}

namespace {

// User and system CPU time of a process in clock ticks; nothing once it is gone.
std::optional<long long> CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return std::nullopt;
    // The fields after the command name, which may itself hold spaces and parentheses.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i)
        fields >> field;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return user + system;
}

// The visible windows, the active one marked, and what the active one offers to copy (a message
// box's text): what a failed close left behind.
std::string DescribeWindows(const XSession& session) {
    const std::string active = session.ActiveWindow();
    std::string description;
    for (const std::string& window : session.FindWindows("."))
        description += (window == active ? "* " : "  ") + session.WindowTitle(window) + "\n";
    session.Key({"ctrl+c"});
    return description + "copied from the active window:\n" + session.Clipboard() + "\n";
}

// The program's main window, with or without a project ("Karvel - <path>" or "Karvel"), told from
// its message boxes by the window type they share the title with.
std::string MainWindow(const XSession& session) {
    for (const std::string& window : session.FindWindows("^Karvel( - .*)?$"))
        if (!session.IsDialog(window))
            return window;
    return "";
}

} // namespace

bool KarvelProgram::WaitUntilIdle(std::chrono::milliseconds timeout) {
    constexpr auto kWindow = 500ms;
    const long long kIdleTicks = sysconf(_SC_CLK_TCK) / 20; // 50 ms of work in half a second
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::optional<long long> before = m_process ? CpuTicks(m_process->Pid()) : std::nullopt;
    while (before && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kWindow);
        const std::optional<long long> after = CpuTicks(m_process->Pid());
        if (!after)
            return false;
        if (*after - *before <= kIdleTicks)
            return true;
        before = after;
    }
    return false;
}

std::optional<int> KarvelProgram::CloseMainWindow(std::vector<Question> questions) {
    Questions asked(std::move(questions));
    const auto end = std::chrono::steady_clock::now() + kSlowWait;
    while (std::chrono::steady_clock::now() < end) {
        if (asked.AnswerBox(m_session))
            continue;
        if (!Running())
            break;
        WaitUntilIdle();
        const std::string main = MainWindow(m_session);
        if (main.empty()) {
            // Gone from the screen: the program ends, unless a question holds the end back.
            if (const std::optional<int> exitCode = WaitForExit(2s)) {
                asked.ExpectAllAsked("on closing");
                return exitCode;
            }
            continue;
        }
        if (m_session.ActiveWindow() != main) {
            // As a user clicks the window first.
            m_session.Tool({"xdotool", "windowactivate", "--sync", main});
            continue;
        }
        m_session.Key({"alt+F4"});
        // What the close asks comes within this time, or the program has ended.
        const auto asking = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < asking && Running() && OpenBoxes(m_session).empty())
            std::this_thread::sleep_for(100ms);
    }
    asked.ExpectAllAsked("on closing");
    if (Running())
        std::cout << "still on the screen after closing:\n" << DescribeWindows(m_session);
    return WaitForExit(0ms);
}

std::string KarvelProgram::WaitForMainWindow(const std::string& pattern, std::vector<Question> questions,
                                             std::chrono::milliseconds timeout) const {
    Questions asked(std::move(questions));
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (asked.AnswerBox(m_session))
            continue;
        const std::vector<std::string> windows = m_session.FindWindows(pattern);
        // A question may still come after the window: active for a while, it is the user's.
        if (asked.AllAsked() && !windows.empty() && m_session.ActiveWindow() == windows.front()) {
            std::this_thread::sleep_for(1500ms);
            if (OpenBoxes(m_session).empty() && m_session.ActiveWindow() == windows.front())
                return windows.front();
            continue;
        }
        std::this_thread::sleep_for(200ms);
    }
    asked.ExpectAllAsked("on opening");
    return "";
}

std::filesystem::path KarvelProgram::ProgramFolder() {
    return std::filesystem::path(KARVEL_PROGRAM).parent_path();
}

std::string KarvelProgram::MainWindowPattern(const std::string& project) {
    return "^Karvel - " + Literal(project) + "$";
}

std::string KarvelProgram::Output() const {
    std::ifstream in(m_home.dir() / "output.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Literal(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}
