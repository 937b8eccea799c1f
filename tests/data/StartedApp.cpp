/*
 * Starts the application in a prepared temporary home: the constructor writes a colour map and a
 * settings file and points the environment at the program folder before InitInstance runs, and the
 * destructor closes the window and ends the application.
 */
#include "StartedApp.h"

#include "platform/gui/CWnd.h"
#include "platform/win/KnownFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

StartedApp::StartedApp(int word) {
    const fs::path program = fs::path(m_home.Root()) / "program";
    fs::create_directories(program / "ColMap");
    std::ofstream(program / "ColMap" / "jet.cmp") << "jet\n0,0,1\n";
    setenv("KARVEL_PROGRAM_DIR", program.c_str(), 1);
    const std::string name = fs::path(KnownFolders::ProgramPath()).stem().string();
    const fs::path ini = fs::path(m_home.Root()) / "data" / "Korvane" / name / "kvl.ini";
    fs::create_directories(ini.parent_path());
    std::ofstream(ini) << "[General]\nTempFiles=" << word << "\n";
    m_started = m_app.InitInstance() == TRUE;
}

StartedApp::~StartedApp() {
    m_app.GetBusyIndicator()->End(-1);
    if (m_app.m_pMainWnd)
        m_app.m_pMainWnd->DestroyWindow();
    m_app.ExitInstance();
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("KARVEL_PROGRAM_DIR");
}
