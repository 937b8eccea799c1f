/*
 * Runs a small test application on the GUI layer, which offers MFC-style classes on top of Qt, and
 * checks its behaviour from outside. The fixture writes two files, Start builds the application as
 * a command line would, and Stop closes it again. Tests then send window messages or Qt events,
 * call Pump so that queued work runs, and look at documents, widgets, pixels or the shared Log().
 * What is sent takes effect at once; what is posted waits for Pump, so many checks depend on which
 * side of a Pump they stand.
 */
#include "TestApplication.h"
#include "common/TempHome.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/BusyRepaint.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CRecentFileList.h"
#include "platform/gui/FrameMenus.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WindowRecord.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace test_app;

namespace {

// Handling one event can queue another, so a single pass may leave work behind; five passes also
// reach events queued by earlier ones.
void Pump() {
    for (int i = 0; i < 5; ++i)
        GuiApplication::ProcessEvents();
}

class AppFrameworkTest : public ::testing::Test {
protected:
    // Log() is shared by the whole process and is cleared here, so a test does not see its
    // predecessor's entries. m_files[0] is one.tst and m_files[1] is two.tst; the tests rely on
    // that order.
    void SetUp() override {
        GuiApplication::Ensure();
        RegisterResources();
        Log().clear();
        for (const char* name : {"one.tst", "two.tst"}) {
            const std::string path = m_home.Root() + "/" + name;
            std::ofstream(path) << "survey\n";
            m_files.push_back(path);
        }
    }
    // Stop does nothing without an application, so tests that never call Start, or that have
    // already stopped, are covered as well.
    void TearDown() override { Stop(); }

    // Takes the arguments by value because argv points into these strings, which live until Start
    // returns. A failed ASSERT here ends Start but not the calling test.
    void Start(std::vector<std::string> arguments = {}) {
        m_app = std::make_unique<TestApp>();
        std::vector<char*> argv{const_cast<char*>("karvel-test")};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        m_app->SetCommandLine(int(argv.size()), argv.data());
        ASSERT_TRUE(m_app->InitInstance());
        Pump();
    }
    // Closing the main window comes first, while the application object still exists to handle it;
    // ExitInstance and the destruction follow. The last Pump runs what the shutdown has queued.
    // Tests call Stop and Start in one body to imitate a restart.
    void Stop() {
        if (!m_app)
            return;
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        m_app->ExitInstance();
        m_app.reset();
        Pump();
    }
    // Usable only between Start and Stop, as it dereferences m_app.
    MainFrame* Main() const { return static_cast<MainFrame*>(m_app->m_pMainWnd); }
    // Lists the documents of the first template in the order the template gives them; GetNextDoc
    // advances p and leaves it null after the last.
    std::vector<CDocument*> Documents() const {
        std::vector<CDocument*> docs;
        for (POSITION p = m_app->m_first->GetFirstDocPosition(); p;)
            docs.push_back(m_app->m_first->GetNextDoc(p));
        return docs;
    }
    static std::vector<TestView*> Views(CDocument* doc) {
        std::vector<TestView*> views;
        for (POSITION p = doc->GetFirstViewPosition(); p;)
            views.push_back(static_cast<TestView*>(doc->GetNextView(p)));
        return views;
    }
    // One more view of doc in its own frame, as a program's "new window" command makes it.
    TestView* AddView(CDocument* doc) {
        // The frame comes from the second template but shows the same document. InitialUpdateFrame
        // completes it, as in MFC, where a new frame gets its active view and first update there;
        // GetActiveView is therefore asked afterwards.
        CFrameWnd* frame = m_app->m_second->CreateNewFrame(doc, nullptr);
        m_app->m_second->InitialUpdateFrame(frame, doc, TRUE);
        Pump();
        return static_cast<TestView*>(frame->GetActiveView());
    }

    TempHome m_home;
    std::vector<std::string> m_files;
    // Declared last and so destroyed first, before the home folder and the file names.
    std::unique_ptr<TestApp> m_app;
};

TEST_F(AppFrameworkTest, OpensFromTheCommandLineAndFromADrop) {
    Start({m_files[0]});
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), m_files[0].c_str());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_files[1]))});
    QWidget* frame = window_record::WidgetOf(Main()->GetSafeHwnd());
    // The position lies inside the frame, and the data offers a single local file as a URL, as a
    // file manager would.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // As the window system hands a drop to the window (the application's notify only passes drops
    // to a target that a real drag entered).
    static_cast<QObject*>(frame)->event(&drop);
    Pump();
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[1]->GetPathName(), m_files[1].c_str());
    EXPECT_EQ(Main()->MDIGetActive()->GetActiveDocument(), Documents()[1]);

    // Opening a file already open activates its document.
    EXPECT_EQ(m_app->OpenDocumentFile(m_files[0].c_str()), Documents()[0]);
    // The count must still be 2: the path was matched to the open document instead of being loaded
    // a second time.
    Pump();
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Main()->MDIGetActive()->GetActiveDocument(), Documents()[0]);
    EXPECT_EQ(Views(Documents()[0])[0]->m_hWnd != nullptr, true);
}

TEST_F(AppFrameworkTest, HintsReachEveryViewButTheSenderInOrder) {
    Start({m_files[0]});
    CDocument* doc = Documents().at(0);
    std::vector<TestView*> views = Views(doc);
    views.push_back(AddView(doc));
    views.push_back(AddView(doc));
    // The numbers identify the views in the log. They are set after all views exist, and the log
    // is cleared after that to drop what opening them may have written.
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->m_number = int(i + 1);
    Log().clear();
    // The second view is the sender and is skipped, so just 1 and 3 report the hint.
    doc->UpdateAllViews(views[1], 107);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update 1 hint 107", "update 3 hint 107"}));
    // Several frames of one document are numbered in their titles.
    EXPECT_EQ(views[2]->GetParentFrame()->GetWindowTextString(), CString((m_files[0] + ":3").c_str()));
}

// Another program taking the focus (the helper that shows the busy window, say) leaves the frame's active
// child, its title and its document's menu as they were.
TEST_F(AppFrameworkTest, TheActiveChildStaysWhileAnotherWindowHasTheFocus) {
    Start({m_files[0]});
    QWidget* frame = window_record::WidgetOf(Main()->GetSafeHwnd());
    frame->show();
    // Qt must regard the frame as active first; otherwise taking the activation away below would
    // change nothing.
    QApplication::setActiveWindow(frame);
    Pump();
    CMDIChildWnd* child = Main()->MDIGetActive();
    ASSERT_EQ(QApplication::activeWindow(), frame);
    ASSERT_NE(child, nullptr);
    const CString title = Main()->GetWindowTextString();
    // The title must contain the document's name now, or finding it unchanged later would say
    // nothing about the active child.
    ASSERT_NE(title.Find(Documents()[0]->GetTitle()), -1) << title.GetString();

    // As when another program's window takes the focus.
    QApplication::setActiveWindow(nullptr);
    // Clearing the active window does not tell the application that it has lost the focus to
    // another program, so that event is sent by hand.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    Pump();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(Main()->MDIGetActive(), child);
    EXPECT_EQ(Main()->GetWindowTextString(), title);
    bool enabled = false;
    ASSERT_TRUE(FrameMenus::FindItem(Main(), kDocCommand, &enabled, nullptr))
        << "the document's menu is gone";
}

TEST_F(AppFrameworkTest, PostedCommandsRunAfterTheHandlerInOrder) {
    Start({m_files[0]});
    Log().clear();
    // SendMessage returns after the handler has finished. The two commands the handler posts are
    // still queued then, so the first check sees its begin and end lines and nothing else.
    Main()->SendMessage(WM_COMMAND, kViewCommand);
    EXPECT_EQ(Log(), (std::vector<std::string>{"view command begins", "view command ends"}));
    Pump();
    EXPECT_EQ(Log(), (std::vector<std::string>{"view command begins", "view command ends", "posted 902",
                                               "posted 903"}));
}

TEST_F(AppFrameworkTest, CommandsRouteToTheDocumentAndTellTheirWindow) {
    Start({m_files[0]});
    Log().clear();
    // This one is sent and so logged first; the two posted commands follow during Pump, in the
    // order they were posted.
    Main()->SendMessage(WM_COMMAND, kDocCommand);
    CView* view = Main()->MDIGetActive()->GetActiveView();
    // 1281 from the main frame reaches the document; posted to the view's window, the view.
    Main()->PostMessage(WM_COMMAND, kSharedCommand);
    view->PostMessage(WM_COMMAND, kSharedCommand);
    Pump();
    EXPECT_EQ(Log(), (std::vector<std::string>{"doc command", "doc 1281", "view 1281"}));
}

TEST_F(AppFrameworkTest, CommandsWithoutHandlerShowDisabled) {
    Start({m_files[0]});
    // Brings the menu states up to date before they are read.
    Main()->UpdateCommandUI();
    struct Case {
        UINT id;
        bool enabled;
    };
    for (const Case& c : {Case{kDocCommand, true}, Case{kViewCommand, true}, Case{kUnhandled, false},
                          Case{ID_WINDOW_TILE_HORZ, true}}) {
        // Starts with the opposite of the expected value, so the check fails if FindItem does not
        // fill it in.
        bool enabled = !c.enabled;
        ASSERT_TRUE(FrameMenus::FindItem(Main(), c.id, &enabled, nullptr)) << c.id;
        EXPECT_EQ(enabled, c.enabled) << c.id;
    }
}

TEST_F(AppFrameworkTest, AcceleratorsComeAfterTheViewsPreTranslation) {
    Start({m_files[0]});
    Log().clear();
    CView* view = Main()->MDIGetActive()->GetActiveView();
    QWidget* widget = view->GetSafeHwnd()->client;
    // The key goes to the view's own widget, where the view could take it first. It does not take
    // Ctrl+D, so the accelerator turns it into the document's command.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(Log(), (std::vector<std::string>{"doc command"}));
    // A negative state means the key is down. No release was sent, so Ctrl still counts as held.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
}

TEST_F(AppFrameworkTest, TilePutsChildrenSideBySide) {
    Start({m_files[0], m_files[1]});
    // Makes sure both files are open whatever the command line did with the second one; a file
    // already open is activated, not opened twice.
    m_app->OpenDocumentFile(m_files[1].c_str());
    Pump();
    ASSERT_EQ(Documents().size(), 2u);
    std::vector<CRect> rects;
    // The rectangles read here serve to size the list; they are overwritten after the tiling.
    for (CDocument* doc : Documents()) {
        CRect r;
        Views(doc)[0]->GetParentFrame()->GetWindowRect(&r);
        rects.push_back(r);
    }
    // Vertical tiling means equal tops with the first document to the left of the second. The
    // horizontal command below stacks them, with equal left edges and the first on top.
    Main()->MDITile(MDITILE_VERTICAL);
    Pump();
    for (std::size_t i = 0; i < 2; ++i)
        Views(Documents()[i])[0]->GetParentFrame()->GetWindowRect(&rects[i]);
    EXPECT_EQ(rects[0].top, rects[1].top);
    EXPECT_LE(rects[0].right, rects[1].left);
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    Pump();
    for (std::size_t i = 0; i < 2; ++i)
        Views(Documents()[i])[0]->GetParentFrame()->GetWindowRect(&rects[i]);
    EXPECT_EQ(rects[0].left, rects[1].left);
    EXPECT_LE(rects[0].bottom, rects[1].top);
}

TEST_F(AppFrameworkTest, XorDrawingTwiceRestoresTheCapture) {
    Start({m_files[0]});
    CView* view = Main()->MDIGetActive()->GetActiveView();
    // Paints at once, so that the first capture already holds the view's drawing.
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    QWidget* widget = view->GetSafeHwnd()->client;
    const QImage before = widget->grab().toImage();
    // What is shown is what was drawn.
    EXPECT_EQ(before.pixelColor(20, 20), QColor(200, 40, 30));
    CDC* dc = view->GetDC();
    // XOR with white inverts a pixel, and doing it twice restores it: red 200 becomes 55 and then
    // 200 again. Both passes must use the same pen, mode and end points.
    dc->SetROP2(R2_XORPEN);
    dc->SelectStockObject(WHITE_PEN); // XOR with black would change nothing
    dc->MoveTo(0, 0);
    dc->LineTo(60, 60);
    widget->repaint();
    EXPECT_NE(widget->grab().toImage(), before);
    // LineTo has moved the current position to the end of the line, so the start must be set again
    // to cover the same pixels.
    dc->MoveTo(0, 0);
    dc->LineTo(60, 60);
    view->ReleaseDC(dc);
    widget->repaint();
    EXPECT_EQ(widget->grab().toImage(), before);
}

TEST_F(AppFrameworkTest, ScrollPositionsAreClamped) {
    Start({m_files[0]});
    CFrameWnd* frame = Main()->MDIGetActive();
    struct Case {
        int min, max;
        UINT page;
        int pos, expected;
    };
    // The highest position is max - page + 1 if there is a page: 100 - 10 + 1 = 91, so 95 becomes
    // 91. Without a page it is max itself, so 25 becomes 20. A page of 200 is first cut to the
    // range's 101 units, which leaves 0 as the one possible position.
    for (const Case& c : {Case{0, 100, 10, 50, 50}, Case{0, 100, 10, 95, 91}, Case{0, 100, 10, -5, 0},
                          Case{10, 20, 0, 25, 20}, Case{0, 100, 200, 30, 0}}) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        frame->SetScrollInfo(SB_HORZ, &info);
        SCROLLINFO back{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(frame->GetScrollInfo(SB_HORZ, &back));
        EXPECT_EQ(back.nPos, c.expected) << c.max << " " << c.page << " " << c.pos;
        EXPECT_LE(back.nPage, UINT(c.max - c.min + 1));
    }
    // In the last case the page covered the whole range. Here 10 of 101 units fit, so there is
    // something to scroll and the bar has to be visible.
    SCROLLINFO scrollable{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 0, 0};
    frame->SetScrollInfo(SB_HORZ, &scrollable);
    EXPECT_TRUE(frame->IsScrollBarVisible(SB_HORZ));
}

TEST_F(AppFrameworkTest, RecentFilesSurviveARestartAndLoseFilesThatFail) {
    Start({m_files[0]});
    m_app->OpenDocumentFile(m_files[1].c_str());
    // The list has to pass from one application object to the next through what is stored between
    // Stop and Start.
    Stop();
    Start();
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 2);
    // The file opened last comes first.
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], m_files[1].c_str());
    EXPECT_EQ((*m_app->m_pRecentFileList)[1], m_files[0].c_str());
    std::filesystem::remove(m_files[1]);
    // Set up before the command, because opening the deleted file shows a message box that would
    // otherwise wait for a user.
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    // The first entry is two.tst, which no longer exists: one message appears, the entry is
    // dropped and no document opens.
    Main()->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], m_files[0].c_str());
    EXPECT_TRUE(Documents().empty());
}

// A path opened relative to the working folder is kept whole, so that it opens again from
// anywhere.
TEST_F(AppFrameworkTest, RecentFilesKeepAbsolutePaths) {
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_home.Root());
    Start();
    m_app->OpenDocumentFile("./two.tst");
    Stop();
    // From the root folder a stored "./two.tst" would not be found, so only an absolute entry can
    // open below.
    std::filesystem::current_path("/");
    Start();
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], m_files[1].c_str());
    Main()->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), m_files[1].c_str());
    std::filesystem::current_path(before);
}

TEST_F(AppFrameworkTest, ScreenshotOfAFrameWithAChildRenders) {
    Start({m_files[0]});
    CView* view = Main()->MDIGetActive()->GetActiveView();
    view->UpdateWindow();
    QWidget* frame = window_record::WidgetOf(Main()->GetSafeHwnd());
    const QImage shot = frame->grab().toImage();
    const std::string path = m_home.Root() + "/frame.png";
    // The picture goes through a PNG file and back; the format is lossless, so an exact colour
    // comparison is still possible.
    ASSERT_TRUE(shot.save(QString::fromStdString(path)));
    QImage read(QString::fromStdString(path));
    ASSERT_FALSE(read.isNull());
    // The child's view shows through the frame: its filled block is somewhere in the picture.
    QWidget* viewWidget = view->GetSafeHwnd()->client;
    // Point (20, 20) of the view lies elsewhere in the frame's picture, so it is converted to the
    // frame's coordinates.
    const QPoint inside = viewWidget->mapTo(frame, QPoint(20, 20));
    EXPECT_EQ(read.pixelColor(inside), QColor(200, 40, 30));
}

TEST_F(AppFrameworkTest, FileCloseClosesTheActiveDocumentWithItsFrames) {
    Start({m_files[0], m_files[1]});
    m_app->OpenDocumentFile(m_files[1].c_str());
    Pump();
    ASSERT_EQ(Documents().size(), 2u);
    CDocument* active = Main()->MDIGetActive()->GetActiveDocument();
    // The active document now has two frames, so closing just the active one would leave the
    // document open.
    AddView(active);
    Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    ASSERT_EQ(Documents().size(), 1u);
    // The closed document must not be used any more; only its address is compared.
    EXPECT_NE(Documents()[0], active);
}

TEST_F(AppFrameworkTest, AMessageByStringIdShowsTheTableOrTheFrameworksText) {
    ScriptedMessageBoxes boxes;
    // One answer for each of the two boxes, given in advance.
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    // The table has no text for this id yet, so the framework's own "Command failed." appears.
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    ResourceTable::AddStrings({{AFX_IDP_COMMAND_FAILURE, "That did not work."}});
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_ICONERROR);
    // The table is shared by the tests in this process, so the id does not keep this test's text.
    ResourceTable::AddStrings({{AFX_IDP_COMMAND_FAILURE, nullptr}});
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Command failed.");
    EXPECT_EQ(boxes.Shown()[1].text, "That did not work.");
    EXPECT_EQ(boxes.Shown()[1].type, MB_ICONERROR);
}

TEST_F(AppFrameworkTest, ToolbarButtonsShowTheirPicturesAndFollowTheirCommands) {
    // Two pictures side by side, red and blue, at both scales; the gap between the buttons
    // takes none.
    QByteArray strips[2];
    for (int scale : {1, 2}) {
        // Two buttons of 19 by 18 pixels make a strip of 38 by 18, or 76 by 36 at scale 2. The
        // fill is red and the loops turn the right half blue.
        QImage strip(2 * 19 * scale, 18 * scale, QImage::Format_ARGB32);
        strip.fill(QColor(220, 30, 30));
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 19 * scale; x < strip.width(); ++x)
                strip.setPixelColor(x, y, QColor(30, 30, 220));
        QBuffer buffer(&strips[scale - 1]);
        buffer.open(QIODevice::WriteOnly);
        strip.save(&buffer, "PNG");
    }
    // Passes a pointer and a size without copying the bytes, so the strips must stay unchanged
    // while the pictures are read.
    auto file = [](const QByteArray& bytes) {
        return EmbeddedFile{reinterpret_cast<const unsigned char*>(bytes.constData()),
                            std::size_t(bytes.size())};
    };
    // Registered before Start, since the main frame is created there. The second picture belongs
    // to the third entry, because the separator uses none.
    ResourceTable::AddToolBar(
        {kMainResource, 19, 18, {kDocCommand, ID_SEPARATOR, kUnhandled}, file(strips[0]), file(strips[1])});
    Start({m_files[0]});
    auto* bar = window_record::WidgetOf(Main()->GetSafeHwnd())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QList<QAction*> buttons;
    // Separators are actions of the bar too and are left out, so that the indices below match the
    // pictures.
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator())
            buttons.push_back(action);
    }
    ASSERT_EQ(buttons.size(), 2);
    const QImage first = buttons[0]->icon().pixmap(QSize(19, 18)).toImage();
    const QImage second = buttons[1]->icon().pixmap(QSize(19, 18)).toImage();
    EXPECT_EQ(first.size(), QSize(19, 18));
    EXPECT_EQ(first.pixelColor(9, 9), QColor(220, 30, 30));
    EXPECT_EQ(second.pixelColor(9, 9), QColor(30, 30, 220));
    EXPECT_EQ(buttons[0]->toolTip(), "Document command");
    // While the program waits, the buttons ask their commands: nothing handles the second.
    for (int i = 0; i < 30 && buttons[1]->isEnabled(); ++i) {
        QThread::msleep(20);
        Pump();
    }
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
}

TEST_F(AppFrameworkTest, APromptGivesWayToTheIdleMessage) {
    Start({m_files[0]});
    QWidget* frame = window_record::WidgetOf(Main()->GetSafeHwnd());
    auto* bar = frame->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    QStatusTipEvent prompt("Run the document's command");
    QApplication::sendEvent(frame, &prompt);
    EXPECT_EQ(bar->currentMessage(), "Run the document's command");
    // An empty tip is what Qt sends when the pointer leaves an item; the bar must then show the
    // idle text rather than nothing.
    QStatusTipEvent leave("");
    QApplication::sendEvent(frame, &leave);
    EXPECT_EQ(bar->currentMessage(), "Ready");
}

// A toolkit widget that counts its paints.
class PaintCounter : public QWidget {
public:
    // Counts paint events, so comparing two readings shows whether a repaint took place in
    // between.
    int painted = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++painted; }
};

// While the program works, the toolkit repaints its windows from what they last drew, and nothing
// of the program runs: posted messages and paints wait until the work is done, in their order.
TEST_F(AppFrameworkTest, WhileBusyTheToolkitRepaintsAndTheProgramWaits) {
    Start({m_files[0]});
    TestView* view = Views(Documents()[0])[0];
    // Plain Qt widget without a window of the application behind it, so its painting needs none of
    // the program's code.
    PaintCounter probe;
    probe.resize(40, 30);
    probe.show();
    Pump();
    // Showing the widget may already have painted it, so the count from here is the base for the
    // comparison.
    const int painted = probe.painted;
    Log().clear();
    // Three kinds of work are now waiting: a toolkit paint, a posted command and a paint of the
    // program's view. The busy repaint may do just the first.
    probe.update();
    view->PostMessage(WM_COMMAND, kPostedA);
    view->Invalidate(FALSE);

    RepaintWhileBusy();
    EXPECT_GT(probe.painted, painted) << "the toolkit did not repaint";
    EXPECT_TRUE(Log().empty()) << "a posted message ran inside the work";
    EXPECT_TRUE(view->GetSafeHwnd()->paintPending) << "the view was painted inside the work";

    // With the work over, the normal event loop delivers the posted command and paints the view.
    Pump();
    EXPECT_EQ(Log(), (std::vector<std::string>{"posted 902"}));
    EXPECT_FALSE(view->GetSafeHwnd()->paintPending);
}

// Alt+F opens the File menu and Escape leaves it: the keyboard is back in the active view, not on
// the menu bar, where the view's keys would do nothing.
TEST_F(AppFrameworkTest, AMenuLeftWithEscapeGivesTheKeysBackToTheView) {
    Start({m_files[0]});
    QWidget* frame = window_record::WidgetOf(Main()->GetSafeHwnd());
    frame->show();
    QApplication::setActiveWindow(frame);
    Pump();
    TestView* view = Views(Documents()[0])[0];
    QWidget* viewWidget = view->GetSafeHwnd()->client;
    view->SetFocus();
    Pump();
    // The view must hold the keyboard beforehand, or getting it back later would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), viewWidget);

    QTest::keyClick(viewWidget, Qt::Key_F, Qt::AltModifier);
    Pump();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+F opened no menu";
    // The key goes to the open popup, which has the keyboard while it is shown.
    QTest::keyClick(menu, Qt::Key_Escape);
    // Once the menu has closed.
    for (int i = 0; i < 100 && QApplication::focusWidget() != viewWidget; ++i) {
        QThread::msleep(10);
        Pump();
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), viewWidget)
        << "the keyboard is with "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nobody");
}

} // namespace
