#include "platform/gui/GuiApplication.h"

#include "platform/gui/QtFontProvider.h"
#include "platform/gui/QtMessageBoxProvider.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

struct GuiApplication::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), previousFonts(FontProvider::Install(&fonts)) {}
    ~Impl() { FontProvider::Install(previousFonts); }
    QApplication app;
    MessageBoxProvider::Handler previousBoxes;
    QtFontProvider fonts;
    IFontProvider* previousFonts;
};

bool GuiApplication::ShowsWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

GuiApplication::GuiApplication(int& argc, char** argv) {
    m_impl = std::make_unique<Impl>(argc, argv);
    // The toolkit adopts the user's locale; numbers are read and written in "C".
    std::setlocale(LC_NUMERIC, "C");
    if (ShowsWindows())
        m_impl->previousBoxes = MessageBoxProvider::InstallDefault(&QtMessageBoxProvider::Show);
}

GuiApplication::~GuiApplication() {
    // No toolkit dialogs once the toolkit is gone.
    if (ShowsWindows())
        MessageBoxProvider::InstallDefault(std::move(m_impl->previousBoxes));
}

namespace {

// Main event loops running now. The toolkit remembers a quit asked for while none runs and
// then ends every later modal loop at once, so such a quit is dropped.
int g_running = 0;

int RunMainLoop() {
    ++g_running;
    const int code = QApplication::exec();
    --g_running;
    return code;
}

} // namespace

int GuiApplication::Run() {
    return RunMainLoop();
}

int GuiApplication::Exec() {
    return qApp ? RunMainLoop() : 0;
}

void GuiApplication::Quit(int exitCode) {
    if (g_running > 0)
        QApplication::exit(exitCode);
}

void GuiApplication::ProcessEvents() {
    if (qApp)
        QApplication::processEvents();
}

bool GuiApplication::IsStarted() {
    return qApp != nullptr;
}

void GuiApplication::Ensure() {
    if (qApp)
        return;
    static char name[] = "karvel";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    // Fonts and drawing work without a display; the toolkit would stop the process instead.
    static int argc = HasDisplay() ? 1 : 3;
    // Kept to the end of the program: the toolkit must not be torn down during static exit.
    static GuiApplication* const started = new GuiApplication(argc, argv);
    (void)started;
}

bool GuiApplication::HasDisplay() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}
