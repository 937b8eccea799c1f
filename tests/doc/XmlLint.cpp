/*
 * Starts xmllint as a child process and answers questions about an XML file from its exit code and
 * standard output, with both public functions going through one helper that needs no shell
 * quoting.
 */
#include "XmlLint.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// Runs the program with its arguments (no shell) and collects what it prints.
int Run(std::vector<std::string> args, std::string& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this end stays open here, the read loop below cannot reach the end of the output; once
    // it is closed, a failed spawn ends the loop at once.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    // The pipe is emptied before waitpid, since a child blocked on a full pipe would not exit.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool XmlWellFormed(const std::string& file) {
    std::string output;
    return Run({"xmllint", "--noout", file}, output) == 0;
}

std::string XmlXPath(const std::string& file, const std::string& expression) {
    std::string output;
    if (Run({"xmllint", "--xpath", expression, file}, output) != 0)
        return {};
    // Without the trailing newline a printed "Inner\n" equals the plain word.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}
