/*
 * Tests the mark and title of a document's child windows, and that the keyboard follows window
 * activation. Small view classes link themselves to the document's selection when activated;
 * AddView puts them in real child frames, and the tests then compare the frame's state, the pixels
 * of its caption and its title. A second fixture repeats the check with the program's own plan
 * views. The windows opened with the document take numbers 1 and 2, so added ones start at 3.
 * Events are pumped after each activation before pixels are read; the arrow key test leaves that
 * out on purpose until its checks are done.
 */
#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/DocSelection.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/views/KVLPlanView.h"
#include "karvel/views/KVLView.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/WindowRecord.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

// Views that link and mark themselves on activation as the program's plan and cross-section
// views do, without drawing anything of their own.
class LinkingView : public CKVLView {
public:
    // The base class runs first, then the view enters itself in the document's selection, and only
    // then is the mark set. Deactivation also calls SetViewMark, with false, yet a plan window is
    // expected to stay marked when a cross-section window takes over, so that call alone must not
    // turn the mark grey.
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
        CKVLView::OnActivateView(activate, activated, deactivated);
        if (activate) {
            CDocSelection* selection = GetDocument()->GetSelection();
            if (GetDocViewKind() == EKind::plan)
                selection->SetPlanView(this);
            else
                selection->SetCrossSectionView(this);
        }
        SetViewMark(activate != FALSE);
    }
    // A fixed name lets the title test expect "[XLINE01]" without any line being shown in the
    // view.
    CString GetLineName() override { return "XLINE01"; }
};

class PlanKindView : public LinkingView {
    DECLARE_DYNCREATE(PlanKindView)
public:
    EKind GetDocViewKind() const override { return EKind::plan; }
};
// LinkingView declares no runtime class of its own, so the chain names CKVLView as the base.
// KeyRecordingView can name PlanKindView, which has one.
IMPLEMENT_DYNCREATE(PlanKindView, CKVLView)

class CrossSectionKindView : public LinkingView {
    DECLARE_DYNCREATE(CrossSectionKindView)
public:
    EKind GetDocViewKind() const override { return EKind::crossSection; }
};
IMPLEMENT_DYNCREATE(CrossSectionKindView, CKVLView)

// A plan-kind view that writes down the keys it is given.
class KeyRecordingView : public PlanKindView {
    DECLARE_DYNCREATE(KeyRecordingView)
public:
    // Returning TRUE reports the message as handled, so the key is not dispatched further. Key
    // releases and other messages are left alone and not recorded, which makes one key press add
    // exactly one entry.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN)
            return FALSE;
        keys.push_back(int(msg->wParam));
        return TRUE;
    }
    std::vector<int> keys;
};
IMPLEMENT_DYNCREATE(KeyRecordingView, PlanKindView)

class ChildFrameTest : public FrameFixture {
protected:
    void SetUp() override {
        Start();
        doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
    }
    // Runs before the members are destroyed, so the survey's folder still exists while the program
    // stops.
    void TearDown() override { Stop(); }

    // A new window of the document with a view of the class, activated.
    CView* AddView(const CRuntimeClass* viewClass) {
        // CreateNewFrame builds the frame and its view from the runtime classes, and
        // InitialUpdateFrame makes the window visible and active. A new view is therefore the
        // linked one of its kind as soon as AddView returns. The template moves into the fixture
        // and so lives until after TearDown.
        auto docTemplate = std::make_unique<CMultiDocTemplate>(129, RUNTIME_CLASS(CKVLDoc),
                                                               RUNTIME_CLASS(CChildFrame), viewClass);
        CFrameWnd* frame = docTemplate->CreateNewFrame(doc, Main()->MDIGetActive());
        EXPECT_NE(frame, nullptr);
        docTemplate->InitialUpdateFrame(frame, doc, TRUE);
        templates.push_back(std::move(docTemplate));
        Pump();
        return frame ? frame->GetActiveView() : nullptr;
    }
    static CChildFrame* FrameOf(CView* view) { return dynamic_cast<CChildFrame*>(view->GetParentFrame()); }
    void Activate(CView* view) {
        FrameOf(view)->MDIActivate();
        Pump();
    }
    // What the caption shows inside the mark's box, and on its edge.
    static COLORREF MarkFill(CChildFrame* frame) {
        // Two pixels in from the corner lies inside the outline, so this reads the fill. MarkEdge
        // takes the left border at the same height, away from the corner.
        const CRect box = CChildFrame::MarkBox();
        return PixelAt(frame, box.left + 2, box.top + 2);
    }
    static COLORREF MarkEdge(CChildFrame* frame) {
        const CRect box = CChildFrame::MarkBox();
        return PixelAt(frame, box.left, box.top + 2);
    }
    static COLORREF PixelAt(CChildFrame* frame, int x, int y) {
        // The mark is in the caption, outside the client area, so the window's DC is needed; with
        // GetDC the same coordinates would mean a point in the client area.
        CDC* dc = frame->GetWindowDC();
        const COLORREF colour = dc->GetPixel(x, y);
        frame->ReleaseDC(dc);
        return colour;
    }
    std::string Title(CView* view) const { return FrameOf(view)->GetWindowTextString().GetString(); }

    // Declared before path, whose initializer reads it, and destroyed after everything declared
    // below it.
    SurveyFolder survey{SurveyFolder::smallOptions()};
    std::string path = survey.summary().projectPath;
    CKVLDoc* doc = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates;
};

TEST_F(ChildFrameTest, ActivatingOnePlanViewMarksItGreenAndTurnsTheOtherGrey) {
    CView* first = AddView(RUNTIME_CLASS(PlanKindView));
    CView* second = AddView(RUNTIME_CLASS(PlanKindView));
    CView* crossSection = AddView(RUNTIME_CLASS(CrossSectionKindView));
    ASSERT_TRUE(first && second && crossSection);
    struct Step {
        CView* activated;
        bool firstMarked, secondMarked, crossSectionMarked;
    };
    // The second plan window is marked before the loop, being the last plan view added. Activating
    // the first turns the second grey, and the reverse follows. Activating the cross-section
    // leaves the second marked, and the last step moves the mark to the first although a
    // cross-section window was active in between.
    for (const Step& step : {Step{first, true, false, true}, Step{second, false, true, true},
                             Step{crossSection, false, true, true}, Step{first, true, false, true}}) {
        SCOPED_TRACE(Title(step.activated));
        Activate(step.activated);
        EXPECT_EQ(FrameOf(first)->IsMarked(), step.firstMarked);
        EXPECT_EQ(FrameOf(second)->IsMarked(), step.secondMarked);
        // Another kind keeps its mark: each kind has its own linked view.
        EXPECT_EQ(FrameOf(crossSection)->IsMarked(), step.crossSectionMarked);
        for (CView* view : {first, second, crossSection}) {
            const bool marked = FrameOf(view)->IsMarked();
            // Compares what is painted with the state the frame reports, so a mark that changes
            // without a repaint fails here.
            EXPECT_EQ(MarkFill(FrameOf(view)),
                      marked ? CChildFrame::kMarkedColour : CChildFrame::kUnmarkedColour);
            // A marked box is outlined with the pen; the grey one has no outline.
            EXPECT_EQ(MarkEdge(FrameOf(view)), marked ? RGB(0, 0, 0) : CChildFrame::kUnmarkedColour);
        }
    }
}

TEST_F(ChildFrameTest, AMaximisedWindowPaintsNoMark) {
    CView* plan = AddView(RUNTIME_CLASS(PlanKindView));
    CChildFrame* frame = FrameOf(plan);
    ASSERT_TRUE(frame->IsMarked());
    frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    // While the frame is maximised the state changes at once but the pixels do not. After the
    // restore, DrawViewMark paints from the stored state, which is why the box then turns grey
    // without another SetViewMark.
    frame->SetViewMark(plan, FALSE, TRUE);
    EXPECT_FALSE(frame->IsMarked());
    EXPECT_EQ(MarkFill(frame), CChildFrame::kMarkedColour); // as it was
    frame->ShowWindow(SW_RESTORE);
    Pump();
    frame->DrawViewMark();
    EXPECT_EQ(MarkFill(frame), CChildFrame::kUnmarkedColour);
}

TEST_F(ChildFrameTest, TitlesNumberTheWindowsAndNameTheLinkedViewsLine) {
    CView* crossSection = AddView(RUNTIME_CLASS(CrossSectionKindView)); // window 3
    CView* other = AddView(RUNTIME_CLASS(CrossSectionKindView));        // window 4, now linked
    // Both titles are rebuilt, not only the active window's, because linking one cross-section
    // view also takes the line name off the other's title.
    FrameOf(crossSection)->OnUpdateFrameTitle(TRUE);
    FrameOf(other)->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Title(crossSection), path + ":3");
    EXPECT_EQ(Title(other), path + ":4 [XLINE01]");
    Activate(crossSection);
    FrameOf(crossSection)->OnUpdateFrameTitle(TRUE);
    FrameOf(other)->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Title(crossSection), path + ":3 [XLINE01]");
    EXPECT_EQ(Title(other), path + ":4");
}

// The program's own views, as the templates make them.
class ProgramViewsTest : public FrameFixture {};

TEST_F(ProgramViewsTest, TwoPlanViewsOfADocumentMarkAndTitleTheActivatedOne) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    const std::string path = survey.summary().projectPath;
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    Main()->SendMessage(WM_COMMAND, CMainFrame::ID_WINDOW_NEWPLAN);
    Pump();
    const std::vector<CView*> views = Views(doc);
    // The document opens with two views and the command adds a third. The plan views are expected
    // at 1 and 2, which agrees with the window numbers ":2" and ":3" below.
    ASSERT_EQ(views.size(), 3u);
    auto* first = dynamic_cast<CKVLPlanView*>(views[1]);
    auto* second = dynamic_cast<CKVLPlanView*>(views[2]);
    ASSERT_TRUE(first && second);
    auto frame = [](CView* view) { return dynamic_cast<CChildFrame*>(view->GetParentFrame()); };
    auto fill = [](CChildFrame* f) {
        CDC* dc = f->GetWindowDC();
        const CRect box = CChildFrame::MarkBox();
        const COLORREF colour = dc->GetPixel(box.left + 2, box.top + 2);
        f->ReleaseDC(dc);
        return colour;
    };
    auto title = [&](CView* view) {
        frame(view)->OnUpdateFrameTitle(TRUE);
        return std::string(frame(view)->GetWindowTextString().GetString());
    };
    // Going back to the first at the end checks that the mark and the caption move in both
    // directions.
    for (CKVLPlanView* activated : {first, second, first}) {
        CKVLPlanView* other = activated == first ? second : first;
        SCOPED_TRACE(activated == first ? "first" : "second");
        frame(activated)->MDIActivate();
        Pump();
        EXPECT_TRUE(frame(activated)->IsMarked());
        EXPECT_FALSE(frame(other)->IsMarked());
        EXPECT_EQ(fill(frame(activated)), CChildFrame::kMarkedColour);
        EXPECT_EQ(fill(frame(other)), CChildFrame::kUnmarkedColour);
        const std::string number = activated == first ? ":2" : ":3";
        const std::string caption = activated->GetSliceCaption().GetString();
        // A find from the end limited to position 0 succeeds only if the caption starts with this
        // text. With the first view active the titles are then path:2 followed by the bracketed
        // caption, and plain path:3.
        EXPECT_EQ(caption.rfind("Slice(m)", 0), 0u) << caption;
        EXPECT_EQ(title(activated), path + number + " [" + caption + "]");
        EXPECT_EQ(title(other), path + (activated == first ? ":3" : ":2"));
    }
}

} // namespace

namespace {

// The user activates a window (by its caption, or the program comes back from another program
// with another window chosen meanwhile) and presses an arrow key at once: the key goes to that
// window's view, with no event processed in between.
TEST_F(ChildFrameTest, AnArrowKeyRightAfterAWindowIsActivatedReachesItsView) {
    auto* first = static_cast<KeyRecordingView*>(AddView(RUNTIME_CLASS(KeyRecordingView)));
    auto* second = static_cast<KeyRecordingView*>(AddView(RUNTIME_CLASS(KeyRecordingView)));
    ASSERT_TRUE(first && second);
    QWidget* main = window_record::WidgetOf(Main()->GetSafeHwnd());
    auto* area = static_cast<QMdiArea*>(Main()->GetSafeHwnd()->client);
    const auto window = [](CView* view) {
        return static_cast<QMdiSubWindow*>(window_record::WidgetOf(FrameOf(view)->GetSafeHwnd()));
    };
    const QPoint caption(60, 8);
    struct Case {
        const char* name;
        KeyRecordingView* target;
        std::function<void(QMdiSubWindow*)> activate;
    };
    // The cases build on each other. The second window is active at the start; the first is
    // clicked, then clicked again while already active. The second is then clicked from outside
    // the program, the first is chosen while the program is inactive, and it must keep the
    // keyboard when the program merely comes back.
    const Case cases[] = {
        {"its caption clicked", first,
         [&](QMdiSubWindow* sub) { QTest::mouseClick(sub, Qt::LeftButton, {}, caption); }},
        {"the active one's caption clicked", first,
         [&](QMdiSubWindow* sub) { QTest::mouseClick(sub, Qt::LeftButton, {}, caption); }},
        {"its caption clicked from another program", second,
         [&](QMdiSubWindow* sub) {
             // Without an active window the application is in the state it has when another
             // program is in front. The press arrives before the main window becomes active and
             // the release after it.
             QApplication::setActiveWindow(nullptr);
             QTest::mousePress(sub, Qt::LeftButton, {}, caption);
             QApplication::setActiveWindow(main);
             QTest::mouseRelease(sub, Qt::LeftButton, {}, caption);
         }},
        {"chosen while another program was active", first,
         [&](QMdiSubWindow* sub) {
             QApplication::setActiveWindow(nullptr);
             area->setActiveSubWindow(sub);
             QApplication::setActiveWindow(main);
         }},
        {"the program activated again", first,
         [&](QMdiSubWindow*) {
             QApplication::setActiveWindow(nullptr);
             QApplication::setActiveWindow(main);
         }},
    };
    Activate(second);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key lists grow through all the cases, so each case compares with the sizes just
        // before it.
        const std::size_t before[2] = {first->keys.size(), second->keys.size()};
        c.activate(window(c.target));
        // The focus is read with no Pump after the activation, and sendEvent delivers the key
        // directly instead of queueing it. A focus change left to a later event would send the key
        // to the wrong view.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(focus, &right);
        EXPECT_EQ(area->activeSubWindow(), window(c.target));
        KeyRecordingView* other = c.target == first ? second : first;
        // The comparison serves as the index: false gives 0 for the first view, true gives 1 for
        // the second. If the second is the target, before[1] must grow by one and before[0] stay
        // the same.
        EXPECT_EQ(c.target->keys.size(), before[c.target == second] + 1);
        EXPECT_EQ(other->keys.size(), before[other == second]);
        EXPECT_EQ(c.target->keys.back(), VK_RIGHT);
        // Pending events are run only after the checks, so that the next case starts from a
        // settled state.
        Pump();
    }
}

} // namespace
