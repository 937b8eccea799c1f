/*
 * Checks the help error dialog's texts and its link without opening a browser. RecordingShell
 * takes the place of ShellExecute, notes what the dialog asks for and returns a result chosen by
 * the test, while ScriptedDialogs presses the buttons. The tests cover given texts, a link that
 * fails to open, and a dialog built with no texts at all.
 */
#include "karvel/shell/HelpErrDlg.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ShellExecute.h"
#include "platform/gui/WinControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dlg = CHelpErrDlg;

// Holds the parts of a ShellExecute call that the tests compare; the defaulted equality lets whole
// lists of calls be compared at once.
struct ShellCall {
    std::string operation;
    std::string file;
    int show;
    bool operator==(const ShellCall&) const = default;
};

// Every ShellExecute recorded and answered with `result`.
class RecordingShell {
public:
    // The handler captures this, so the object must stay where it was made for as long as it is
    // installed; that is why copying is deleted below.
    explicit RecordingShell(int result) {
        m_previous = ShellExecuteProvider::Install(
            [this, result](const char* operation, const char* file, const char*, const char*, int show) {
                // A std::string cannot be built from a null pointer, so a null argument is
                // recorded as an empty text.
                calls.push_back({operation ? operation : "", file ? file : "", show});
                return result;
            });
    }
    // Puts the earlier handler back, so recorders must end in the reverse order of their creation,
    // as locals do.
    ~RecordingShell() { ShellExecuteProvider::Install(m_previous); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    std::vector<ShellCall> calls;

private:
    ShellExecuteProvider::Handler m_previous;
};

class HelpErrDlgTest : public ::testing::Test {
protected:
    HelpErrDlgTest() { ResourceTable::AddDialog(Dlg::IDD, Dlg::Template()); }

    static std::string Text(CDialog& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return std::string(text);
    }
};

TEST_F(HelpErrDlgTest, GivenTextsReplaceTheTemplatesAndTheLinkOpensMaximised) {
    // ShellExecute reports success with a value above 32, so 42 stands for a link that opened.
    RecordingShell shell(42);
    ScriptedDialogs dialogs;
    dialogs.Expect(Dlg::IDD)
        .Do([](CDialog& dialog) {
            EXPECT_EQ(Text(dialog, Dlg::IDC_HEADING), "Unable to display the KMZ file.");
            EXPECT_EQ(Text(dialog, Dlg::IDC_DETAIL), "No application is associated with .kmz files.");
            EXPECT_EQ(Text(dialog, Dlg::IDC_EXPLANATION), "Install a globe viewer.");
            EXPECT_EQ(Text(dialog, Dlg::IDC_LINK), "https://example.org/viewer");
        })
        .Click(Dlg::IDC_LINK)
        .Click(IDOK);
    Dlg dialog(nullptr, "Unable to display the KMZ file.", "No application is associated with .kmz files.",
               "Install a globe viewer.", "https://example.org/viewer");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shell.calls,
              (std::vector<ShellCall>{{"open", "https://example.org/viewer", SW_SHOWMAXIMIZED}}));
}

TEST_F(HelpErrDlgTest, ALinkTheDesktopCannotOpenIsReported) {
    // SE_ERR_NOASSOC is 31, within the range up to 32 that means failure, so the click must lead
    // to the message box.
    RecordingShell shell(SE_ERR_NOASSOC);
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.Expect(Dlg::IDD).Click(Dlg::IDC_LINK).Click(IDOK);
    Dlg dialog(nullptr, nullptr, "detail", nullptr, "https://example.org/viewer");
    dialog.DoModal();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Unable to load web site");
}

TEST_F(HelpErrDlgTest, WithoutTextsTheTemplateStaysAndTheLinkDoesNothing) {
    RecordingShell shell(42);
    std::string linkCaption;
    ScriptedDialogs dialogs;
    dialogs.Expect(Dlg::IDD)
        .Do([&](CDialog& dialog) {
            EXPECT_EQ(Text(dialog, Dlg::IDC_HEADING), "Unable to display help file.");
            EXPECT_EQ(Text(dialog, Dlg::IDC_DETAIL), "");
            EXPECT_FALSE(Text(dialog, Dlg::IDC_EXPLANATION).empty());
            // Copied out during the script, while the dialog and its controls exist, and compared
            // after DoModal has returned.
            linkCaption = Text(dialog, Dlg::IDC_LINK);
        })
        .Click(Dlg::IDC_LINK)
        .Click(IDOK);
    Dlg dialog(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(linkCaption, "pdfreaders.org");
    // The template's caption looks like an address, but without a link given to the constructor
    // the click must not reach the shell.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CHelpErrDlg");
}

} // namespace
