/*
 * Checks which entries CFocusEntryList accepts and whom it tells about them. The fixture loads a
 * generated project, attaches three recording views to one document and gives the list both; an
 * announced entry then travels from the list through the document to the views, which write to a
 * shared log. The pen test needs neither document nor project.
 */
#include "karvel/data/QSFFocusList.h"

#include "GeneratedProject.h"

#include "platform/gui/CDocument.h"
#include "platform/gui/CView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Hints = std::vector<std::pair<int, LPARAM>>;

// Stands in for the program's views: notes which view got which hint.
class RecordingView : public CView {
public:
    RecordingView(int number, Hints& log) : number(number), log(log) {}
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { log.emplace_back(number, hint); }

private:
    int number;
    Hints& log;
};

class FocusList : public ::testing::Test {
protected:
    void SetUp() override {
        // The document is a member of the fixture. An MFC document with this flag set deletes
        // itself once its last view is removed, which is what TearDown does.
        document.m_bAutoDelete = FALSE;
        for (RecordingView& view : views)
            document.AddView(&view);
        list.SetDocument(&document, &project.files);
    }
    void TearDown() override {
        // The views are declared after the document and so destroyed before it; detaching them
        // first leaves it no pointers to dead views.
        for (RecordingView& view : views)
            document.RemoveView(&view);
    }

    // X lines 0 to 2 and Y lines 3 and 4 of grid 0.
    GeneratedProject project{SurveyFolder::smallOptions()};
    CDocument document;
    Hints log;
    RecordingView views[3] = {{1, log}, {2, log}, {3, log}};
    CFocusEntryList list;
};

TEST_F(FocusList, NothingWithoutDataFiles) {
    CFocusEntryList bare;
    bare.AddFocusEntry(0, 1, nullptr, true);
    EXPECT_EQ(bare.entries.GetSize(), 0);
    EXPECT_FALSE(bare.IsSelected(0, 1));

    // Data files without a loaded project count as none: although announcing is asked for and
    // three views are attached, nothing is added or sent.
    CQsfGprDataFiles closed;
    bare.SetDocument(&document, &closed);
    bare.AddFocusEntry(0, 1, nullptr, true);
    EXPECT_EQ(bare.entries.GetSize(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(FocusList, DuplicatesStayUntilTheListIsDeleted) {
    EXPECT_FALSE(list.IsSelected(0, 1));
    list.AddFocusEntry(0, 1, nullptr, false);
    list.AddFocusEntry(0, 1, nullptr, false);
    EXPECT_EQ(list.entries.GetSize(), 2);
    EXPECT_TRUE(list.IsSelected(0, 1));
    EXPECT_FALSE(list.IsSelected(0, 2));
    // One call removes both copies, and it sends no hint of its own.
    list.DeleteFocusArray();
    EXPECT_EQ(list.entries.GetSize(), 0);
    EXPECT_FALSE(list.IsSelected(0, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(FocusList, LinesAreKeptByTheirProjectAddress) {
    // Grid -1 counts the lines of the whole project: line 3 is the first Y line of grid 0.
    list.AddFocusEntry(-1, 3, nullptr, false);
    ASSERT_EQ(list.entries.GetSize(), 1);
    EXPECT_EQ(list.entries[0]->grid, 0);
    EXPECT_EQ(list.entries[0]->line, 3);
    EXPECT_TRUE(list.IsSelected(0, 3));
    EXPECT_TRUE(list.IsSelected(-1, 3));

    // Lines the project does not have are neither added nor announced.
    for (const auto& [grid, line] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{0, -1}}) {
        list.AddFocusEntry(grid, line, nullptr, true);
        EXPECT_FALSE(list.IsSelected(grid, line));
    }
    EXPECT_EQ(list.entries.GetSize(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(FocusList, EveryViewButTheSenderHearsOfANewEntry) {
    // The sender views[1] carries number 2, so the log holds 1 and 3 only.
    list.AddFocusEntry(0, 0, &views[1], true);
    EXPECT_EQ(log, (Hints{{1, 7737}, {3, 7737}}));

    // As the plan view selects a line: the old one goes, every view hears of the new one.
    log.clear();
    list.DeleteFocusArray();
    list.AddFocusEntry(0, 4, nullptr, true);
    EXPECT_EQ(log, (Hints{{1, 7737}, {2, 7737}, {3, 7737}}));
    EXPECT_FALSE(list.IsSelected(0, 0));
    EXPECT_TRUE(list.IsSelected(0, 4));

    // Without a document the entry is still added.
    log.clear();
    // The views are still attached to the document, so the empty log shows that the list itself
    // has lost its way to them.
    list.SetDocument(nullptr, &project.files);
    list.AddFocusEntry(0, 2, nullptr, true);
    EXPECT_TRUE(list.IsSelected(0, 2));
    EXPECT_TRUE(log.empty());
}

TEST(FocusPen, SetPenDefaultsToSolidWidthOne) {
    CFocusEntryList list;
    LOGPEN pen{};
    ASSERT_NE(list.GetPen()->GetLogPen(&pen), 0);
    EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
    EXPECT_EQ(pen.lopnWidth.x, 1);
    EXPECT_EQ(pen.lopnColor, COLORREF(0x0000FF));

    const int none = PS_NULL, three = 3;
    // A null pointer asks for the default. The null row runs second, after a PS_NULL pen of width
    // 3, to show that the defaults return and the earlier values are not kept.
    const struct {
        const int* style;
        const int* width;
        int expectStyle, expectWidth;
    } cases[] = {{&none, &three, PS_NULL, 3}, {nullptr, nullptr, PS_SOLID, 1}};
    for (const auto& c : cases) {
        list.SetPen(0x00FF00, c.style, c.width);
        ASSERT_EQ(list.GetPen(), &list.pen);
        ASSERT_NE(list.GetPen()->GetLogPen(&pen), 0);
        EXPECT_EQ(pen.lopnStyle, UINT(c.expectStyle));
        EXPECT_EQ(pen.lopnWidth.x, c.expectWidth);
        EXPECT_EQ(pen.lopnColor, COLORREF(0x00FF00));
        EXPECT_EQ(list.penStyle, c.expectStyle);
    }
}

} // namespace
