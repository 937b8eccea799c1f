#include "E2eTest.h"

#include "harness/Clipboard.h"
#include "harness/ColourMapFile.h"
#include "harness/ColourRegion.h"
#include "harness/DialogWindow.h"
#include "harness/Menus.h"
#include "harness/MessageBox.h"
#include "harness/ScreenRegion.h"
#include "harness/Surveys.h"

#include "common/TempFolder.h"

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Where the dialogs' templates put the controls the road clicks, in dialog units.
constexpr int kProcessingHeight = 305;
constexpr DialogRect kProcessingPreview{61, 286, 50, 14};
constexpr DialogRect kProcessingOk{197, 286, 50, 14};
constexpr int kSettingsHeight = 213;
constexpr DialogRect kColourList{13, 59, 124, 12};
constexpr DialogRect kSettingsPreview{55, 167, 44, 14};
constexpr DialogRect kSettingsOk{7, 185, 44, 14};
constexpr DialogRect kSettingsCancel{55, 185, 44, 14};
// The settings dialog is this narrow on its slice page; the cross-section page is wider.
constexpr int kSlicePageWidth = 300;

// A slice is drawn in a palette when this share of it shows the palette's colours (about a third
// shows white or the labels of the collected lines), and not in it below the second share.
constexpr double kInPalette = 0.2;
constexpr double kNotInPalette = 0.05;

// A picture that differs from another in less than this share of the slice is the same picture
// (the collected lines' labels may be drawn a pixel apart).
constexpr double kSamePicture = 0.01;

// The text of an XPath expression in the project file, read by xmllint.
std::string XPath(const std::string& project, const std::string& expression) {
    std::string text = RunTool({"xmllint", "--xpath", "string(" + expression + ")", project}).output;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A palette's colours without the greys (white, where a slice has no data, ends some palettes).
std::set<std::uint32_t> Vivid(const std::string& palette) {
    std::set<std::uint32_t> colours = ColourMapColours(palette);
    for (const std::uint32_t grey : ColourMapColours("gray.cmp"))
        colours.erase(grey);
    return colours;
}

// Whether a dialog shows a colour bar of the palette: a strip of a few rows in its colours.
bool ShowsColourBar(const DecodedImage& dialog, const std::string& palette) {
    const std::optional<ScreenRegion> bar = RegionOfColours(dialog, Vivid(palette), 10, 2);
    return bar && bar->width > 50;
}

bool IsReadOnly(const fs::path& file) {
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (fs::status(file).permissions() & write) == fs::perms::none;
}

// Takes every write permission from the file, as a user marks it read-only (the program's own
// test, since the tests may run with the rights to write it anyway), or gives the owner's back.
void SetReadOnly(const fs::path& file, bool readOnly) {
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (readOnly)
        fs::permissions(file, write, fs::perm_options::remove);
    else
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

class RoadDialogsTest : public E2eTest {
protected:
    // A generated survey opened from the command line for the first time: the processing dialog it
    // asks for is accepted as it stands, and the first slice comes in the jet palette. Sets main
    // and slice.
    void OpenFirstTime();
    // The main window's picture once the check holds on it.
    DecodedImage WaitForPicture(const std::function<bool(const DecodedImage&)>& check, const char* what);
    // The picture once the program has finished drawing.
    DecodedImage SettledPicture();
    // Opens a dialog by its menu and item keys and moves it off the slice.
    DialogWindow OpenDialog(const std::string& menuKey, const std::string& itemKey, const std::string& title,
                            int templateHeight);
    // Picks the first colour map whose name starts with the letter in the settings dialog's list.
    void ChooseColourMap(const DialogWindow& settings, const std::string& letter);
    // File > Close; true once the main window has no project in its title (after any question).
    bool WaitForNoProject();
    // File > Open with the project's path typed into the file dialog; true once it is the main
    // window's project again.
    bool Reopen();
    // The share of the slice drawn in the palette's vivid colours.
    double PaletteShare(const DecodedImage& picture, const std::string& palette) const;

    TempFolder folder;
    std::string project;
    KarvelProgram karvel{session};
    std::string main;
    ScreenRegion slice;
};

void RoadDialogsTest::OpenFirstTime() {
    project = GenerateSurvey(folder.dir(), "road");
    ASSERT_FALSE(project.empty()) << "survey-gen failed";
    karvel.Start({project});
    // A survey never processed here opens with the processing dialog.
    main = karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project), {AcceptProcessing()});
    ASSERT_FALSE(main.empty()) << karvel.Output();
    const std::set<std::uint32_t> jet = ColourMapColours("jet.cmp");
    ASSERT_FALSE(jet.empty());
    const DecodedImage first = WaitForPicture(
        [&](const DecodedImage& shot) { return RegionOfColours(shot, jet).has_value(); }, "the first slice");
    slice = RegionOfColours(first, jet).value_or(ScreenRegion{});
    ASSERT_GT(slice.width, 50);
    ASSERT_GT(slice.height, 50);
}

double RoadDialogsTest::PaletteShare(const DecodedImage& picture, const std::string& palette) const {
    return ShareOfColours(picture, slice, Vivid(palette));
}

DecodedImage RoadDialogsTest::WaitForPicture(const std::function<bool(const DecodedImage&)>& check,
                                             const char* what) {
    auto [shot, held] = session.WaitForWindowShot(main, check);
    EXPECT_TRUE(held) << "never on the screen: " << what;
    return shot;
}

DecodedImage RoadDialogsTest::SettledPicture() {
    EXPECT_TRUE(karvel.WaitUntilIdle()) << "the program never became idle";
    return WaitForPicture([](const DecodedImage&) { return true; }, "the main window");
}

DialogWindow RoadDialogsTest::OpenDialog(const std::string& menuKey, const std::string& itemKey,
                                         const std::string& title, int templateHeight) {
    EXPECT_TRUE(karvel.WaitUntilIdle());
    EXPECT_TRUE(ChooseMenuItem(session, menuKey, itemKey)) << "the menu did not open";
    const std::string window = session.WaitForWindow(title);
    EXPECT_FALSE(window.empty()) << "no dialog " << title;
    EXPECT_TRUE(session.WaitUntilActive(window)) << title << " does not have the focus";
    DialogWindow dialog(session, window, templateHeight);
    dialog.MoveAside();
    return dialog;
}

void RoadDialogsTest::ChooseColourMap(const DialogWindow& settings, const std::string& letter) {
    settings.Click(kColourList);
    ASSERT_TRUE(WaitForPopup(session, true)) << "the colour-map list did not drop down";
    session.Key({letter, "Return"});
    ASSERT_TRUE(WaitForPopup(session, false)) << "the colour-map list stayed";
}

bool RoadDialogsTest::WaitForNoProject() {
    const auto end = std::chrono::steady_clock::now() + kSlowWait;
    while (std::chrono::steady_clock::now() < end) {
        if (session.WindowTitle(main) == "Karvel")
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

bool RoadDialogsTest::Reopen() {
    EXPECT_TRUE(karvel.WaitUntilIdle());
    session.Key({"ctrl+o"});
    const std::string open = session.WaitForWindow("^Open$");
    if (open.empty() || !session.WaitUntilActive(open))
        return false;
    session.Type(project);
    session.Key({"Return"});
    return karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project)) == main;
}

// New processing parameters and another palette change the slice on the screen when previewed,
// OK keeps what was previewed and Cancel takes the palette back; closing writes the settings
// into the project file, and the reopened project shows the same slice and the same values.
TEST_F(RoadDialogsTest, TheDialogsChangeTheSliceAndTheProjectKeepsWhatWasAccepted) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstTime());
    const std::string survey = WithoutProgramBlock(ReadBytes(project));
    const DecodedImage opened = SettledPicture();

    // Data Processing: another velocity and slice thickness, typed where the labels' keys lead.
    {
        const DialogWindow processing = OpenDialog("alt+t", "p", "^Data Processing$", kProcessingHeight);
        session.Key({"alt+v"});
        session.Type("0.08");
        session.Key({"alt+k"});
        session.Type("0.1");
        processing.Click(kProcessingPreview);
        WaitForPicture([&](const DecodedImage& shot) { return ShareChanged(opened, shot, slice) > 0.1; },
                       "the previewed slice");
        const DecodedImage previewed = SettledPicture();
        EXPECT_FALSE(session.FindWindows("^Data Processing$").empty()) << "Preview closed the dialog";
        processing.Click(kProcessingOk);
        ASSERT_TRUE(session.WaitForNoWindow("^Data Processing$")) << "OK did not close the dialog";
        EXPECT_LT(ShareChanged(previewed, SettledPicture(), slice), kSamePicture)
            << "OK did not keep what Preview showed";
    }
    const DecodedImage accepted = SettledPicture();

    // Settings: another colour map, previewed, then cancelled.
    {
        const DialogWindow settings = OpenDialog("alt+v", "s", "^Settings$", kSettingsHeight);
        const std::optional<WindowGeometry> page = session.Geometry(settings.Window());
        ASSERT_TRUE(page);
        EXPECT_LT(page->width, kSlicePageWidth) << "the plan view's settings open on the cross-section page";
        EXPECT_TRUE(ShowsColourBar(session.WindowShot(settings.Window()), "jet.cmp"));
        ASSERT_NO_FATAL_FAILURE(ChooseColourMap(settings, "h"));
        const auto [dialog, barShown] = session.WaitForWindowShot(
            settings.Window(), [](const DecodedImage& shot) { return ShowsColourBar(shot, "hot.cmp"); });
        EXPECT_TRUE(barShown) << "the colour bar does not show the chosen map";
        EXPECT_FALSE(ShowsColourBar(dialog, "jet.cmp"));
        settings.Click(kSettingsPreview);
        const DecodedImage hot = WaitForPicture(
            [&](const DecodedImage& shot) { return PaletteShare(shot, "hot.cmp") > kInPalette; },
            "the slice in hot");
        EXPECT_LT(PaletteShare(hot, "jet.cmp"), kNotInPalette);
        settings.Click(kSettingsCancel);
        ASSERT_TRUE(session.WaitForNoWindow("^Settings$")) << "Cancel did not close the dialog";
        WaitForPicture(
            [&](const DecodedImage& shot) { return ShareChanged(accepted, shot, slice) < kSamePicture; },
            "the slice back in jet after Cancel");
    }

    // Closing writes what was accepted, and only that, into the project's settings block.
    EXPECT_TRUE(karvel.WaitUntilIdle());
    ASSERT_TRUE(ChooseMenuItem(session, "alt+f", "c")) << "the File menu did not open";
    ASSERT_TRUE(WaitForNoProject()) << "File > Close did not close the project";
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Processing/GPRVelocity"), "0.080000");
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Processing/GPRVelocity/@units"), "m/ns");
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Processing/SliceThickness"), "0.100000");
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Processing/SliceThickness/@units"), "m");
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Slice/Colour_Map"), "jet.cmp");
    EXPECT_TRUE(WithoutProgramBlock(ReadBytes(project)) == survey) << "the survey in the project changed";
    const std::string written = ReadBytes(project);

    // Reopened, the project asks nothing (any question fails the opening), shows the same slice and the
    // dialog the same values.
    ASSERT_TRUE(Reopen()) << "File > Open did not open the project again";
    WaitForPicture(
        [&](const DecodedImage& shot) { return ShareChanged(accepted, shot, slice) < kSamePicture; },
        "the reopened project's slice as it was accepted");
    EXPECT_TRUE(session.FindWindows("^Data Processing$").empty())
        << "the processing settings were not read back";
    {
        const DialogWindow processing = OpenDialog("alt+t", "p", "^Data Processing$", kProcessingHeight);
        EXPECT_EQ(CopyByKeys(session, {"alt+v", "ctrl+c"}), "0.080000");
        EXPECT_EQ(CopyByKeys(session, {"alt+k", "ctrl+c"}), "0.100000");
        session.Key({"Escape"});
        ASSERT_TRUE(session.WaitForNoWindow("^Data Processing$"));
    }
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
    EXPECT_TRUE(ReadBytes(project) == written) << "a project closed without a change was written";
}

// A project that became read-only while a change was open: closing asks whether to retry, a retry
// that still cannot write asks again, and nothing on disk changes until the user has made the file
// writable again; declining keeps the file as it is and closes the project.
TEST_F(RoadDialogsTest, AReadOnlyProjectClosedAfterAChangeAsksToRetryAndLosesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstTime());
    const std::string survey = WithoutProgramBlock(ReadBytes(project));
    const auto changeColourMap = [&](const std::string& letter, const std::string& palette) {
        const DialogWindow settings = OpenDialog("alt+v", "s", "^Settings$", kSettingsHeight);
        ASSERT_NO_FATAL_FAILURE(ChooseColourMap(settings, letter));
        settings.Click(kSettingsOk);
        ASSERT_TRUE(session.WaitForNoWindow("^Settings$")) << "OK did not close the dialog";
        WaitForPicture([&](const DecodedImage& shot) { return PaletteShare(shot, palette) > kInPalette; },
                       "the slice in the new colour map");
    };
    const std::string question = "Saving changes to " + project +
                                 "\nfailed because the file is read-only. Would you like to retry?\n"
                                 "Answering no will close the application without saving.";

    // Retried while still read-only, then after the user gave the write permission back.
    ASSERT_NO_FATAL_FAILURE(changeColourMap("h", "hot.cmp"));
    SetReadOnly(project, true);
    const std::string before = ReadBytes(project);
    EXPECT_TRUE(karvel.WaitUntilIdle());
    ASSERT_TRUE(ChooseMenuItem(session, "alt+f", "c")) << "the File menu did not open";
    const std::string first = ReadMessageAndAnswer(session, "y");
    EXPECT_NE(first.find(question), std::string::npos) << first;
    const MessageBoxSeen again = ReadMessage(session);
    EXPECT_NE(again.text.find(question), std::string::npos)
        << "a failed retry did not ask again: " << again.text;
    EXPECT_TRUE(ReadBytes(project) == before) << "a read-only project was written";
    SetReadOnly(project, false);
    AnswerMessage(session, again, "y");
    ASSERT_TRUE(WaitForNoProject()) << "the retry did not close the project";
    EXPECT_EQ(XPath(project, "//Karvel_Settings/Slice/Colour_Map"), "hot.cmp") << "the change was lost";
    EXPECT_TRUE(WithoutProgramBlock(ReadBytes(project)) == survey) << "the survey in the project changed";

    // Declined: the file stays as it is, read-only, and the program goes on without the project.
    ASSERT_TRUE(Reopen()) << "File > Open did not open the project again";
    ASSERT_NO_FATAL_FAILURE(changeColourMap("c", "cool.cmp"));
    SetReadOnly(project, true);
    const std::string kept = ReadBytes(project);
    EXPECT_TRUE(karvel.WaitUntilIdle());
    ASSERT_TRUE(ChooseMenuItem(session, "alt+f", "c")) << "the File menu did not open";
    const std::string declined = ReadMessageAndAnswer(session, "n");
    EXPECT_NE(declined.find(question), std::string::npos) << declined;
    ASSERT_TRUE(WaitForNoProject()) << "declining did not close the project";
    EXPECT_TRUE(karvel.Running()) << "declining ended the program";
    EXPECT_TRUE(ReadBytes(project) == kept) << "a declined save wrote the project";
    EXPECT_TRUE(IsReadOnly(project));
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
}

} // namespace
