#include "E2eTest.h"

#include "harness/ScreenRegion.h"
#include "harness/Surveys.h"

#include "common/TempFolder.h"

namespace {

class StartupTest : public E2eTest {
protected:
    // Opens the project from the command line, checks that the main window comes up with the
    // project in its title, has the focus (once what a first opening asks is answered) and shows
    // something, and closes it as a user would.
    void OpenAndClose(const std::string& project, const std::vector<Question>& questions);
};

void StartupTest::OpenAndClose(const std::string& project, const std::vector<Question>& questions) {
    const std::string before = ReadBytes(project);
    KarvelProgram karvel(session);
    karvel.Start({project});
    const std::string window = karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project), questions);
    ASSERT_FALSE(window.empty()) << "the main window never came up with the focus\n" << karvel.Output();
    const std::optional<WindowGeometry> geometry = session.Geometry(window);
    ASSERT_TRUE(geometry);
    // A good part of the screen, as a desktop sizes a window that leaves its size to it.
    EXPECT_GE(geometry->width, XSession::kScreenWidth * 2 / 3);
    EXPECT_GE(geometry->height, XSession::kScreenHeight * 2 / 3);
    const auto [shot, shows] = session.WaitForWindowShot(window, ShowsSomething);
    EXPECT_EQ(shot.width, geometry->width);
    EXPECT_TRUE(shows) << "the main window shows nothing";

    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
    // Nothing was changed, so the survey in the project file is as it was.
    EXPECT_EQ(WithoutProgramBlock(ReadBytes(project)), WithoutProgramBlock(before));
}

TEST_F(StartupTest, TheDemoSurveyOpensFromTheCommandLineAndClosesWithTheWindow) {
    TempFolder folder;
    OpenAndClose(MakeDemoSurvey(folder.dir()), {DeclineProcessing(), DeclineGpsImport()});
}

TEST_F(StartupTest, TheFieldLinesMadeIntoAProjectByTheEditorOpen) {
    TempFolder folder;
    const std::string project = MakeFieldProject(folder.dir());
    ASSERT_FALSE(project.empty());
    OpenAndClose(project, {DeclineProcessing(), DeclineGpsImport()});
}

} // namespace
