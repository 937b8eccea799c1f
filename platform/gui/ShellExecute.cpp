#include "platform/gui/ShellExecute.h"

#include "platform/gui/GuiApplication.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The desktop opens the file (relative to the folder) or the link with its own program.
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
    return QDesktopServices::openUrl(url) ? 33 : SE_ERR_NOASSOC;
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
    return reinterpret_cast<HINSTANCE>(std::intptr_t(result));
}
