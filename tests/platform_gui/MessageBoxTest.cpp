/*
 * Exercises message boxes through whichever provider is installed: a script that hands out queued
 * answers and records each box, the toolkit's real box, or standard error where no window can be
 * seen. The provider is shared by the whole process, so a script gives it back at the end of its
 * scope, and the cases that install the toolkit's provider put the previous one back themselves. A
 * real box blocks its caller, so those cases start a timer first and let it press the button.
 * Boxes held back by drawing come only when the event loop runs, which the last case does by hand.
 */
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/DrawingScope.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/QtMessageBoxProvider.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, ScriptedAnswersComeBackInOrderAndTextsAreRecorded) {
    ScriptedMessageBoxes boxes;
    // Answers are taken one per box in the order queued, so these three lines must match the order
    // of the calls below.
    boxes.Answer(IDYES);
    boxes.Answer(IDCANCEL);
    boxes.Answer(IDOK);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(AfxMessageBox("Really?", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("Image failed to draw with the current resolution."), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "Save changes?");
    EXPECT_EQ(boxes.Shown()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    // The third call names no type, and the default that gets recorded is MB_OK.
    EXPECT_EQ(boxes.Shown()[2].type, MB_OK);
    EXPECT_EQ(boxes.Unused(), 0u);
}

TEST(MessageBoxTest, UnscriptedOrImpossibleAnswersFailAtOnce) {
    const struct {
        UINT type;
        int queued; // 0: none
        // What the call returns once the problem handler has come back: OK, No or Cancel for the
        // three types, and the queued answer is dropped if the box has no such button. A queued
        // IDOK on an MB_YESNO box therefore gives IDNO.
        int answer;
    } cases[] = {{MB_OK, 0, IDOK},
                 {MB_YESNO, 0, IDNO},
                 {MB_YESNOCANCEL, 0, IDCANCEL},
                 {MB_OK, IDYES, IDOK},
                 {MB_YESNO, IDOK, IDNO}};
    for (const auto& c : cases) {
        std::string problem;
        // A handler of its own replaces the default, which ends the process, so the call returns
        // and the report can be read. The string it writes to is declared first and so outlives
        // the script.
        ScriptedMessageBoxes boxes([&](const std::string& p) { problem = p; });
        if (c.queued)
            boxes.Answer(c.queued);
        EXPECT_EQ(AfxMessageBox("Continue?", c.type), c.answer);
        EXPECT_NE(problem.find("\"Continue?\""), std::string::npos) << problem;
    }
}

TEST(MessageBoxTest, UnscriptedBoxStopsTheProcessByDefault) {
    // The statement runs in a child process, so its end does not take the test run with it; the
    // pattern is matched against the child's standard error.
    EXPECT_DEATH(
        {
            ScriptedMessageBoxes boxes;
            AfxMessageBox("Nobody answers this", MB_OK | MB_ICONEXCLAMATION);
        },
        "unscripted message box: \"Nobody answers this\"");
}

TEST(MessageBoxTest, ScriptsNestAndRestoreThePreviousProvider) {
    ScriptedMessageBoxes outer;
    outer.Answer(IDNO);
    {
        // Takes over from the outer script until the closing brace. The outer answer, IDNO, stays
        // queued meanwhile, so a mix-up of the two scripts would show in the answers.
        ScriptedMessageBoxes inner;
        inner.Answer(IDYES);
        EXPECT_EQ(AfxMessageBox("inner", MB_YESNO), IDYES);
    }
    EXPECT_EQ(AfxMessageBox("outer", MB_YESNO), IDNO);
    // The box asked inside the block was recorded by the inner script alone.
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].text, "outer");
}

TEST(MessageBoxTest, BothEntryPointsShareTheScriptEvenWhenTheToolkitStartsLater) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDOK);
    // Starting the toolkit after the script is in place must not put another provider over it.
    GuiApplication::Ensure();
    EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "Registry Error", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("Done"), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Overwrite?");
    EXPECT_EQ(boxes.Shown()[1].text, "Done");
}

TEST(MessageBoxTest, TheToolkitsBoxCarriesItsCaption) {
    GuiApplication::Ensure();
    // The tests' platform shows no window, so the toolkit's boxes are not the default here.
    const MessageBoxProvider::Handler previous = MessageBoxProvider::Install(&QtMessageBoxProvider::Show);
    const struct {
        const char* caption;  // null: through AfxMessageBox
        const char* appTitle; // the string table's application title, or none
        QString title;
    } cases[] = {{"Registry Error", "Surveyor", "Registry Error"},
                 {nullptr, nullptr, QApplication::applicationDisplayName()},
                 {nullptr, "Surveyor", "Surveyor"}};
    for (const auto& c : cases) {
        // The string table is shared and outlives a round: without this, the title "Surveyor" from
        // the first row would still be there in the second, which expects the application's
        // display name.
        ResourceTable::Clear();
        if (c.appTitle)
            ResourceTable::AddStrings({{AFX_IDS_APP_TITLE, c.appTitle}});
        // Both are filled by the timer's callback while the call below is still blocked.
        QString title;
        QString text;
        // Look for the box among the top-level widgets until it shows: what earlier tests left
        // active must not decide which window is answered.
        QTimer finder;
        // Runs inside the box's own event loop. The text is compared too, so that another visible
        // message box is not answered by mistake.
        QObject::connect(&finder, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible() || box->text() != "Keep it?")
                    continue;
                // The timer stops first so that no further tick handles the same box, and the
                // title and text are copied before the click ends it.
                finder.stop();
                title = box->windowTitle();
                text = box->text();
                box->button(QMessageBox::No)->click();
                return;
            }
        });
        // Must come before the call, which does not return until the callback has clicked No.
        finder.start(5);
        const int answer = c.caption ? MessageBox(nullptr, "Keep it?", c.caption, MB_YESNO | MB_ICONQUESTION)
                                     : AfxMessageBox("Keep it?", MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(answer, IDNO);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, "Keep it?");
    }
    // The checks above are EXPECTs, which do not leave the function, so this clean-up is reached
    // even when one fails.
    ResourceTable::Clear();
    MessageBoxProvider::Install(previous);
}

TEST(MessageBoxTest, CtrlCCopiesCaptionTextAndButtons) {
    GuiApplication::Ensure();
    const MessageBoxProvider::Handler previous = MessageBoxProvider::Install(&QtMessageBoxProvider::Show);
    // Empties the clipboard so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTimer finder;
    QObject::connect(&finder, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The shortcut belongs to the box's window, so the key waits until that window is active.
        if (QApplication::activeWindow() != box) {
            // Activation may take effect only later, so the callback returns with the timer still
            // running and looks again at the next tick.
            box->activateWindow();
            return;
        }
        finder.stop();
        // The copy has to happen while the box is open; the click on Yes then lets the blocked
        // call return.
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        box->button(QMessageBox::Yes)->click();
    });
    finder.start(5);
    EXPECT_EQ(MessageBox(nullptr, "Overwrite the file?\nIt exists.", "Export", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    // The rule line stands before, between and after the three parts. Each button's name is
    // followed by three spaces, the last one too, and carries no mnemonic mark.
    const QString rule = "---------------------------\n";
    EXPECT_EQ(QApplication::clipboard()->text(),
              rule + "Export\n" + rule + "Overwrite the file?\nIt exists.\n" + rule + "Yes   No   \n" + rule);
    MessageBoxProvider::Install(previous);
}

TEST(MessageBoxTest, WhereNoWindowIsSeenAnUnscriptedBoxGoesToStandardError) {
    GuiApplication::Ensure();
    ::testing::internal::CaptureStderr();
    // Zero is no button's id, so a caller can tell that nobody answered.
    EXPECT_EQ(AfxMessageBox("Colour Map files not found", MB_ICONERROR), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Colour Map files not found"), std::string::npos);
}

} // namespace

namespace {

// While the program draws, a box that only informs answers OK at once and comes once the
// outermost drawing is done, in the order asked; a question comes at once.
TEST(MessageBoxTest, BoxesAskedWhileDrawingComeOnceTheDrawingIsDone) {
    GuiApplication::Ensure();
    ScriptedMessageBoxes boxes;
    // IDYES is queued first although the question is asked last: the question is the first box to
    // be shown, and the two postponed ones take the IDOKs later.
    boxes.Answer(IDYES);
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    {
        const DrawingScope drawing;
        {
            const DrawingScope inner;
            // This OK comes from the postponement and not from the script, whose next answer is
            // still IDYES.
            EXPECT_EQ(AfxMessageBox("Cannot cache."), IDOK);
        }
        // The inner scope has ended but the outer one is still open, so even a run of the event
        // loop must not bring the postponed box yet.
        GuiApplication::ProcessEvents();
        EXPECT_EQ(AfxMessageBox("Cannot draw.", MB_ICONERROR), IDOK);
        EXPECT_EQ(AfxMessageBox("Go on?", MB_YESNO), IDYES);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Go on?");
    }
    // The end of the outermost scope does not show the boxes itself; they wait for the next run of
    // the event loop.
    EXPECT_EQ(boxes.Shown().size(), 1u) << "shown before the event loop ran";
    GuiApplication::ProcessEvents();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].text, "Cannot cache.");
    EXPECT_EQ(boxes.Shown()[2].text, "Cannot draw.");
    EXPECT_EQ(boxes.Shown()[2].type, UINT(MB_ICONERROR));
    EXPECT_EQ(boxes.Unused(), 0u);
}

} // namespace
