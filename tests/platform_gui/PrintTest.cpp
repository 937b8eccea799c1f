/*
 * Follows a print job from the print dialog to a finished PDF, with the dialog answered by a
 * script. The view logs each step of the print loop, and the tests compare that log, the request
 * the dialog received and the page size in pixels. The PDF is then read back through the pdfinfo
 * and pdftotext commands, which must be installed for the test to pass. The last case works on a
 * printer DC without a view.
 */
#include "platform/gui/CDC.h"
#include "platform/gui/CPrintInfo.h"
#include "platform/gui/CView.h"
#include "platform/gui/ScriptedCommonDialogs.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Output(const std::string& command) {
    std::string output;
    // The pointer closes the pipe on return. If popen fails it is null, pclose is not called and
    // the result is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

// Prints "Page n" on each of three pages and notes when each step of the loop reaches it.
class PagesView : public CView {
public:
    std::vector<std::string> log;
    int width = 0;
    int height = 0;
    // OnDraw receives only a DC, so OnPrint leaves the number of the current page here for it.
    UINT page = 0;

    BOOL OnPreparePrinting(CPrintInfo* info) override {
        // Page count and orientation must be set before DoPreparePrinting, which brings up the
        // dialog: the request checked below already holds three pages and landscape.
        info->SetMaxPage(3);
        info->m_devMode.dmOrientation = DMORIENT_LANDSCAPE;
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override {
        width = dc->GetDeviceCaps(HORZRES);
        height = dc->GetDeviceCaps(VERTRES);
        log.push_back("begin");
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        CView::OnPrepareDC(dc, info);
        // Without print info the DC is being prepared for the screen, which is no step of the
        // print loop.
        if (info)
            log.push_back("prepare " + std::to_string(info->m_nCurPage));
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        log.push_back("print " + std::to_string(info->m_nCurPage));
        // Set before the base call, which leads to OnDraw; otherwise the text would carry the
        // previous page's number.
        page = info->m_nCurPage;
        CView::OnPrint(dc, info);
    }
    void OnDraw(CDC* dc) override {
        dc->FillSolidRect(100, 100, 300, 200, RGB(0, 0, 200));
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(200, 400, CString(("Page " + std::to_string(page)).c_str()));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { log.push_back("end"); }
};

TEST(PrintTest, ThePrintLoopWritesTheChosenPagesIntoAPdf) {
    TempHome home;
    const std::string pdf = home.Root() + "/pages.pdf";
    ScriptedCommonDialogs dialogs;
    // The choice "1, 3" leaves out page 2, which must then be missing from the log as well as from
    // the PDF.
    dialogs.AnswerPrint({PrintDialogRequest::Choice::Pages, "1, 3", pdf, true});
    PagesView view;
    view.OnFilePrint();
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"begin", "prepare 1", "print 1", "prepare 3", "print 3", "end"}));
    const PrintDialogRequest& request = dialogs.PrintRequests().at(0);
    EXPECT_EQ(request.maxPage, 3u);
    EXPECT_TRUE(request.landscape);
    EXPECT_TRUE(request.flags & PD_RETURNDC);
    // A4 landscape at the printer's 300 dots per inch.
    EXPECT_NEAR(view.width, 3508, 2);
    // 210 mm / 25.4 * 300 is about 2480, and 297 mm gives about 3508; the tolerance leaves room
    // for rounding.
    EXPECT_NEAR(view.height, 2480, 2);
    std::string info = Output("pdfinfo '" + pdf + "'");
    // pdfinfo pads its columns with spaces. With them gone the searches can match whole lines,
    // line breaks included, so "Pages:2" cannot match a count of 20.
    std::erase(info, ' ');
    EXPECT_NE(info.find("\nPages:2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nPagesize:842x595pts(A4)\n"), std::string::npos) << info;
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    const std::size_t first = text.find("Page 1");
    const std::size_t second = text.find("Page 3");
    EXPECT_EQ(text.find("Page 2"), std::string::npos);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    // pdftotext marks the end of a page with a form feed.
    EXPECT_NE(text.find('\f'), std::string::npos);
}

TEST(PrintTest, CancellingThePrintDialogPrintsNothing) {
    ScriptedCommonDialogs dialogs;
    // With the dialog cancelled the loop must end before OnBeginPrinting, so not even "begin" is
    // logged.
    dialogs.Cancel();
    PagesView view;
    view.OnFilePrint();
    EXPECT_TRUE(view.log.empty());
}

TEST(PrintTest, DefaultPrinterAndPrinterDeviceCaps) {
    ScriptedCommonDialogs dialogs;
    char name[256];
    DWORD size = sizeof name;
    EXPECT_FALSE(GetDefaultPrinter(name, &size));
    dialogs.SetDefaultPrinter("Office");
    // The size is passed by pointer and may have been changed by the failed call, so it is set
    // again.
    size = sizeof name;
    ASSERT_TRUE(GetDefaultPrinter(name, &size));
    EXPECT_STREQ(name, "Office");
    TempHome home;
    const DEVMODEA portrait{{}, DM_ORIENTATION, DMORIENT_PORTRAIT, 1};
    CDC dc;
    // The DC takes over the new handle and prints to a file in the temporary folder. Locals are
    // destroyed in reverse order, so the DC goes before the folder does.
    dc.Attach(CreateDC(nullptr, "Office", (home.Root() + "/p.pdf").c_str(), &portrait));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 210, 1);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), 297, 1);
    // Pages outside a document are refused.
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    EXPECT_GT(dc.StartDoc("doc"), 0);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
}

} // namespace
