/*
 * Checks the texts CAboutDlg builds and what the dialog shows. The formatting functions are called
 * directly with made-up input; the dialog is then run modally once, with a script that reads its
 * controls and presses OK. Since DoModal doesn't return until the script has ended the dialog, the
 * script comes first and copies out everything that is compared afterwards.
 */
#include "DialogLayoutChecks.h"

#include "karvel/shell/AboutDlg.h"

#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/win/MessageBoxProvider.h"

#include "platform/gui/DetachedDialogTemplate.h"
#include "platform/gui/WindowRecord.h"

#include <QLabel>
#include <QPixmap>
#include <QSize>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AboutDlg, VersionLineIsTheDottedVersionAndTheBuildClass) {
    struct Case {
        WORD version[4];
        const char* line;
    };
    // The first three numbers are the dotted version; the fourth picks the build class and
    // supplies its number. 2005 falls in the 2000s, so it is Beta with 2005 - 2000 = 5, and 950
    // gives 950 - 900 = 50. 899 is below the first class and is printed whole, while 0 adds
    // nothing.
    const Case cases[] = {
        {{4, 1, 1, 0}, "Version 4.1.1"},
        {{4, 1, 0, 2005}, "Version 4.1.0 Beta 5"},
        {{1, 2, 0, 950}, "Version 1.2.0 Pre-Alpha Prototype 50"},
        {{2, 0, 3, 899}, "Version 2.0.3 Special Build 899"},
        {{2, 0, 0, 900}, "Version 2.0.0 Pre-Alpha Prototype 0"},
        {{2, 0, 0, 999}, "Version 2.0.0 Pre-Alpha Prototype 99"},
        {{2, 0, 0, 1000}, "Version 2.0.0 Alpha 0"},
        {{2, 0, 0, 2999}, "Version 2.0.0 Beta 999"},
        {{2, 0, 0, 3000}, "Version 2.0.0 Release Candidate (Gamma) 0"},
        {{0, 1, 0, 0}, "Version 0.1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_STREQ(CAboutDlg::FormatVersionLine(c.version).GetString(), c.line);
    }
}

TEST(AboutDlg, ProgramNameAndCopyrightTexts) {
    EXPECT_STREQ(CAboutDlg::FormatProgramName("Karvel PN 123").GetString(), "Karvel (64 bit)");
    EXPECT_STREQ(CAboutDlg::FormatProgramName("Karvel").GetString(), "(64 bit)");
    // In window text a single & marks the shortcut letter and && shows one &, so each & is doubled
    // and a pair becomes four.
    EXPECT_STREQ(CAboutDlg::DoubleAmpersands("Korvane & Sons && Co").GetString(), "Korvane && Sons &&&& Co");
}

// The texts come from this program's version block, which is the program's own.
TEST(AboutDlg, ShowsTheRunningProgramsVersionBlock) {
    // Widgets need an application object, so it has to exist before the dialog is made.
    GuiApplication::Ensure();
    ScriptedDialogs dialogs([](const std::string& problem) { ADD_FAILURE() << problem; });
    CString title, caption, version, dip, comments, copyright;
    std::vector<QSize> icons;
    std::vector<std::string> crossed;
    dialogs.Expect(CAboutDlg::kTemplate)
        .Do([&](CDialog& dialog) {
            dialog.GetWindowText(title);
            dialog.GetDlgItemText(CAboutDlg::kProgramName, caption);
            dialog.GetDlgItemText(CAboutDlg::kVersion, version);
            dialog.GetDlgItemText(CAboutDlg::kSoftwareDip, dip);
            dialog.GetDlgItemText(CAboutDlg::kComments, comments);
            dialog.GetDlgItemText(CAboutDlg::kCopyright, copyright);
            for (HWND control : dialog.GetSafeHwnd()->children) {
                if (control->controlKind != int(DetachedControl::Kind::Icon))
                    continue;
                const QPixmap shown = qobject_cast<QLabel*>(window_record::WidgetOf(control))->pixmap();
                // A missing picture is recorded as an empty size, so it fails the size check
                // instead of going unnoticed.
                icons.push_back(shown.isNull() ? QSize() : shown.size());
            }
            crossed = dialog_layout::FramesThroughControls(dialog);
        })
        .Click(IDOK);
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_STREQ(title.GetString(), "About Karvel");
    EXPECT_STREQ(caption.GetString(), "Karvel (64 bit)");
    EXPECT_EQ(std::string(version.GetString()), "Version " KARVEL_VERSION);
    ASSERT_EQ(icons.size(), 2u);
    for (const QSize& icon : icons)
        EXPECT_EQ(icon, QSize(32, 32));
    EXPECT_EQ(crossed, std::vector<std::string>());
    EXPECT_STREQ(dip.GetString(), "Karvel");
    EXPECT_STREQ(comments.GetString(), "GPR grid survey slices, cross-sections and exports");
    EXPECT_STREQ(copyright.GetString(), "Copyright (C) Korvane, Inc.");
}

} // namespace
