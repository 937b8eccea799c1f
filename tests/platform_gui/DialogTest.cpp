/*
 * Plays scripted user input into modal dialogs off screen and checks the resulting notifications,
 * data exchange, focus, timers, nesting and end codes. In most tests ScriptedDialogs::Expect
 * queues the steps first, and DoModal then plays them against the dialog, so a script has to be
 * complete before DoModal is called. Steps given to Do run inside the modal loop, the place to
 * look at controls while they exist. LoggingDialog records what its handlers receive in a log, and
 * NotificationsOf hands back the part of that log caused by one action. Message boxes take their
 * answers from a similar queue in ScriptedMessageBoxes.
 */
#include "TestDialogs.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CListBox.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WinControls.h"

#include "platform/gui/WindowRecord.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace test_dialogs;
using Log = std::vector<std::string>;

// Registers the dialog templates before each test, since the dialogs are built from them by id.
// Registration therefore repeats within one process and has to tolerate that.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTemplates(); }
};

// Runs `act` in a shown modal dialog and returns the notifications it caused.
Log NotificationsOf(const std::function<void(ScriptedDialogs::Script&)>& act,
                    const std::function<void(LoggingDialog&)>& check = {}) {
    ScriptedDialogs dialogs;
    LoggingDialog dialog;
    // Gives each run the same start: two combo entries at index 0 and 1, radio A checked in its
    // group and push-like B in the other. The expectations of the callers build on this, for
    // example a third combo entry lands at index 2.
    dialog.onInit = [](LoggingDialog& d) {
        CComboBox* combo = static_cast<CComboBox*>(d.GetDlgItem(kCombo));
        combo->AddString("0.1000 (low)");
        combo->AddString("0.2000 (med)*");
        d.CheckRadioButton(kRadioA, kRadioB, kRadioA);
        d.CheckRadioButton(kPushLikeA, kPushLikeB, kPushLikeB);
    };
    Log log;
    // The script is filled in playing order: clear the log, the caller's action, copy the log,
    // cancel. None of it runs before DoModal, so the steps may capture locals of this function by
    // reference.
    ScriptedDialogs::Script& script = dialogs.Expect(kControlsDialog);
    // Drops whatever the set-up in onInit logged, so that only the action's own notifications are
    // compared.
    script.Do([](CDialog& d) { static_cast<LoggingDialog&>(d).log.clear(); });
    act(script);
    // The log is copied before the Cancel click, so closing the dialog adds nothing to it. The
    // check runs here too, while the controls still hold their state.
    script.Do([&](CDialog& d) {
        auto& logging = static_cast<LoggingDialog&>(d);
        log = logging.log;
        if (check)
            check(logging);
    });
    // Without this last step the script would run out with the dialog still open, which
    // ScriptedDialogs treats as a problem.
    script.Click(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return log;
}

TEST_F(DialogTest, NotificationsComeWhenThePlatformSendsThem) {
    // Each case compares the whole log, so a surplus notification fails as surely as a missing
    // one. The table separates changes by the program from input by the user: an edit reports
    // both, and typing "12" reports once per character, while combo, radio buttons and slider stay
    // silent when the program changes them. A click on a radio button that is already checked is
    // still reported.
    const struct {
        const char* name;
        std::function<void(ScriptedDialogs::Script&)> act;
        Log expected;
    } cases[] = {
        {"program sets edit text",
         [](auto& s) { s.Do([](CDialog& d) { d.SetDlgItemText(kEdit, "abc"); }); },
         {"edit change"}},
        {"program sets the same edit text twice",
         [](auto& s) {
             // The second call changes nothing in the text but must notify all the same: an edit
             // reports each setting without comparing old and new text.
             s.Do([](CDialog& d) {
                 d.SetDlgItemText(kEdit, "x");
                 d.SetDlgItemText(kEdit, "x");
             });
         },
         {"edit change", "edit change"}},
        {"user types into edit", [](auto& s) { s.Type(kEdit, "12"); }, {"edit change", "edit change"}},
        {"program fills and selects in combo",
         [](auto& s) {
             // Four different ways to change a combo from code, none of which may notify. Index 2
             // is the entry just added, after the two from onInit, and "0.1" selects "0.1000
             // (low)" by its beginning.
             s.Do([](CDialog& d) {
                 auto* combo = static_cast<CComboBox*>(d.GetDlgItem(kCombo));
                 combo->AddString("0.4000 (high)");
                 combo->SetCurSel(2);
                 combo->SetWindowText("0.5");
                 combo->SelectString(-1, "0.1");
             });
         },
         {}},
        {"user chooses a combo entry", [](auto& s) { s.Choose(kCombo, 1); }, {"combo select"}},
        {"user types into combo", [](auto& s) { s.Type(kCombo, "7"); }, {"combo edit"}},
        {"program checks radio buttons",
         [](auto& s) { s.Do([](CDialog& d) { d.CheckRadioButton(kRadioA, kRadioB, kRadioB); }); },
         {}},
        {"user clicks the checked radio button", [](auto& s) { s.Click(kRadioA); }, {"radio A"}},
        {"user clicks the other radio button", [](auto& s) { s.Click(kRadioB); }, {"radio B"}},
        {"auto check box toggles before the click",
         [](auto& s) { s.Click(kCheck).Click(kCheck); },
         {"check on", "check off"}},
        {"program moves slider",
         [](auto& s) { s.Do([](CDialog& d) { static_cast<LoggingDialog&>(d).slider.SetPos(40); }); },
         {}},
        {"user moves slider", [](auto& s) { s.Slide(kSlider, 30); }, {"slider 30 at 30"}},
        {"push-like radio clicked twice",
         [](auto& s) { s.Click(kPushLikeA).Click(kPushLikeA); },
         {"push-like A", "push-like A"}},
    };
    // Every case gets a new dialog from NotificationsOf, so no selection or text carries over into
    // the next one.
    for (const auto& c : cases)
        EXPECT_EQ(NotificationsOf(c.act), c.expected) << c.name;
}

// The groups start with A and push-like B checked. The second click on B must leave it checked,
// since a radio button is not switched off by clicking it, and the click on push-like A must clear
// push-like B only.
TEST_F(DialogTest, RadioGroupsKeepOneButtonChecked) {
    NotificationsOf([](auto& s) { s.Click(kRadioB).Click(kRadioB).Click(kPushLikeA); },
                    [](LoggingDialog& d) {
                        EXPECT_EQ(d.IsDlgButtonChecked(kRadioA), BST_UNCHECKED);
                        EXPECT_EQ(d.IsDlgButtonChecked(kRadioB), BST_CHECKED);
                        EXPECT_EQ(d.IsDlgButtonChecked(kPushLikeA), BST_CHECKED);
                        EXPECT_EQ(d.IsDlgButtonChecked(kPushLikeB), BST_UNCHECKED);
                        // Another group is not touched.
                        EXPECT_EQ(d.IsDlgButtonChecked(kCheck), BST_UNCHECKED);
                    });
}

// A drop-down combo completes nothing: "0.1" stays "0.1", not the entry "0.1000 (low)".
TEST_F(DialogTest, TextTypedIntoAComboStaysAsTyped) {
    // The first two texts are beginnings of existing entries, where completion would show; "7"
    // matches no entry at all.
    for (const char* typed : {"0.1", "0.2000", "7"}) {
        NotificationsOf([typed](auto& s) { s.Type(kCombo, typed); },
                        [typed](LoggingDialog& d) {
                            CString text;
                            d.GetDlgItemText(kCombo, text);
                            EXPECT_STREQ(text.GetString(), typed);
                        });
    }
}

TEST_F(DialogTest, AListTakingTheFocusSelectsNothing) {
    // Choose is a script step of its own, so the checks before and after it need two separate Do
    // steps; inside a single Do the choice could not happen in between.
    NotificationsOf([](auto& s) {
        s.Do([](CDialog& d) {
            auto* list = static_cast<CListBox*>(d.GetDlgItem(kList));
            list->AddString("North");
            list->AddString("South");
            // Focus arrives while the list has entries but no selection, the case in which a
            // toolkit may pick the current row by itself. LB_ERR means that nothing is selected.
            d.GotoDlgCtrl(list);
            EXPECT_EQ(list->GetCurSel(), LB_ERR);
        });
        s.Choose(kList, 1);
        s.Do([](CDialog& d) { EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(kList))->GetCurSel(), 1); });
    });
}

TEST_F(DialogTest, SortedComboIgnoresCaseAndSelectStringWraps) {
    NotificationsOf([](auto& s) {
        s.Do([](CDialog& d) {
            CComboBox& list = static_cast<LoggingDialog&>(d).sorted;
            // Added out of order on purpose of the sort: "Bone.cmp" and "BONE.cmp" are equal
            // without case, so they keep the order in which they were added, and both precede
            // "bone2.cmp" because '.' sorts before '2'.
            for (const char* name : {"jet.cmp", "Bone.cmp", "autumn.cmp", "bone2.cmp", "BONE.cmp"})
                list.AddString(name);
            std::vector<std::string> order;
            for (int i = 0; i < list.GetCount(); ++i) {
                CString text;
                list.GetLBText(i, text);
                order.push_back(text.GetString());
            }
            EXPECT_EQ(order, (std::vector<std::string>{"autumn.cmp", "Bone.cmp", "BONE.cmp", "bone2.cmp",
                                                       "jet.cmp"}));
            // A search begins at the entry after `start`, compares beginnings without case and
            // wraps at the end. With start 3 and "bone" it looks at 4 (jet), 0 (autumn) and then 1
            // (Bone), so it finds 1; with start 1 it begins at 2 and finds "BONE.cmp". Start -1
            // begins at the first entry, and start 4, the last index, goes straight on to 0.
            const struct {
                int start;
                const char* text;
                int found;
            } searches[] = {{-1, "bone", 1}, {1, "BONE", 2},     {3, "bone", 1}, {0, "bone2", 3},
                            {4, "A", 0},     {-1, "zz", CB_ERR}, {2, "", 3}};
            for (const auto& s : searches) {
                EXPECT_EQ(list.SelectString(s.start, s.text), s.found) << s.start << " " << s.text;
                // A failed search has no index to compare the selection with.
                if (s.found != CB_ERR) {
                    EXPECT_EQ(list.GetCurSel(), s.found);
                }
            }
        });
    });
}

TEST_F(DialogTest, DialogUnitsFollowTheFontsBaseUnits) {
    NotificationsOf([](auto& s) {
        s.Do([](CDialog& d) {
            // Base units of the dialog font, read back through a four-by-eight unit box.
            RECT unit{0, 0, 4, 8};
            d.MapDialogRect(&unit);
            // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth
            // of the base height, so the four-by-eight box maps to exactly one base unit each way.
            // Later expectations are computed from these measured values and hold for any font
            // within the ranges below.
            const int baseX = unit.right, baseY = unit.bottom;
            EXPECT_GE(baseX, 5);
            EXPECT_LE(baseX, 7);
            EXPECT_GE(baseY, 12);
            EXPECT_LE(baseY, 14);
            RECT client{};
            d.GetClientRect(&client);
            // The template is 270 by 213 units. Adding half the divisor rounds to the nearest
            // pixel: a base width of 7 gives 1890 / 4 = 472.5, and (1890 + 2) / 4 yields 473.
            EXPECT_EQ(client.right, (270 * baseX + 2) / 4);
            EXPECT_EQ(client.bottom, (213 * baseY + 4) / 8);
            // The edit's rectangle in dialog units. Its corners are mapped first and subtracted
            // afterwards, because rounding a mapped width on its own could differ by a pixel from
            // the distance between two rounded corners.
            RECT edit{7, 7, 67, 21};
            d.MapDialogRect(&edit);
            RECT editClient{};
            d.GetDlgItem(kEdit)->GetClientRect(&editClient);
            // The client area has to equal the full mapped box, so no frame may be taken from it.
            EXPECT_EQ(editClient.right, edit.right - edit.left);
            EXPECT_EQ(editClient.bottom, edit.bottom - edit.top);
            // Narrowed to 220 pixels, the window shows the first column and cuts the second.
            WINDOWPLACEMENT placement{};
            // The placement is read before it is changed, so that only the right edge differs in
            // what is written back. Reading it again afterwards shows what the window really took.
            d.GetWindowPlacement(&placement);
            placement.rcNormalPosition.right = placement.rcNormalPosition.left + 220;
            d.SetWindowPlacement(&placement);
            d.GetWindowPlacement(&placement);
            EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 220);
            d.GetClientRect(&client);
            // Not an equality, because a window frame may take some of the 220 pixels.
            EXPECT_LE(client.right, 220);
            // The second column in dialog units. For base widths of 5 to 7 it begins at 150 to 210
            // pixels and ends at 250 to 350, so a window 220 wide has to cut through it.
            RECT second{120, 7, 200, 67};
            d.MapDialogRect(&second);
            EXPECT_LT(second.left, client.right);
            EXPECT_GT(second.right, client.right);
        });
    });
}

TEST_F(DialogTest, DataExchangeFailureShowsTheMessageFocusesAndStops) {
    ScriptedMessageBoxes boxes;
    // One answer for each refusal below: "abc", "inf", 0.31, the count 500 on OK, and the count
    // 500 again through the direct UpdateData call.
    for (int i = 0; i < 5; ++i)
        boxes.Answer(IDOK);
    ScriptedDialogs dialogs;
    LoggingDialog dialog;
    // Builds a step that expects the control `id` to have the focus with its whole text selected,
    // so that typing replaces the refused value.
    const auto focusedAndSelected = [](int id) {
        return [id](CDialog& d) {
            auto* edit = static_cast<CEdit*>(d.GetDlgItem(id));
            // Compares addresses, so GetFocus and GetDlgItem must hand out the same object for one
            // window.
            EXPECT_EQ(CWnd::GetFocus(), edit);
            // Starting at -1 lets a GetSel that writes nothing fail the checks.
            int start = -1, end = -1;
            edit->GetSel(start, end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, edit->GetWindowTextString().GetLength());
        };
    };
    // The fields are exchanged in the order velocity, count, thickness, and the first refusal ends
    // the pass. Thickness gets its "7" at the start, yet its member changes only on the last OK,
    // once velocity and count pass. Blanks around " 0.2 " are accepted.
    dialogs.Expect(kControlsDialog)
        .Do([](CDialog& d) {
            // The framework filled the controls as it prints numbers.
            CString text;
            d.GetDlgItemText(kVelocity, text);
            EXPECT_STREQ(text.GetString(), "0.1");
        })
        .Type(kVelocity, "abc")
        .Type(kThickness, "7")
        .Click(IDOK)
        .Do(focusedAndSelected(kVelocity))
        .Type(kVelocity, "inf")
        .Click(IDOK)
        .Type(kVelocity, "0.31")
        .Click(IDOK)
        .Do(focusedAndSelected(kVelocity))
        .Type(kVelocity, " 0.2 ")
        .Type(kCount, "500")
        .Click(IDOK)
        .Do(focusedAndSelected(kCount))
        .Do([](CDialog& d) {
            auto& logging = static_cast<LoggingDialog&>(d);
            // Read up to the failing field (which holds the value it refused), not after it.
            EXPECT_DOUBLE_EQ(logging.velocity, 0.2);
            // The member already holds 500 although the range ends at 100: the value is stored
            // before its range is checked.
            EXPECT_EQ(logging.count, 500);
            EXPECT_DOUBLE_EQ(logging.thickness, 1.5);
            // Called directly, the exchange fails just as it does behind OK and shows the fifth
            // message box.
            EXPECT_FALSE(logging.UpdateData(TRUE));
        })
        .Type(kCount, "50")
        .Click(IDOK);
    // Four OK clicks are refused and leave the dialog open; only the fifth, with the count at 50,
    // ends it.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> texts;
    for (const auto& box : boxes.Shown()) {
        texts.push_back(box.text);
        EXPECT_EQ(box.type, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Please enter a number.", "Please enter a number.",
                                               "Please enter a number between 0.01 and 0.3.",
                                               "Please enter an integer between 0 and 100.",
                                               "Please enter an integer between 0 and 100."}));
    EXPECT_DOUBLE_EQ(dialog.velocity, 0.2);
    EXPECT_EQ(dialog.count, 50);
    // The "7" typed at the very beginning survived all refusals in its control and arrives with
    // the accepted pass.
    EXPECT_DOUBLE_EQ(dialog.thickness, 7);
}

TEST_F(DialogTest, NumbersThatAreNotFiniteOrWholeAreRefused) {
    // The accepted numbers lie within 0.01 to 0.3 (2.5e-2 is 0.025), so the range check does not
    // interfere. Leading blanks and exponents are fine; "1e999" overflows a double, "0.2x" has a
    // rest after the number, and a decimal comma is not read.
    const struct {
        const char* velocity;
        bool accepted;
    } cases[] = {{"0.25", true},   {"  .3", true},  {"2.5e-2", true}, {"nan", false}, {"-inf", false},
                 {"1e999", false}, {"0.2x", false}, {"", false},      {"0,2", false}};
    for (const auto& c : cases) {
        // A new queue for each case, so that Shown().at(0) is the box of this case. An answer is
        // queued only where a refusal is expected.
        ScriptedMessageBoxes boxes;
        if (!c.accepted)
            boxes.Answer(IDOK);
        ScriptedDialogs dialogs;
        LoggingDialog dialog;
        // Carries the outcome out of the step, since DoModal returns IDCANCEL either way. If the
        // step never ran, FALSE would fail the accepted cases.
        BOOL result = FALSE;
        dialogs.Expect(kControlsDialog)
            .Type(kVelocity, c.velocity)
            .Do([&](CDialog& d) { result = d.UpdateData(TRUE); })
            .Click(IDCANCEL);
        dialog.DoModal();
        EXPECT_EQ(result != FALSE, c.accepted) << c.velocity;
        if (!c.accepted) {
            EXPECT_EQ(boxes.Shown().at(0).text, "Please enter a number.") << c.velocity;
        }
    }
}

TEST_F(DialogTest, TimersTickInsideTheModalLoop) {
    ScriptedDialogs dialogs;
    LoggingDialog dialog;
    // At 20 ms the timer could tick about 50 times during the wait; the test asks for two.
    dialog.onInit = [](LoggingDialog& d) { d.SetTimer(1, 20); };
    // A generous wait: under a loaded test run the 20 ms timer may tick late, but it must tick.
    dialogs.Expect(kControlsDialog).Wait(1000).FireTimer(9).Click(IDCANCEL);
    // Timer 9 is never set. FireTimer delivers its tick directly, so the handler can be tested for
    // an id without waiting for a real interval.
    dialog.DoModal();
    EXPECT_GE(dialog.timerTicks, 2);
    // Timer 1 may still tick between the fired timer and the click.
    EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "timer 9"), dialog.log.end());
}

TEST_F(DialogTest, MessageBoxAndDialogNestInsideADialog) {
    // The nest button's handler asks a question and then opens a second modal dialog, so both
    // answers have to be queued before the outer dialog starts.
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDYES);
    ScriptedDialogs dialogs;
    LoggingDialog dialog;
    // The click returns only after the nested dialog has ended, so Escape reaches the outer
    // dialog. Scripts are queued in the order in which the dialogs open.
    dialogs.Expect(kControlsDialog).Click(kNestButton).Key(VK_ESCAPE);
    dialogs.Expect(kNestedDialog).Key(VK_RETURN);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The 1 is IDOK, the result of Return in the nested dialog.
    EXPECT_EQ(dialog.log, (Log{"asked yes", "nested 1"}));
    // A script left over would mean that an expected dialog never opened.
    EXPECT_EQ(dialogs.Unused(), 0u);
}

TEST_F(DialogTest, EndCodesComeBackFromDoModal) {
    // EndDialog may pass any code, here 20, while closing the window counts as Cancel and Return
    // as OK.
    const struct {
        std::function<void(ScriptedDialogs::Script&)> act;
        INT_PTR result;
    } cases[] = {
        {[](auto& s) { s.Do([](CDialog& d) { d.EndDialog(20); }); }, 20},
        {[](auto& s) { s.Close(); }, IDCANCEL},
        {[](auto& s) { s.Key(VK_RETURN); }, IDOK},
        {[](auto& s) {
             // With OK disabled, Return must not end the dialog. The Escape after it both proves
             // that the dialog is still open and closes it.
             s.Do([](CDialog& d) { d.GetDlgItem(IDOK)->EnableWindow(FALSE); }).Key(VK_RETURN).Key(VK_ESCAPE);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        LoggingDialog dialog;
        c.act(dialogs.Expect(kControlsDialog));
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(DialogTest, ADialogWithoutScriptFailsAtOnce) {
    std::vector<std::string> problems;
    {
        // With a handler, problems are collected and the dialog is cancelled; without one, as in
        // the death test below, the process stops. `problems` is declared outside the block
        // because the handler writes to it by reference.
        ScriptedDialogs dialogs([&](const std::string& p) { problems.push_back(p); });
        LoggingDialog unscripted;
        EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
        // The script has a step but none that closes the dialog, so it runs out and the dialog is
        // cancelled for it.
        dialogs.Expect(kControlsDialog).Type(kEdit, "still open");
        LoggingDialog unfinished;
        EXPECT_EQ(unfinished.DoModal(), IDCANCEL);
    }
    // Has to stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "unscripted dialog: \"Controls\"");
    EXPECT_EQ(problems[1], "script done with the dialog still open: \"Controls\"");
    EXPECT_DEATH(
        {
            ScriptedDialogs dialogs;
            LoggingDialog dialog;
            dialog.DoModal();
        },
        "unscripted dialog");
}

TEST_F(DialogTest, ModelessDialogShowsAndHidesOnEnd) {
    LoggingDialog dialog;
    // Create returns at once without a modal loop, so this test acts on the controls directly and
    // needs no script.
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.GetDlgItem(kEdit)->EnableWindow(FALSE);
    EXPECT_FALSE(dialog.GetDlgItem(kEdit)->IsWindowEnabled());
    dialog.GetDlgItem(kCheck)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(dialog.GetDlgItem(kCheck)->IsWindowVisible());
    // The framed static is a window of its own that the program paints.
    CDC* dc = dialog.GetDlgItem(kFrame)->GetDC();
    dc->FillSolidRect(0, 0, 5, 5, RGB(10, 20, 30));
    EXPECT_EQ(dc->GetPixel(2, 2), RGB(10, 20, 30));
    // Pairs with GetDC above; the pixel is read before the DC is given back.
    dialog.GetDlgItem(kFrame)->ReleaseDC(dc);
    // There is no modal loop to leave here, so what remains visible of EndDialog is that the
    // window is hidden.
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

// Alt and a label's underlined letter go to the control after the label, its text selected, so
// that typing replaces the value; the label keeps its text as the program gave it.
TEST_F(DialogTest, ALabelsMnemonicFocusesTheControlAfterIt) {
    LoggingDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // The key has to travel through Qt's own event handling to be taken as a mnemonic, which needs
    // the real widget behind the window handle.
    QWidget* window = dialog.GetSafeHwnd()->widget;
    window->activateWindow();
    // Until the window is active, QApplication::focusWidget() may be null and keyClick below would
    // have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    dialog.SetDlgItemText(kThickness, "2.5");
    // Starts the focus in another control, so that it can reach the thickness field only through
    // the key.
    dialog.GetDlgItem(kEdit)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kThickness));
    int start = -1;
    int end = -1;
    static_cast<CEdit*>(dialog.GetDlgItem(kThickness))->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // Three characters, the length of "2.5": the whole value is selected.
    EXPECT_EQ(end, 3);
    CString label;
    dialog.GetDlgItemText(kThicknessLabel, label);
    // The ampersand marks the K used above and must still be in the text the program reads.
    EXPECT_STREQ(label.GetString(), "Thic&kness:");
    dialog.EndDialog(IDCANCEL);
}

// Cancelling it quietly would let a test pass over a dialog it never expected.
TEST(HeadlessDialogDeathTest, AModalDialogNobodyDrivesStopsTheProcessOffScreen) {
    // This style runs the test binary again for the child process instead of only forking, which
    // matters once a GUI application with threads may exist. The child goes through the lines
    // below as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A plain TEST has no fixture, so the templates are registered here.
    RegisterTemplates();
    GuiApplication::Ensure();
    // On a real screen the dialog would open and wait for a user, so the test must not go on.
    ASSERT_FALSE(GuiApplication::ShowsWindows()) << "the tests run off screen";
    EXPECT_DEATH(
        {
            LoggingDialog dialog;
            dialog.DoModal();
        },
        "Controls: no screen to show the dialog on and nobody drives it");
}

} // namespace
