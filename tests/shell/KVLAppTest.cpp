#include "common/TempHome.h"

#include "karvel/shell/KVL.h"

#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/win/KnownFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class KVLAppTest : public ::testing::Test {
protected:
    KVLAppTest() {
        fs::create_directories(programDir / "ColMap");
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
    }
    ~KVLAppTest() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    void AddColourMap(const char* name) { std::ofstream(programDir / "ColMap" / name) << "jet\n0,0,1\n"; }
    fs::path IniPath() const {
        const std::string program = fs::path(KnownFolders::ProgramPath()).stem().string();
        return fs::path(home.Root()) / "data" / "Korvane" / program / "kvl.ini";
    }
    fs::path LogFile() const {
        for (const auto& entry : fs::directory_iterator(programDir)) {
            if (entry.path().extension() == ".log")
                return entry.path();
        }
        return {};
    }

    TempHome home;
    fs::path programDir = fs::path(home.Root()) / "program";
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};

TEST_F(KVLAppTest, StartUpMakesTheServicesAndExitEndsThemInOrder) {
    AddColourMap("jet.cmp");
    CKVLApp app;
    EXPECT_EQ(GetAppIniAccess(), app.GetIniAccess());
    ASSERT_FALSE(fs::exists(IniPath()));

    ASSERT_EQ(app.InitInstance(), TRUE);
    EXPECT_TRUE(boxes.Shown().empty());

    CString folder;
    EXPECT_EQ(std::string(app.GetAppFolder(folder).GetString()), programDir.string() + "/");
    EXPECT_EQ(std::string(app.GetRegistryKey().GetString()), "Local AppWizard-Generated Applications");
    // First start: the folders and the INI file are made, and the file fills itself.
    ASSERT_TRUE(fs::exists(IniPath()));
    EXPECT_NE(Content(IniPath()).find("TempFiles=3"), std::string::npos);
    EXPECT_EQ(app.GetTempFilesFlags(), 3);
    EXPECT_FALSE(app.GetPrgFont()->IsEmpty());
    CString text;
    EXPECT_EQ(std::string(app.GetInternalName(text).GetString()), "Karvel");
    EXPECT_EQ(std::string(app.GetSoftwareDip(text).GetString()), "Karvel");
    EXPECT_FALSE(app.GetProductVersion(text).IsEmpty());
    // The clock runs before the logger is made, and the logger is the program's one.
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 1);
    ASSERT_NE(g_pCodeLogger, nullptr);
    EXPECT_TRUE(LogFile().empty());

    EXPECT_EQ(app.ExitInstance(), 0);
    // The log is written while the clock still runs, then the clock stops.
    EXPECT_EQ(g_pCodeLogger, nullptr);
    EXPECT_FALSE(LogFile().empty());
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 0);
}

TEST_F(KVLAppTest, TheStoredTemporaryFileWordIsKept) {
    AddColourMap("bone.CMP");
    fs::create_directories(IniPath().parent_path());
    std::ofstream(IniPath()) << "[General]\nTempFiles=5\n";
    CKVLApp app;
    ASSERT_EQ(app.InitInstance(), TRUE);
    EXPECT_EQ(app.GetTempFilesFlags(), CKVLApp::kTempFilesCache | CKVLApp::kTempFilesAll);
    app.ExitInstance();
}

TEST_F(KVLAppTest, NoColourMapStopsTheStartWithItsMessage) {
    std::ofstream(programDir / "ColMap" / "readme.txt") << "not a colour map\n";
    boxes.Answer(IDOK);
    CKVLApp app;
    EXPECT_EQ(app.InitInstance(), FALSE);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Colour Map files not found in ColMap directory\nRe-Install application...");
    // The framework still ends the services that start-up made.
    app.ExitInstance();
    EXPECT_EQ(g_pCodeLogger, nullptr);
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 0);
}

} // namespace
