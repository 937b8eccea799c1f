/*
 * Shows a dialog in a helper process, which receives the written template on its standard input.
 * The pipe then stays open, and closing it tells the helper to end; Close waits for that, and
 * kills the helper if it takes too long. One helper runs per object, so Show closes the earlier
 * one first.
 */
#include "platform/gui/DetachedDialog.h"

#include "platform/win/KnownFolders.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A helper that does not react to its closed pipe is killed after this long.
constexpr int kCloseTimeoutMs = 3000;

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A pipe may take only part of the data, so the loop goes on from there.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool Reaped(pid_t process) {
    int status = 0;
    pid_t result;
    do {
        result = waitpid(process, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Zero means still running; an error also ends the wait, as there is then no child to wait
    // for.
    return result != 0;
}

} // namespace

DetachedDialog::~DetachedDialog() {
    Close();
}

bool DetachedDialog::Show(const DetachedDialogTemplate& dialog) {
    Close();
    const std::string program = KnownFolders::ProgramFolder() + kHostProgram;
    int fds[2];
    // Close-on-exec: no other child may inherit our end and keep the helper alive.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit close-on-exec, so the helper keeps its standard input.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t process = 0;
    const int failed = posix_spawn(&process, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While our copy of the read end stayed open, writing to a dead helper would not fail.
    close(fds[0]);
    if (failed != 0) {
        close(fds[1]);
        return false;
    }
    m_process = process;
    m_pipe = fds[1];
    std::ostringstream text;
    dialog.Write(text);
    // A helper that died at once leaves a broken pipe: write without raising SIGPIPE.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const bool written = WriteAll(m_pipe, text.str());
    timespec none{};
    // Takes a pending SIGPIPE without waiting, since unblocking would otherwise deliver it.
    while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!written) {
        Close();
        return false;
    }
    return true;
}

void DetachedDialog::Close() {
    if (m_pipe >= 0) {
        close(m_pipe);
        m_pipe = -1;
    }
    if (m_process <= 0)
        return;
    const pid_t process = m_process;
    m_process = 0;
    // 300 rounds of 10 ms make up the 3000 ms limit.
    for (int waited = 0; waited < kCloseTimeoutMs; waited += 10) {
        if (Reaped(process))
            return;
        usleep(10000);
    }
    kill(process, SIGKILL);
    int status = 0;
    // Collects the killed helper, so no zombie remains.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
}
