/*
 * Takes a picture of the main window with a project open and measures the toolbar, status bar and
 * tiled child windows. The widgets tell where each part lies, and the pixels of the saved and
 * reloaded image tell whether anything was drawn in the bars. Rectangles are mapped to the main
 * window's coordinates, so those of the bars and buttons can index the picture directly. Window
 * size, project and pane texts must be settled before the grab, since later changes would not be
 * in the picture.
 */
#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/views/KVLPlanView.h"

#include "platform/gui/CView.h"
#include "platform/gui/WindowRecord.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

using MainWindowScreenshot = FrameFixture;

// Pixels of the region that differ from its most common colour: pictures, not an empty bar.
int Drawn(const QImage& image, const QRect& region) {
    // For example, a region of 24 by 24 pixels has 576; if 500 of them share the background
    // colour, the result is 76. A region in a single colour gives 0. The loops include bottom and
    // right, because in a QRect these are the last row and column inside it.
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return region.width() * region.height() - most;
}

TEST_F(MainWindowScreenshot, ToolbarPanesAndTiledWindowsAreWhereTheyBelong) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    QWidget* window = window_record::WidgetOf(Main()->GetSafeHwnd());
    // A fixed size, set before the project opens, gives the pixel limits below, such as 60 and
    // 150, a known window to hold for.
    window->resize(1000, 700);
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    Main()->SetGeneralPaneText("X: 1.250 m, Y: 2.500 m");
    Main()->SetGPSPaneText("GPS: N/A");
    Pump();
    const QImage shot = window->grab().toImage();
    const std::string path = home.Root() + "/main.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(path)));
    const QImage read(QString::fromStdString(path));
    ASSERT_EQ(read.size(), shot.size());

    // The toolbar: along the top, with a picture on every button.
    auto* toolBar = window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    const QRect bar(toolBar->mapTo(window, QPoint(0, 0)), toolBar->size());
    EXPECT_LT(bar.top(), 60);
    int buttons = 0;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        const QRect button(toolBar->widgetForAction(action)->mapTo(window, QPoint(0, 0)),
                           toolBar->widgetForAction(action)->size());
        EXPECT_GT(Drawn(read, button), 20) << action->toolTip().toStdString();
        ++buttons;
    }
    // The 40 toolbar items that the main frame's test counts, less the 10 gaps skipped above.
    EXPECT_EQ(buttons, 30);

    // The status bar along the bottom, the two panes at its right end with their texts.
    auto* status = window->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    const QRect statusRect(status->mapTo(window, QPoint(0, 0)), status->size());
    // bottom() is the last row inside the bar: flush with the end of a picture 700 rows high it is
    // 699, and 698 still passes.
    EXPECT_GE(statusRect.bottom(), read.height() - 2);
    EXPECT_GT(Drawn(read, statusRect), 50);

    // Two windows, the first above the plan view; the plan view is its document's linked one, so
    // its mark is green.
    const std::vector<CChildFrame*> frames = Frames(doc);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NE(dynamic_cast<CKVLPlanView*>(Views(doc)[1]), nullptr);
    QRect tiles[2];
    for (int i = 0; i < 2; ++i) {
        QWidget* sub = window_record::WidgetOf(frames[std::size_t(i)]->GetSafeHwnd());
        tiles[i] = QRect(sub->mapTo(window, QPoint(0, 0)), sub->size());
    }
    EXPECT_EQ(tiles[0].left(), tiles[1].left());
    EXPECT_LE(tiles[0].bottom(), tiles[1].top());
    EXPECT_GT(tiles[0].height(), 150);
    EXPECT_TRUE(frames[1]->IsMarked());
    for (CChildFrame* frame : frames) {
        SCOPED_TRACE(frame->GetWindowTextString().GetString());
        const QIcon icon = window_record::WidgetOf(frame->GetSafeHwnd())->windowIcon();
        // For an icon without sizes, value(0) gives an invalid size instead of reading past the
        // list; the image is then null and the assertion below stops the test.
        const QImage mark = icon.pixmap(icon.availableSizes().value(0)).toImage();
        ASSERT_FALSE(mark.isNull());
        const QColor fill = mark.pixelColor(1, 1);
        // The colour is compared with the frame's own IsMarked, so the first frame may be in
        // either state, while the check before the loop holds the second one to green.
        EXPECT_EQ(fill, frame->IsMarked() ? QColor(0, 255, 0) : QColor(128, 128, 128));
    }
}

} // namespace
