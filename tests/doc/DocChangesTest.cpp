/*
 * Attaches two recording views to an opened survey and checks what the document stores and whom it
 * tells. The views append text to one shared log, so comparing logs checks both the calls and
 * their order. Settings go in either through the document's save methods, which send hints, or by
 * direct edits, which send none and take effect in a later call such as UpdateDepthLimits. The
 * last test uses a bare document without survey or views.
 */
#include "OpenedSurvey.h"

#include "karvel/doc/DocView.h"
#include "karvel/doc/DocViewLinks.h"
#include "karvel/doc/KVLDoc.h"

#include "karvel/data/ProcessedLineMng.h"

#include "ktq_utils/CMeasure.h"

#include "platform/gui/CView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A view that writes down every update and every call of the document, prefixed by its name.
class RecordingView : public CView, public IDocView {
public:
    RecordingView(const char* name, EKind kind, Log& log) : m_name(name), m_kind(kind), m_log(log) {}
    void OnDraw(CDC*) override {}
    // Writes one entry such as "plan:102(1)" or "plan:103 from xsec": the view's name, the hint,
    // the slice index if there is one, and the sender.
    void OnUpdate(CView* sender, LPARAM hint, CObject* extra) override {
        std::string entry = m_name + ":" + std::to_string(hint);
        // With hint 102 the extra pointer leads to an int, not to a CObject, so it is read for
        // that hint only.
        if (hint == 102 && extra)
            entry += "(" + std::to_string(*reinterpret_cast<const int*>(extra)) + ")";
        // This cast holds only because the fixture attaches no views but recording ones.
        if (sender)
            entry += " from " + static_cast<RecordingView*>(sender)->m_name;
        m_log.push_back(entry);
    }
    EKind GetDocViewKind() const override { return m_kind; }
    int ClampCurrentSlice() override { return 0; }

protected:
    std::string m_name;
    EKind m_kind;
    Log& m_log;
};

class RecordingPlanView : public RecordingView, public IPlanViewLink {
public:
    explicit RecordingPlanView(Log& log) : RecordingView("plan", EKind::plan, log) {}
    void SelectSlice(int slice, bool notifyDocument) override {
        m_log.push_back("plan.SelectSlice(" + std::to_string(slice) + "," + std::to_string(notifyDocument) +
                        ")");
    }
    void SelectLine(int line, int lineSet) override {
        m_log.push_back("plan.SelectLine(" + std::to_string(line) + "," + std::to_string(lineSet) + ")");
    }
};

class RecordingCrossSectionView : public RecordingView, public ICrossSectionViewLink {
public:
    explicit RecordingCrossSectionView(Log& log) : RecordingView("xsec", EKind::crossSection, log) {}
    CProcessedGridLine* GetProcessedLine() override { return shown; }
    void SetCurrentLine(int line, int lineSet) override {
        m_log.push_back("xsec.SetCurrentLine(" + std::to_string(line) + "," + std::to_string(lineSet) + ")");
    }
    void UpdateImage() override { m_log.push_back("xsec.UpdateImage"); }

    // What the view claims to show. While it is null the document takes the view to show another
    // line and moves it.
    CProcessedGridLine* shown = nullptr;
};

// The opened survey with a plan view and a cross-section view attached.
class DocChangesTest : public ::testing::Test, public OpenedSurvey {
protected:
    DocChangesTest() : plan(log), crossSection(log) {
        // The order of attaching is the order of the hints in the log: plan before xsec.
        doc.AddView(&plan);
        doc.AddView(&crossSection);
    }
    ~DocChangesTest() override {
        // In MFC, removing the last view deletes a document that has this flag set; this one is
        // part of the fixture and must not be deleted.
        doc.m_bAutoDelete = FALSE;
        doc.RemoveView(&plan);
        doc.RemoveView(&crossSection);
    }
    // Only the entries of these hints, in order.
    Log Hints(std::initializer_list<const char*> wanted) const {
        Log out;
        for (const std::string& entry : log)
            for (const char* hint : wanted)
                if (entry.find(std::string(":") + hint) != std::string::npos)
                    out.push_back(entry);
        return out;
    }

    // Declared before the views, which keep a reference to it.
    Log log;
    RecordingPlanView plan;
    RecordingCrossSectionView crossSection;
};

TEST_F(DocChangesTest, SettingsChangesSendTheirHintsOnlyWhenSomethingChanged) {
    struct Case {
        const char* name;
        void (*change)(SKVLSettings&);
        Log expected; // hints 100, 101 and 107, in order
    };
    // Equality is judged in different ways. The depth limit counts as changed when only its unit
    // differs, but a rectangle of 4 / 0.3048 ft is the same as one of 4 m, so hint 107 stays away.
    // A new data-limit type alone sends nothing. Hint 100 follows view values such as the
    // contrast, 101 the velocity or the data limit, and 107 comes on top of 101 when the rectangle
    // really moves.
    const std::vector<Case> cases{
        {"equal view settings", [](SKVLSettings&) {}, {}},
        {"overlap inside the tolerance", [](SKVLSettings& s) { s.SliceOverlap += 5e-7; }, {}},
        {"only the data-limit type", [](SKVLSettings& s) { s.DataLimitType = CQsfGprLines::Outer; }, {}},
        {"view contrast", [](SKVLSettings& s) { s.Slice_Contrast += 5; }, {"plan:100", "xsec:100"}},
        {"depth limit 1 m as 100 cm",
         [](SKVLSettings& s) { s.Depth_Limit = KTQ::SMeasure(100.0, KTQ::eCentimeter); },
         {"plan:100", "xsec:100"}},
        {"velocity only",
         [](SKVLSettings& s) { s.GPRVelocity = KTQ::SMeasure(0.12, KTQ::eMeterPerNanosecond); },
         {"plan:101", "xsec:101"}},
        {"a side moved by 1 cm",
         [](SKVLSettings& s) { s.DataLimit.right += 0.01; },
         {"plan:101", "xsec:101", "plan:107", "xsec:107"}},
        {"the same rectangle in feet with a new velocity",
         [](SKVLSettings& s) {
             s.DataLimit = KTQ::SRectMeasure(0.0, 4.0 / 0.3048, 4.0 / 0.3048, 0.0, KTQ::eFoot);
             s.GPRVelocity = KTQ::SMeasure(0.09, KTQ::eMeterPerNanosecond);
         },
         {"plan:101", "xsec:101"}},
    };
    const SKVLSettings original = Settings();
    bool changedSoFar = false; // nothing sets the flag again but removing the program's block
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the stored values back without going through the document, so no hint is sent and
        // the changed flag stays as it was.
        static_cast<SKVLSettings&>(Settings()) = original;
        log.clear();
        SKVLSettings changed = original;
        c.change(changed);
        doc.SaveViewSettings(&changed);
        doc.SaveProcessParams(&changed);
        EXPECT_EQ(Hints({"100", "101", "107"}), c.expected);
        changedSoFar = changedSoFar || !c.expected.empty();
        EXPECT_EQ(doc.IsSettingsUnchanged(), !changedSoFar);
        if (!c.expected.empty()) {
            EXPECT_EQ(Settings().GPRVelocity.value, changed.GPRVelocity.value);
            EXPECT_EQ(Settings().Slice_Contrast, changed.Slice_Contrast);
        }
    }
}

TEST_F(DocChangesTest, AChangeUndoneBeforeClosingStillCountsAsAChange) {
    const SKVLSettings original = Settings();
    SKVLSettings changed = original;
    changed.CrossSection_Contrast = 40;
    doc.SaveViewSettings(&changed);
    doc.SaveViewSettings(&original);
    // The flag records that a save changed something; it is not a comparison with the state at
    // opening.
    EXPECT_FALSE(doc.IsSettingsUnchanged());
    EXPECT_EQ(Settings().CrossSection_Contrast, original.CrossSection_Contrast);
}

TEST_F(DocChangesTest, NewVelocityRebuildsTheSlicesAndKeepsTheCurrentOne) {
    ASSERT_GE(Lines().m_sliceList.GetSize(), 2);
    doc.SelectSlice(nullptr, 1);
    SKVLSettings changed = Settings();
    // The thickness is what changes here. Index 1 still exists among the five new slices and is
    // kept.
    changed.SliceThickness = KTQ::SMeasure(0.2, KTQ::eMeter);
    doc.SaveProcessParams(&changed);
    EXPECT_EQ(Lines().m_sliceList.GetSize(), 5); // 0 to 1 m in slices of 0.2 m
    EXPECT_EQ(doc.GetCurrentSlice(true), 1);
}

TEST_F(DocChangesTest, SelectingASliceStoresItTellsThePlanViewAndEveryView) {
    const int count = static_cast<int>(Lines().m_sliceList.GetSize());
    ASSERT_GE(count, 2);
    doc.SelectSlice(&plan, 1);
    // The plan view is called directly with notifyDocument 0, then the hint goes to both views
    // without a sender, even though plan was passed in.
    EXPECT_EQ(log, (Log{"plan.SelectSlice(1,0)", "plan:102(1)", "xsec:102(1)"}));
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.x, Lines().m_sliceList[1].timeRange.x);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.y, Lines().m_sliceList[1].timeRange.y);

    // Beyond the list: stored all the same, the range left as it was.
    log.clear();
    doc.SelectSlice(&plan, count + 2);
    EXPECT_EQ(doc.GetCurrentSlice(true), count + 2);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.x, Lines().m_sliceList[1].timeRange.x);
    const std::string index = std::to_string(count + 2);
    EXPECT_EQ(log, (Log{"plan.SelectSlice(" + index + ",0)", "plan:102(" + index + ")",
                        "xsec:102(" + index + ")"}));
    EXPECT_TRUE(doc.IsSettingsUnchanged()); // the selection is no setting
}

TEST_F(DocChangesTest, SelectingALineMovesTheCrossSectionViewUnlessItShowsItAlready) {
    // Line 3 of grid 0 is the first Y line.
    doc.SelectLine(3, 0);
    EXPECT_EQ(doc.GetLinePosition()->line, 3);
    EXPECT_EQ(doc.GetLinePosition()->lineSet, 0);
    // The cross-section view is moved first and then named as the sender of hint 103. An update
    // leaves out its sender, so only the plan view logs it.
    EXPECT_EQ(log, (Log{"plan.SelectLine(3,0)", "xsec.SetCurrentLine(3,0)", "xsec.UpdateImage",
                        "plan:103 from xsec"}));

    log.clear();
    crossSection.shown = Lines().GetProcessedLine(0, eYLine);
    doc.SelectLine(3, 0);
    EXPECT_EQ(log, (Log{"plan.SelectLine(3,0)"}));

    log.clear();
    doc.SelectLine(1, 0);
    EXPECT_EQ(log, (Log{"plan.SelectLine(1,0)", "xsec.SetCurrentLine(1,0)", "xsec.UpdateImage",
                        "plan:103 from xsec"}));
    EXPECT_TRUE(doc.IsSettingsUnchanged());
}

TEST_F(DocChangesTest, DepthLimitsFollowTheSlicingMode) {
    const CProcessedGridLine* first = Lines().GetProcessedLine(0, eAnyLine);
    ASSERT_NE(first, nullptr);
    SKVLSettings& s = Settings();
    s.Full_Depth = false;
    s.DisplayUnit = KTQ::eCentimeter;
    s.Depth_Limit = KTQ::SMeasure(40.0, KTQ::eNanosecond);
    s.MaxSliceDepth = KTQ::SMeasure(30.0, KTQ::eNanosecond);
    doc.UpdateDepthLimits();
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eCentimeter);
    // The first line converts 40 ns to metres, and the factor 100 takes that to the display unit.
    EXPECT_NEAR(s.Depth_Limit.value, 100.0 * first->Time2Depth(40.0, 0.0), 1e-9);
    EXPECT_EQ(s.MaxSliceDepth.unit, KTQ::eCentimeter);
    EXPECT_NEAR(s.MaxSliceDepth.value, 100.0 * first->Time2Depth(30.0, 0.0), 1e-9);

    // Slicing by time turns depths into two-way times on the first line.
    s.SliceByTime = true;
    // 150 cm goes to the line as 1.5 m and comes back in nanoseconds; the centimetres of the
    // display unit play no part for times.
    s.Depth_Limit = KTQ::SMeasure(150.0, KTQ::eCentimeter);
    doc.UpdateDepthLimits();
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eNanosecond);
    EXPECT_NEAR(s.Depth_Limit.value, first->Depth2Time(1.5, 0.0), 1e-9);

    // A fraction stays a fraction; the grid's depth replaces what is not the user's.
    s.SliceByTime = false;
    // Without a maximum from the user, and with full depth on, both limits become the grid's own
    // depth.
    s.MaxSliceDepthUser = false;
    s.Full_Depth = true;
    doc.UpdateDepthLimits();
    const double deepest = KTQ::CMeasure::ConvertTo(Lines().GetMaxDepth(0.0), KTQ::eMeter).value;
    EXPECT_EQ(s.MaxSliceDepth.unit, KTQ::eMeter);
    EXPECT_NEAR(s.MaxSliceDepth.value, deepest, 1e-9);
    EXPECT_NEAR(s.Depth_Limit.value, deepest, 1e-9);
}

TEST_F(DocChangesTest, CalibrationSlicesByTimeAndGivesTheModeBack) {
    SKVLSettings& s = Settings();
    s.Full_Depth = true;
    // False enters the calibration mode, true leaves it. Both calls rewrite settings, but neither
    // counts as a change or sends a hint.
    doc.SwitchCalibrationSettings(false);
    EXPECT_TRUE(s.SliceByTime);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eNanosecond);
    doc.SwitchCalibrationSettings(true);
    EXPECT_FALSE(s.SliceByTime);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eMeter);
    EXPECT_TRUE(doc.IsSettingsUnchanged());
    EXPECT_TRUE(log.empty());
}

TEST_F(DocChangesTest, CrossSectionDepthLimit) {
    SKVLSettings s = Settings();
    KTQ::SMeasure out;
    s.Depth_Limit = KTQ::SMeasure(0.5, KTQ::eUnitNone); // half the deepest slice
    s.MaxSliceDepth = KTQ::SMeasure(2.0, KTQ::eMeter);
    // The result is both returned and written to out. A limit without a unit is multiplied by
    // MaxSliceDepth: 0.5 * 2 m = 1 m.
    EXPECT_EQ(doc.GetCrossSectionDepthLimit(out, &s).value, 1.0);
    EXPECT_EQ(out.unit, KTQ::eMeter);

    s.Depth_Limit = KTQ::SMeasure(0.7, KTQ::eMeter);
    s.Full_Depth = false;
    EXPECT_EQ(doc.GetCrossSectionDepthLimit(out, &s).value, 0.7);

    s.Full_Depth = true;
    const KTQ::SMeasure deepest = Lines().GetMaxDepth(0.1);
    EXPECT_EQ(doc.GetCrossSectionDepthLimit(out, &s).value, deepest.value);

    // The unit of MaxSliceDepth decides between depth and time: with nanoseconds the result is the
    // longest time of the lines, not the 40 set here.
    s.MaxSliceDepth = KTQ::SMeasure(40.0, KTQ::eNanosecond);
    EXPECT_EQ(doc.GetCrossSectionDepthLimit(out, &s).value, Lines().GetMaxTime().value);
    EXPECT_EQ(out.unit, KTQ::eNanosecond);

    // The document's own settings come in the display unit.
    Settings().Full_Depth = true;
    Settings().Depth_Limit = KTQ::SMeasure(1.0, KTQ::eMeter);
    Settings().DisplayUnit = KTQ::eCentimeter;
    // Null selects the document's own settings, and here the metres are turned into centimetres.
    EXPECT_NEAR(doc.GetCrossSectionDepthLimit(out, nullptr).value, 100.0 * deepest.value, 1e-9);
    EXPECT_EQ(out.unit, KTQ::eCentimeter);
}

TEST_F(DocChangesTest, VelocityAndDataBoundsComeInTheDisplayUnit) {
    Settings().DisplayUnit = KTQ::eFoot;
    KTQ::SMeasure velocity;
    EXPECT_EQ(doc.GetVelocity(velocity), 1);
    EXPECT_EQ(velocity.unit, KTQ::eFootPerNanosecond);
    EXPECT_NEAR(velocity.value, 0.1 / 0.3048, 1e-12);

    // A velocity without a unit cannot be converted, and the call reports 0.
    Settings().GPRVelocity = KTQ::SMeasure(0.1, KTQ::eUnitNone);
    velocity = KTQ::SMeasure(7.0, KTQ::eMeter);
    EXPECT_EQ(doc.GetVelocity(velocity), 0);

    KTQ::SRectMeasure bounds;
    EXPECT_TRUE(doc.GetDataBounds(bounds));
    EXPECT_EQ(bounds.unit, KTQ::eFoot);
    EXPECT_NEAR(bounds.right, 4.0 / 0.3048, 1e-9);

    // With this kind the rectangle comes from the lines of grid 0 and not from the stored limit,
    // so the right side is compared with a direct call, converted to feet.
    Settings().DataLimitType = CQsfGprLines::Outer;
    EXPECT_TRUE(doc.GetDataBounds(bounds));
    KTQ::SRectMeasure outer;
    ASSERT_TRUE(
        doc.m_QsfGprLines.GetDataBounds(outer, doc.m_QsfGprDataFiles.GetDataBlock(), CQsfGprLines::Outer, 0));
    EXPECT_NEAR(bounds.right, KTQ::CMeasure::ConvertTo(outer.right, outer.unit, KTQ::eFoot), 1e-9);
}

TEST(DocChanges, SliceThicknessIsAQuarterWavelength) {
    CKVLDoc doc;
    KTQ::CQsfSettingsBlock_V110 block;
    block.frequency = 250.0;
    ASSERT_TRUE(doc.CalculateOptimumSliceThickness(&block));
    // A wave of 250 MHz at 0.1 m/ns is 0.4 m long, and a quarter of that is 0.1 m.
    EXPECT_DOUBLE_EQ(doc.GetProcessParams()->SliceThickness.value, 0.1);
    EXPECT_EQ(doc.GetProcessParams()->SliceThickness.unit, KTQ::eMeter);
    // A zero frequency would mean a division by zero and a negative one a negative thickness; on
    // failure the thickness keeps its last good value.
    for (double frequency : {0.0, -100.0}) {
        block.frequency = frequency;
        EXPECT_FALSE(doc.CalculateOptimumSliceThickness(&block));
    }
    EXPECT_FALSE(doc.CalculateOptimumSliceThickness(nullptr));
    EXPECT_DOUBLE_EQ(doc.GetProcessParams()->SliceThickness.value, 0.1);
}

} // namespace
