#pragma once
// A program started with an argument vector (never through a shell), its output in a file.
// The child dies with the test: a harness killed by its timeout leaves no X server behind.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

using Environment = std::map<std::string, std::string>;

class Subprocess {
public:
    // argv[0] is looked up on PATH. extraEnv is added to (and overrides) the test's environment.
    // output and errors: the files that receive standard output and error ("" for /dev/null;
    // errors defaults to output). passFd, when not -1, is handed to the child as descriptor 3.
    // fileSizeLimit: the size the child's files may grow to, as on a full disk (a longer write
    // fails; SIGXFSZ is ignored, so the child is not ended by it).
    Subprocess(const std::vector<std::string>& argv, const Environment& extraEnv, const std::string& output,
               int passFd = -1, const std::optional<std::string>& errors = std::nullopt,
               std::optional<unsigned long long> fileSizeLimit = std::nullopt);
    // Ends the child when it still runs.
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();
    // The exit code (128 + signal for a killed child); nothing when it still runs at the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL when it does not end within a second.
    void Stop();

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

struct ToolResult {
    int exitCode = -1;
    std::string output; // standard output only
};

// Runs a short tool to its end (killed after the timeout, exit code -1 then).
ToolResult RunTool(const std::vector<std::string>& argv, const Environment& extraEnv = {},
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
