/*
 * Starts child programs with fork and exec and learns of their end by polling. The constructor
 * prepares arguments, environment and output files before the fork, so the child only rearranges
 * descriptors, sets its limits and execs. m_pid and m_exitCode are the shared state: WaitForExit
 * reaps the child and keeps its code, and Running, Stop and the destructor all go through it.
 * RunTool puts one such child around a scratch file and reads the file once the child is gone.
 */
#include "harness/Subprocess.h"

#include "common/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// An inherited entry is dropped when its name, the text before '=', is in extra: with HOME=/a
// inherited and HOME=/b in extra, only HOME=/b is passed on.
std::vector<std::string> MergedEnvironment(const Environment& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!extra.count(text.substr(0, text.find('='))))
            merged.push_back(text);
    }
    for (const auto& [name, value] : extra)
        merged.push_back(name + "=" + value);
    return merged;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until the exec.
// The null marks the end of the list for execvpe.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int OpenForWriting(const std::string& path) {
    return open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

} // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const Environment& extraEnv,
                       const std::string& output, int passFd, const std::optional<std::string>& errors,
                       std::optional<unsigned long long> fileSizeLimit) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(extraEnv);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const int out = OpenForWriting(output);
    const int err = errors ? OpenForWriting(*errors) : out;
    // Taken before the fork. Should the test die before the child's prctl call, no death signal
    // would come, but getppid then differs from this value and the child quits.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (passFd != -1)
            dup2(passFd, 3);
        if (fileSizeLimit) {
            // Both survive the exec.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvpe(argp[0], argp.data(), envp.data());
        // Reached only when the exec failed, so a missing program shows as exit code 127 while
        // Started() is still true.
        _exit(127);
    }
    close(out);
    if (err != out)
        close(err);
}

Subprocess::~Subprocess() {
    Stop();
}

bool Subprocess::Running() {
    return !WaitForExit(std::chrono::milliseconds(0)).has_value();
}

std::optional<int> Subprocess::WaitForExit(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls answer from the kept code. A failed fork
    // gives -1 at once.
    if (m_exitCode || m_pid <= 0)
        return m_exitCode ? m_exitCode : std::optional<int>(-1);
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exitCode = ExitCodeOf(status);
            return m_exitCode;
        }
        // Tested after waitpid, so a timeout of 0 still asks once; Running relies on that.
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Subprocess::Stop() {
    // Running also reaps a child that has already ended, so no signal goes to a process id that is
    // free for reuse.
    if (m_pid <= 0 || !Running())
        return;
    kill(m_pid, SIGTERM);
    if (WaitForExit(std::chrono::seconds(1)))
        return;
    kill(m_pid, SIGKILL);
    WaitForExit(std::chrono::seconds(5));
}

ToolResult RunTool(const std::vector<std::string>& argv, const Environment& extraEnv,
                   std::chrono::milliseconds timeout) {
    TempFolder scratch;
    const std::string output = (scratch.dir() / "output").string();
    ToolResult result;
    {
        // The block ends the tool before its file is read: the destructor stops one that outlived
        // the timeout.
        Subprocess tool(argv, extraEnv, output, -1, std::string());
        result.exitCode = tool.WaitForExit(timeout).value_or(-1);
    }
    std::ifstream in(output, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}
