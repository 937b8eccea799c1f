/*
 * Checks what a document does by itself, with no survey file read: its number, its empty state,
 * its title, the views linked through its selection, the conversion to the display unit and the
 * life of its processing dialog. Most tests put a CKVLDoc on the stack; the numbering tests let
 * templates registered in an application create it instead. Views are stubs without windows,
 * attached to the document by address and detached before it is destroyed. The maker of processing
 * dialogs is shared by the whole process, so the test that replaces it puts the former one back.
 */
#include "karvel/doc/DocView.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/doc/ProcessingDialog.h"

#include "platform/gui/CMDIChildWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view of either kind, without a window, that reports a fixed current slice.
class KindView : public CView, public IDocView {
public:
    KindView(EKind kind, int slice = 0) : m_kind(kind), m_slice(slice) {}
    void OnDraw(CDC*) override {}
    EKind GetDocViewKind() const override { return m_kind; }
    // The document asks the linked view for its slice, so this number is what
    // GetCurrentSlice(false) returns once the view is the linked plan view.
    int ClampCurrentSlice() override { return m_slice; }

private:
    EKind m_kind;
    int m_slice;
};

// Does not implement IDocView, so a search for a view by kind has to pass over it.
class PlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The document keeps views by address; they must leave before it goes.
class DocWithViews {
public:
    // Removing the last view makes a document delete itself while m_bAutoDelete is set. Here doc
    // is a member and not a heap object, so the flag has to be cleared before the loop.
    ~DocWithViews() {
        doc.m_bAutoDelete = FALSE;
        for (CView* view : views)
            doc.RemoveView(view);
    }
    // Takes ownership of the view. The returned pointer stays valid until the whole fixture goes,
    // even after Remove.
    CView* Add(CView* view) {
        views.push_back(view);
        owned.emplace_back(view);
        doc.AddView(view);
        return view;
    }
    // Detaches the view without deleting it: owned keeps the object, so a test can still compare
    // its address. Another view must stay attached, because m_bAutoDelete is still set here and an
    // empty view list would make the document delete itself.
    void Remove(CView* view) {
        doc.RemoveView(view);
        std::erase(views, view);
    }

    CKVLDoc doc;
    std::vector<CView*> views;
    // Declared after doc, hence destroyed before it: the views go while the document still exists.
    std::vector<std::unique_ptr<CView>> owned;
};

// An application whose first template makes documents without frames.
class NumberingApp : public ::testing::Test {
protected:
    // The order of registration matters, since numbering looks at the documents of the template
    // added first. The application owns the templates from here on, so the fixture does not delete
    // them.
    NumberingApp() {
        first = new CMultiDocTemplate(129, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CMDIChildWnd), nullptr);
        second = new CMultiDocTemplate(129, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CMDIChildWnd), nullptr);
        app.AddDocTemplate(first);
        app.AddDocTemplate(second);
    }
    // The new document is listed in its template, which is where the numbering finds it.
    // OnCloseDocument takes it off that list and deletes it; the caller does not.
    CKVLDoc* New(CDocTemplate* docTemplate) {
        return dynamic_cast<CKVLDoc*>(docTemplate->CreateNewDocument());
    }

    CWinApp app;
    CMultiDocTemplate* first;
    CMultiDocTemplate* second;
};

TEST_F(NumberingApp, NumbersAreTheLowestFreeAndThirtyIsShared) {
    std::vector<CKVLDoc*> docs;
    for (int i = 1; i <= 29; ++i) {
        docs.push_back(New(first));
        ASSERT_EQ(docs.back()->GetDocNumber(), i);
    }
    // Numbers stop at 30: the 30th document gets it, and so does the 31st, although 30 is already
    // in use.
    EXPECT_EQ(New(first)->GetDocNumber(), 30);
    EXPECT_EQ(New(first)->GetDocNumber(), 30);

    // A freed number is taken again, the lowest first.
    docs[6]->OnCloseDocument();
    // The vector counts from 0, so docs[6] had number 7 and docs[1] has number 2. Closing 7 first
    // shows that the lowest free number is taken, not the one freed first. Both pointers are
    // dangling afterwards.
    docs[1]->OnCloseDocument();
    EXPECT_EQ(New(first)->GetDocNumber(), 2);
    EXPECT_EQ(New(first)->GetDocNumber(), 7);
}

TEST_F(NumberingApp, OnlyTheFirstTemplatesDocumentsCount) {
    CKVLDoc* one = New(first);
    CKVLDoc* two = New(first);
    CKVLDoc* three = New(first);
    EXPECT_EQ(one->GetDocNumber(), 1);
    EXPECT_EQ(three->GetDocNumber(), 3);
    // Frees 2 between the open documents 1 and 3, so the next number has to come from a gap and
    // not from the end.
    two->OnCloseDocument();
    // Documents of the second template never block a number.
    EXPECT_EQ(New(second)->GetDocNumber(), 2);
    EXPECT_EQ(New(first)->GetDocNumber(), 2);
}

// With no running application there is no template list to search, and the number falls back to 1.
TEST(KVLDocCore, WithoutAnApplicationTheNumberIsOne) {
    CKVLDoc doc;
    EXPECT_EQ(doc.GetDocNumber(), 1);
}

TEST(KVLDocCore, ANewDocumentHasNothingLoaded) {
    CKVLDoc doc;
    EXPECT_EQ(doc.GetLineManager(), nullptr);
    EXPECT_EQ(doc.GetCrossSection(), nullptr);
    EXPECT_EQ(doc.GetSlice(), nullptr);
    // An index of -1 means that there is no grid or slice, as 0 would be a valid one.
    EXPECT_EQ(doc.GetGridIndex(), -1);
    EXPECT_EQ(doc.GetCurrentSlice(true), -1);
    EXPECT_EQ(doc.GetCurrentSlice(false), -1);
    EXPECT_EQ(doc.GetHyperbolaCalibration(), nullptr);
    EXPECT_EQ(doc.GetFirstViewFrame(), nullptr);
    EXPECT_EQ(doc.GetPlanViewCount(), 0);
    EXPECT_TRUE(doc.GetProjectFilePath().IsEmpty());
    EXPECT_TRUE(doc.IsSettingsUnchanged());
    // The line position is part of the selection and not a copy, so a change through one pointer
    // is seen through the other.
    EXPECT_EQ(doc.GetLinePosition(), &doc.GetSelection()->m_line);
    EXPECT_EQ(doc.GetLinePosition()->line, 0);
    EXPECT_EQ(doc.GetLinePosition()->top.unit, KTQ::eUnitNone);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.unit, KTQ::eUnitNone);
    // Without a registered maker (no shell) there is no processing dialog.
    EXPECT_EQ(doc.GetProcessingDialog(), nullptr);
}

// SetTitle takes only the window number from the name it is given: of "grid.qsf:2" it keeps ":2"
// and puts it behind the project path. A colon with no digits after it, or one followed by more of
// a path, adds nothing.
TEST(KVLDocCore, TheTitleIsTheProjectPathWithTheWindowNumberKept) {
    struct Case {
        const char* path;
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/site/grid.qsf", "grid.qsf", "/data/site/grid.qsf"},
        {"/data/site/grid.qsf", "grid.qsf:2", "/data/site/grid.qsf:2"},
        {"/data/site/grid.qsf", ":3", "/data/site/grid.qsf"}, // the ':' must follow the first character
        {"/data/run:2/grid.qsf", "/data/run:2/grid.qsf",
         "/data/run:2/grid.qsf"}, // a ':' inside a folder name
        {"/data/site/grid.qsf", "grid.qsf:", "/data/site/grid.qsf"},
        {"", "KVL1", "KVL1"}, // File New: no project, the framework's name stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + c.given);
        CKVLDoc doc;
        // Set directly, so no file has to exist at the path.
        doc.m_projectPath = c.path;
        doc.SetTitle(c.given);
        EXPECT_EQ(std::string(doc.GetTitle().GetString()), c.expected);
    }
}

// The selection remembers a view by address but uses it only while the document still lists it;
// otherwise it takes the first view of the wanted kind in the order they were added.
TEST(KVLDocCore, TheLinkedViewIsTheCachedOneWhileTheDocumentHasIt) {
    DocWithViews d;
    CView* cross = d.Add(new KindView(IDocView::EKind::crossSection));
    CView* plain = d.Add(new PlainView);
    // The two plan views report different slices, 4 and 9, so the document's current slice shows
    // which of them it asked.
    CView* planA = d.Add(new KindView(IDocView::EKind::plan, 4));
    CView* planB = d.Add(new KindView(IDocView::EKind::plan, 9));
    CDocSelection& selection = *d.doc.GetSelection();
    (void)plain;

    CView* out = nullptr;
    ASSERT_TRUE(selection.GetPlanView(out));
    EXPECT_EQ(out, planA); // nothing cached: the first of its kind
    selection.SetPlanView(planB);
    ASSERT_TRUE(selection.GetPlanView(out));
    EXPECT_EQ(out, planB);
    EXPECT_EQ(d.doc.GetCurrentSlice(false), 9);
    EXPECT_EQ(d.doc.GetCurrentSlice(true), -1);
    EXPECT_EQ(d.doc.GetPlanViewCount(), 2);

    // A closed cached view is replaced by the first remaining one.
    d.Remove(planB);
    ASSERT_TRUE(selection.GetPlanView(out));
    EXPECT_EQ(out, planA);
    ASSERT_TRUE(selection.GetCrossSectionView(out));
    EXPECT_EQ(out, cross);
    d.Remove(cross);
    // The plain view and planA are still attached, but neither is a cross-section. The output is
    // set to null, so the caller is not left with the view that was just removed.
    EXPECT_FALSE(selection.GetCrossSectionView(out));
    EXPECT_EQ(out, nullptr);

    CDocSelection orphan;
    out = planA;
    EXPECT_FALSE(orphan.GetPlanView(out));
    EXPECT_EQ(out, planA); // without a document nothing is touched
}

// The result is 1 when the measure was converted, -1 when it can stay as it is (already in the
// display unit, or a time), and 0 when the display unit is not a length. In the last two cases
// value and unit are untouched. For example, 3.048 m divided by 0.3048 gives 10 ft.
TEST(KVLDocCore, DisplayUnitConversion) {
    struct Case {
        const char* name;
        KTQ::EUnitType display;
        KTQ::SMeasure in;
        int result;
        KTQ::SMeasure out;
    };
    const Case cases[] = {
        {"MetresToFeet", KTQ::eFoot, {3.048, KTQ::eMeter}, 1, {10.0, KTQ::eFoot}},
        {"SpeedKeepsItsTime",
         KTQ::eFoot,
         {0.3048, KTQ::eMeterPerNanosecond},
         1,
         {1.0, KTQ::eFootPerNanosecond}},
        {"SameUnit", KTQ::eMeter, {2.0, KTQ::eMeter}, -1, {2.0, KTQ::eMeter}},
        {"TimeStays", KTQ::eFoot, {40.0, KTQ::eNanosecond}, -1, {40.0, KTQ::eNanosecond}},
        {"NoDisplayLength", KTQ::eNanosecond, {2.0, KTQ::eMeter}, 0, {2.0, KTQ::eMeter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVLDoc doc;
        doc.GetViewSettings()->DisplayUnit = c.display;
        KTQ::SMeasure m = c.in;
        EXPECT_EQ(doc.ConvertToDisplayUnit(m), c.result);
        EXPECT_NEAR(m.value, c.out.value, 1e-12);
        EXPECT_EQ(m.unit, c.out.unit);
    }

    CKVLDoc doc;
    doc.GetViewSettings()->DisplayUnit = KTQ::eMeter;
    // The numbers are left, top, right and bottom with one common unit. A negative edge keeps its
    // sign: -50 cm becomes -0.5 m.
    KTQ::SRectMeasure rect(0.0, 1000.0, 250.0, -50.0, KTQ::eCentimeter);
    EXPECT_EQ(doc.ConvertToDisplayUnit(rect), 1);
    EXPECT_DOUBLE_EQ(rect.top, 10.0);
    EXPECT_DOUBLE_EQ(rect.right, 2.5);
    EXPECT_DOUBLE_EQ(rect.bottom, -0.5);
    EXPECT_EQ(rect.unit, KTQ::eMeter);
    KTQ::S2DMeasure range(100.0, 300.0, KTQ::eCentimeter);
    EXPECT_EQ(doc.ConvertToDisplayUnit(range), 1);
    EXPECT_DOUBLE_EQ(range.y, 3.0);
}

// A dialog that only counts itself, to see who owns it.
class CountedDialog : public IProcessingDialog {
public:
    // Keeps a reference to the test's counter, which therefore has to outlive the dialog.
    explicit CountedDialog(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedDialog() override { --m_alive; }
    void LoadSettings(const SKVLSettings*) override {}
    INT_PTR DoModal() override { return 2; }
    bool GetHyperbolaFlag() const override { return false; }
    SKVLSettings* GetWorkingSettings() override { return &m_settings; }
    const SKVLSettings* GetInitialSettings() const override { return &m_settings; }
    KTQ::SMeasure SuggestedResolution(const SKVLSettings&) override {
        return KTQ::SMeasure(0.0, KTQ::eMeter);
    }

private:
    int& m_alive;
    SKVLSettings m_settings;
};

TEST(KVLDocCore, EachDocumentOwnsTheProcessingDialogThatTheShellMakes) {
    int alive = 0;
    CKVLDoc* madeFor = nullptr;
    // The lambda refers to local variables of this test, so it must not stay installed once the
    // test returns.
    const auto previous = IProcessingDialog::SetMaker([&](CKVLDoc* doc) {
        madeFor = doc;
        return new CountedDialog(alive);
    });
    {
        CKVLDoc doc;
        // The maker has already run in the document's constructor, before anyone asks for the
        // dialog.
        EXPECT_EQ(madeFor, &doc);
        EXPECT_NE(doc.GetProcessingDialog(), nullptr);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    IProcessingDialog::SetMaker(previous);
}

} // namespace
