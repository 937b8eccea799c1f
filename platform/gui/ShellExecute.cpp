#include "platform/gui/ShellExecute.h"

#include "platform/gui/GuiApplication.h"
#include "platform/win/LastError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// The desktop opens the file (relative to the folder) or the link with its own program, through
// xdg-open found on the PATH and given the file as its one argument.
int DesktopOpen(const char* /*operation*/, const char* file, const char* /*parameters*/, const char* folder,
                int) {
    if (!file || !*file)
        return SE_ERR_FNF;
    GuiApplication::Ensure();
    const QString name = QString::fromUtf8(file);
    QUrl url(name);
    if (url.scheme().size() <= 1) {
        QString path = QString(name).replace('\\', '/');
        if (QFileInfo(path).isRelative() && folder && *folder)
            path = QDir(QString::fromUtf8(folder).replace('\\', '/')).filePath(path);
        if (!QFileInfo::exists(path))
            return SE_ERR_FNF;
        url = QUrl::fromLocalFile(path);
    }
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return QProcess::startDetached("xdg-open", {target}) ? 33 : SE_ERR_NOASSOC;
}

ShellExecuteProvider::Handler& Current() {
    static ShellExecuteProvider::Handler handler;
    return handler;
}

} // namespace

ShellExecuteProvider::Handler ShellExecuteProvider::Install(Handler handler) {
    Handler previous = Current();
    Current() = std::move(handler);
    return previous;
}

HINSTANCE ShellExecute(HWND /*owner*/, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR folder,
                       int show) {
    const int result = Current() ? Current()(operation, file, parameters, folder, show)
                                 : DesktopOpen(operation, file, parameters, folder, show);
    // As the platform's, a failure leaves its reason as the last error.
    if (result == SE_ERR_FNF)
        SetLastError(ERROR_FILE_NOT_FOUND);
    else if (result <= 32)
        SetLastError(ERROR_NO_ASSOCIATION);
    return reinterpret_cast<HINSTANCE>(std::intptr_t(result));
}
