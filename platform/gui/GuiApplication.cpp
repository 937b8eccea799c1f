#include "platform/gui/GuiApplication.h"

#include "platform/gui/QtFontProvider.h"
#include "platform/gui/QtMessageBoxProvider.h"

#include <QApplication>

#include <clocale>

struct GuiApplication::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), previousFonts(FontProvider::Install(&fonts)) {}
    ~Impl() { FontProvider::Install(previousFonts); }
    QApplication app;
    MessageBoxProvider::Handler previousBoxes;
    QtFontProvider fonts;
    IFontProvider* previousFonts;
};

GuiApplication::GuiApplication(int& argc, char** argv) {
    m_impl = std::make_unique<Impl>(argc, argv);
    // The toolkit adopts the user's locale; numbers are read and written in "C".
    std::setlocale(LC_NUMERIC, "C");
    m_impl->previousBoxes = MessageBoxProvider::InstallDefault(&QtMessageBoxProvider::Show);
}

GuiApplication::~GuiApplication() {
    // No toolkit dialogs once the toolkit is gone.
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
    static int argc = 1;
    static char name[] = "karvel";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the program: the toolkit must not be torn down during static exit.
    static GuiApplication* const started = new GuiApplication(argc, argv);
    (void)started;
}
