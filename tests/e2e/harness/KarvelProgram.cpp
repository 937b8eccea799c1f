#include "harness/KarvelProgram.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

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
    std::vector<std::string> argv = {KARVEL_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_process = std::make_unique<Subprocess>(argv, env, (m_home.dir() / "output.txt").string());
}

bool KarvelProgram::Running() {
    return m_process && m_process->Running();
}

std::optional<int> KarvelProgram::WaitForExit(std::chrono::milliseconds timeout) {
    return m_process ? m_process->WaitForExit(timeout) : std::optional<int>(-1);
}

std::string KarvelProgram::WaitForMainWindowDecliningQuestions(const std::string& pattern,
                                                               std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (!m_session.FindWindows("^Data Processing$").empty() ||
            !m_session.FindWindows("^Karvel$").empty()) {
            m_session.Key({"Escape"});
            std::this_thread::sleep_for(500ms);
            continue;
        }
        const std::vector<std::string> windows = m_session.FindWindows(pattern);
        // A question may still come after the window: active for a while, it is the user's.
        if (!windows.empty() && m_session.ActiveWindow() == windows.front()) {
            std::this_thread::sleep_for(1500ms);
            if (m_session.FindWindows("^Karvel$").empty() && m_session.ActiveWindow() == windows.front())
                return windows.front();
            continue;
        }
        std::this_thread::sleep_for(200ms);
    }
    return "";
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
