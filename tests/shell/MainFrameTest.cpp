/*
 * Runs the program's main window through the shared fixture and checks its bars, panes, captions,
 * accelerator keys and closing. Each test calls Start before it asks for Main(), then sends a
 * command, key or text and reads the result back from the window or the settings text. Boxes and
 * dialogs that a command raises are answered from inside the call, so the answer or the
 * replacement box handler has to be in place before the message is sent. Tests that need a
 * document make a small survey folder and open its project, which gives two child frames.
 */
#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/settings/ViewSettings.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/shell/FrameResources.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CView.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/MessageBoxProvider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>

namespace {

namespace fs = std::filesystem;

using MainFrameTest = FrameFixture;

// The width starts at -1 so that a pane whose width was not filled in cannot pass for an empty
// one, whose width is 0.
struct PaneState {
    UINT id = 0;
    UINT style = 0;
    int width = -1;
};

// GetPaneInfo fills the three fields through references. The index is the pane's position in the
// bar: 1 is the general pane and 2 the GPS pane, as CommandToIndex confirms in the first test.
PaneState Pane(CStatusBar* bar, int index) {
    PaneState state;
    bar->GetPaneInfo(index, state.id, state.style, state.width);
    return state;
}

TEST_F(MainFrameTest, TheMainFrameHasItsToolbarAndThreePanes) {
    Start();
    ASSERT_NE(Main(), nullptr);
    EXPECT_FALSE(Main()->IsClosing());
    EXPECT_TRUE(Main()->GetToolBar()->IsVisible());
    EXPECT_TRUE(Main()->GetStatusBar()->IsVisible());
    // 30 buttons and 10 gaps.
    EXPECT_EQ(Main()->GetToolBar()->GetCount(), 40);
    CStatusBar* bar = Main()->GetStatusBar();
    ASSERT_EQ(bar->GetCount(), 3);
    EXPECT_EQ(bar->CommandToIndex(ID_INDICATOR_GENERAL), 1);
    EXPECT_EQ(bar->CommandToIndex(ID_INDICATOR_GPS), 2);
    // Both bars' settings were missing, so the defaults were written back.
    EXPECT_NE(IniText().find("Toolbar=Y"), std::string::npos);
    EXPECT_NE(IniText().find("StatusBar=Y"), std::string::npos);
    // Both information panes are enabled by their update handler.
    for (UINT id : {ID_INDICATOR_GENERAL, ID_INDICATOR_GPS}) {
        // The state starts disabled, and DoUpdate is told not to decide by the mere presence of a
        // handler, so an enabled state afterwards comes from what the handler itself did.
        CCmdUI state(id);
        state.m_bEnabled = FALSE;
        state.DoUpdate(Main(), FALSE);
        EXPECT_TRUE(state.m_bEnabled) << id;
    }
}

TEST_F(MainFrameTest, InformationPanesTakeTheWidthOfTheirTextAndNoRoomWhenEmpty) {
    Start();
    CMainFrame* main = Main();
    CStatusBar* bar = main->GetStatusBar();

    // Both texts are set before either pane is read, because the two widths are compared with each
    // other.
    main->SetGeneralPaneText("X: 12.500 m, Y: 3.250 m");
    main->SetGPSPaneText("GPS: N/A");
    const PaneState general = Pane(bar, 1), gps = Pane(bar, 2);
    EXPECT_EQ(general.id, ID_INDICATOR_GENERAL);
    EXPECT_EQ(general.style, SBPS_NORMAL);
    EXPECT_EQ(gps.style, SBPS_NORMAL);
    EXPECT_GT(general.width, gps.width); // the longer text
    EXPECT_GT(gps.width, 0);
    EXPECT_EQ(std::string(bar->GetPaneText(1).GetString()), "X: 12.500 m, Y: 3.250 m");
    EXPECT_EQ(std::string(main->GetGeneralPaneText()), "X: 12.500 m, Y: 3.250 m");
    EXPECT_EQ(std::string(main->GetGPSPaneText()), "GPS: N/A");

    // An empty text takes away the width and the border but leaves the pane in place: its index
    // and id stay, so the GPS pane is still found at 2.
    main->SetGeneralPaneText("");
    const PaneState empty = Pane(bar, 1);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.style, SBPS_NOBORDERS);
    EXPECT_EQ(empty.id, ID_INDICATOR_GENERAL);
    EXPECT_EQ(std::string(main->GetGeneralPaneText()), "");
    // The other pane keeps its text.
    EXPECT_EQ(std::string(bar->GetPaneText(2).GetString()), "GPS: N/A");
}

// Each bar goes through two runs of the program. The first starts with the bar shown and hides it;
// the second must start with it hidden and shows it again, which puts its setting back to Y.
TEST_F(MainFrameTest, ABarToggledIsWrittenAtOnceAndTheNextStartKeepsIt) {
    struct Case {
        const char* name;
        UINT command;
        const char* key;
    };
    for (const Case& c : {Case{"Toolbar", CMainFrame::ID_VIEW_TOOLBAR, "Toolbar"},
                          Case{"StatusBar", CMainFrame::ID_VIEW_STATUS_BAR, "StatusBar"}}) {
        SCOPED_TRACE(c.name);
        // Asks Main() afresh on each call, because a Stop and a Start lie between the uses.
        auto visible = [&] {
            return c.command == CMainFrame::ID_VIEW_TOOLBAR ? Main()->GetToolBar()->IsVisible()
                                                            : Main()->GetStatusBar()->IsVisible();
        };
        const std::string hidden = std::string(c.key) + "=N", shown = std::string(c.key) + "=Y";
        Start();
        ASSERT_TRUE(visible());
        Main()->SendMessage(WM_COMMAND, c.command);
        EXPECT_FALSE(visible());
        // Read before Stop, so a setting written only on exit would fail here.
        EXPECT_NE(IniText().find(hidden), std::string::npos);
        Stop();

        Start();
        EXPECT_FALSE(visible());
        Main()->SendMessage(WM_COMMAND, c.command);
        EXPECT_TRUE(visible());
        EXPECT_NE(IniText().find(shown), std::string::npos);
        Stop();
    }
}

TEST_F(MainFrameTest, ANewViewWithoutAnActiveWindowIsACommandFailure) {
    Start();
    for (UINT command : {CMainFrame::ID_WINDOW_NEWPLAN, CMainFrame::ID_WINDOW_NEWCROSS}) {
        SCOPED_TRACE(command);
        // The answer is queued first, because the box is raised and answered inside SendMessage.
        boxes.Answer(IDOK);
        Main()->SendMessage(WM_COMMAND, command);
        // An assertion, because the next line calls back(), which is undefined on an empty list.
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ(boxes.Shown().back().text, "Command failed.");
    }
    // One box for each of the two commands, so neither failure is reported twice.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(Main()->MDIGetActive(), nullptr);
}

TEST_F(MainFrameTest, TheContactBoxIsTheMainWindowsInformation) {
    Start();
    HWND owner = nullptr;
    std::string caption, text;
    UINT type = 0;
    // Install hands back the provider it replaces. The lambda writes to this test's locals by
    // reference, so the previous provider is put back before they go out of scope.
    const auto previous = MessageBoxProvider::Install([&](HWND o, const char* t, const char* c, UINT ty) {
        owner = o;
        text = t;
        caption = c ? c : "";
        type = ty;
        return IDOK;
    });
    Main()->SendMessage(WM_COMMAND, CMainFrame::ID_HELP_CONTACTINFO);
    MessageBoxProvider::Install(previous);
    EXPECT_EQ(owner, Main()->GetSafeHwnd());
    EXPECT_EQ(caption, "Korvane Contact Information");
    EXPECT_EQ(type, MB_ICONINFORMATION);
    // Only the labels are compared; the details after them can change without touching this test.
    for (const char* part : {"Support: ", "Web: ", "Tel: ", "Fax: "})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(MainFrameTest, OpeningAProjectAddsASecondWindowAndTilesThemOneAboveTheOther) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    const std::string path = survey.summary().projectPath;
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    const std::vector<CChildFrame*> frames = Frames(doc);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_NE(frames[0], nullptr);
    ASSERT_NE(frames[1], nullptr);
    // Numbered; the linked views' captions follow in brackets.
    EXPECT_EQ(std::string(frames[0]->GetWindowTextString().GetString()).rfind(path + ":1", 0), 0u);
    // With position 0, rfind matches only at the start, so a result of 0 means that the caption
    // begins with this text. What follows the opening of the slice bracket is left free.
    EXPECT_EQ(std::string(frames[1]->GetWindowTextString().GetString()).rfind(path + ":2 [Slice(", 0), 0u);
    EXPECT_EQ(std::string(Main()->GetWindowTextString().GetString()), "Karvel - " + path);
    CRect first, second;
    frames[0]->GetWindowRect(&first);
    frames[1]->GetWindowRect(&second);
    // Equal left edges and widths, with the first frame ending at or above the second one's top,
    // mean a stack and not a cascade or two columns.
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.Width(), second.Width());
    EXPECT_LE(first.bottom, second.top);
}

TEST_F(MainFrameTest, TheCaptionIsCutAtItsLengthAndTheNumberOnlyWhenItFits) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    CChildFrame* frame = Frames(doc).at(1); // window number 2, the linked plan view
    struct Case {
        const char* name;
        std::string title;
        std::string caption;
    };
    const std::string a513(513, 'a'), a514(514, 'a'), a600(600, 'a');
    // "é" is two bytes; the 515th byte would split it.
    const std::string accented = std::string(514, 'b') + "\xC3\xA9" + "tail";
    // The rows share a limit of 515 bytes. 513 letters and ":2" make exactly 515, so the number
    // stays. 514 and ":2" would make 516, so the number is dropped whole, and of the bracketed
    // text after it only the leading blank fits, as byte 515. 600 letters are cut to 515. The
    // accented title stops at 514, since byte 515 would be only the first half of its character.
    const Case cases[] = {
        {"NumberFits", a513, a513 + ":2"},
        {"NumberDoesNotFit", a514, a514 + " "}, // the blank before the slice in brackets
        {"LongTitleIsCut", a600, std::string(515, 'a')},
        {"NoHalfCharacter", accented, std::string(514, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->CDocument::SetTitle(c.title.c_str()); // the project path as it is, however long
        frame->OnUpdateFrameTitle(TRUE);
        EXPECT_EQ(std::string(frame->GetWindowTextString().GetString()), c.caption);
    }
}

TEST_F(MainFrameTest, KeysOfTheAcceleratorTableRunTheirEnabledCommands) {
    Start();
    ScriptedCommonDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    QWidget* window = window_record::WidgetOf(Main()->GetSafeHwnd());
    // sendEvent delivers the key to the widget at once, without the event queue, so the outcome
    // can be checked as soon as press returns.
    auto press = [window](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(window, &up);
    };
    // Ctrl+O opens the file dialog (cancelled here).
    dialogs.Cancel();
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.FileRequests().size(), 1u);
    // Ctrl+S and Ctrl+V name commands nothing handles: nothing happens.
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    // Still the single request made by Ctrl+O.
    EXPECT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MainFrameTest, TheDocumentsCloseWhileTheMainWindowSaysItIsClosing) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    // Changed settings that cannot be written: closing asks whether to retry.
    SViewSettings settings = *doc->GetViewSettings();
    // Picks a contrast other than the current one, 40 when it is 50 and 50 otherwise, so the saved
    // settings differ whatever the defaults are.
    settings.Slice_Contrast = settings.Slice_Contrast == 50 ? 40 : 50;
    doc->SaveViewSettings(&settings);
    // The folder goes only after the project is open and its settings are changed, so that the
    // failure comes at closing.
    fs::remove_all(survey.dir());
    std::vector<bool> closing;
    // Each box records whether the main window says at that moment that it is closing; the pointer
    // is tested first, so a missing window counts as false. IDNO declines the retry and lets the
    // closing go on.
    const auto previous = MessageBoxProvider::Install([&](HWND, const char*, const char*, UINT) {
        closing.push_back(Main() && Main()->IsClosing());
        return IDNO;
    });
    EXPECT_FALSE(Main()->IsClosing());
    // Closing the main window closes the document too, so doc must not be used after this call.
    Main()->SendMessage(WM_CLOSE);
    MessageBoxProvider::Install(previous);
    // A list of one element: exactly one box came up, and IsClosing was true while it did.
    EXPECT_EQ(closing, std::vector<bool>{true});
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

} // namespace
