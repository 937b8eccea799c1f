#include "platform/gui/ShellExecute.h"

#include "platform/gui/GuiApplication.h"
#include "platform/gui/MessagePump.h"
#include "platform/win/LastError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdint>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr char kOpener[] = "xdg-open";
// How often a watched opener is asked whether it has ended.
constexpr int kWatchMs = 100;

// The file (relative to the folder) or the link as the opener takes it; empty when the file
// does not exist.
QString OpenerTarget(const char* file, const char* folder) {
    const QString name = QString::fromUtf8(file);
    QUrl url(name);
    if (url.scheme().size() <= 1) {
        QString path = QString(name).replace('\\', '/');
        if (QFileInfo(path).isRelative() && folder && *folder)
            path = QDir(QString::fromUtf8(folder).replace('\\', '/')).filePath(path);
        if (!QFileInfo::exists(path))
            return QString();
        url = QUrl::fromLocalFile(path);
    }
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

// Asks the ended opener's status from the event loop; a failure (no program for the file, the
// opener killed) calls `failed`. The opener is never waited for: a viewer that it runs in its
// place may stay open for hours, and outlives the program.
void Watch(pid_t opener, const ShellFailureHandler& failed) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, opener, failed] {
        if (message_pump::Holding())
            return;
        int status = 0;
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        timer->stop();
        timer->deleteLater();
        // Reaped elsewhere: nothing is known of how it ended.
        if (ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return;
        SetLastError(ERROR_NO_ASSOCIATION);
        failed(SE_ERR_NOASSOC);
    });
    timer->start(kWatchMs);
}

// The desktop opens the file or the link with its own program, through xdg-open found on the
// PATH and given the target as its one argument. With `failed`, its end is watched.
int DesktopOpen(const char* file, const char* folder, const ShellFailureHandler& failed) {
    if (!file || !*file)
        return SE_ERR_FNF;
    GuiApplication::Ensure();
    const QString target = OpenerTarget(file, folder);
    if (target.isEmpty())
        return SE_ERR_FNF;
    if (!failed)
        return QProcess::startDetached(kOpener, {target}) ? 33 : SE_ERR_NOASSOC;
    std::string program = kOpener;
    std::string argument = target.toStdString();
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, kOpener, nullptr, nullptr, argv, environ) != 0)
        return SE_ERR_NOASSOC;
    Watch(opener, failed);
    return 33;
}

ShellExecuteProvider::Handler& Current() {
    static ShellExecuteProvider::Handler handler;
    return handler;
}

int Open(LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR folder, int show,
         const ShellFailureHandler& failed) {
    const int result =
        Current() ? Current()(operation, file, parameters, folder, show) : DesktopOpen(file, folder, failed);
    // As the platform's, a failure leaves its reason as the last error.
    if (result == SE_ERR_FNF)
        SetLastError(ERROR_FILE_NOT_FOUND);
    else if (result <= 32)
        SetLastError(ERROR_NO_ASSOCIATION);
    return result;
}

} // namespace

ShellExecuteProvider::Handler ShellExecuteProvider::Install(Handler handler) {
    Handler previous = Current();
    Current() = std::move(handler);
    return previous;
}

HINSTANCE ShellExecute(HWND /*owner*/, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR folder,
                       int show) {
    return reinterpret_cast<HINSTANCE>(std::intptr_t(Open(operation, file, parameters, folder, show, {})));
}

HINSTANCE ShellExecuteWatched(HWND /*owner*/, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters,
                              LPCTSTR folder, int show, ShellFailureHandler failed) {
    return reinterpret_cast<HINSTANCE>(
        std::intptr_t(Open(operation, file, parameters, folder, show, failed)));
}
