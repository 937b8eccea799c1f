/*
 * Takes a loaded line manager through single parameter changes and checks which cached levels each
 * one makes invalid, whether the slice list is rebuilt and whether the amplitude-equalisation
 * estimate is due again. One test body serves the whole table: parameters are edited, loaded and
 * cached, edited again, then passed to UpdateParameters. The remaining tests use the same fixture
 * for the level list and for what becomes of the current slice when the list changes.
 */
#include "ProcessedLineMngFixture.h"

#include <set>
#include <vector>

namespace {

using Line = CProcessedGridLine;
using Change = std::function<void(SProcessParams&)>;

// One row of the table. The set is compared for equality, so a level left out must stay valid just
// as a listed one must be invalid.
struct UpdateCase {
    const char* what;
    Change before; // applied before the parameters are first cached
    Change change;
    std::set<int> invalid; // levels invalid on every line afterwards
    bool estimateCleared;  // the amplitude-equalisation estimate is due again
    bool slicesRebuilt;    // the document reselected its slice
};

// Stands for a step without an edit. The test calls both steps without checking them, and an empty
// std::function would throw when called.
void Nothing(SProcessParams&) {}

// The sets show how far a change reaches: the velocity invalidates 3 to 7 but leaves 8 valid. The
// estimate is due again in exactly the rows whose set holds level 5. Small or formal differences
// do not count: 25 cm changes nothing, nor does a start gain of 1.001, while 1.006 does. The local
// window is ignored while the background is global, but gain values are noticed even with the gain
// off.
const UpdateCase kUpdateCases[] = {
    {"nothing", Nothing, Nothing, {}, false, false},
    {"slice resolution",
     Nothing,
     [](SProcessParams& p) { p.SliceResolution = KTQ::SMeasure(50.0, KTQ::eCentimeter); },
     {6, 7},
     false,
     false},
    {"same resolution in another unit",
     Nothing,
     [](SProcessParams& p) { p.SliceResolution = KTQ::SMeasure(25.0, KTQ::eCentimeter); },
     {},
     false,
     false},
    {"velocity",
     Nothing,
     [](SProcessParams& p) { p.GPRVelocity = KTQ::SMeasure(0.12, KTQ::eMeterPerNanosecond); },
     {3, 4, 5, 6, 7},
     true,
     true},
    {"dewow off", Nothing, [](SProcessParams& p) { p.Dewow = false; }, {1, 2, 3, 4, 5, 6, 7, 8}, true, false},
    {"local background window while global",
     Nothing,
     [](SProcessParams& p) { p.BgrSubLocalValue = KTQ::SMeasure(2.0, KTQ::eMeter); },
     {},
     false,
     false},
    {"local background window while local",
     [](SProcessParams& p) { p.BackgroundSubtractionLocal = true; },
     [](SProcessParams& p) { p.BgrSubLocalValue = KTQ::SMeasure(2.0, KTQ::eMeter); },
     {2, 3, 4, 5, 6, 7, 8},
     true,
     false},
    {"background on with dewow",
     [](SProcessParams& p) { p.BackgroundSubtraction = false; },
     [](SProcessParams& p) { p.BackgroundSubtraction = true; },
     {2, 3, 4, 5, 6, 7, 8},
     true,
     false},
    {"background on without dewow",
     [](SProcessParams& p) {
         // With dewow off as well, switching the background on reaches down to level 1; the row
         // above, with dewow on, stops at level 2.
         p.BackgroundSubtraction = false;
         p.Dewow = false;
     },
     [](SProcessParams& p) { p.BackgroundSubtraction = true; },
     {1, 2, 3, 4, 5, 6, 7, 8},
     true,
     false},
    {"gain within two decimals",
     Nothing,
     [](SProcessParams& p) { p.ActiveGain.Start_Gain = 1.001; },
     {},
     false,
     false},
    {"gain beyond two decimals",
     Nothing,
     [](SProcessParams& p) { p.ActiveGain.Start_Gain = 1.006; },
     {8},
     false,
     false},
    {"gain switched on unchanged",
     [](SProcessParams& p) { p.Gain = false; },
     [](SProcessParams& p) { p.Gain = true; },
     {},
     false,
     false},
    {"gain values changed while off",
     [](SProcessParams& p) { p.Gain = false; },
     [](SProcessParams& p) { p.ActiveGain.Maximum_Gain = 80.0; },
     {8},
     false,
     false},
    {"new automatic gain",
     [](SProcessParams& p) { p.User_Gain = false; },
     [](SProcessParams& p) { p.ActiveGain.Media_Attenuation = p.AutoGain.Media_Attenuation = 3.0; },
     {8},
     false,
     false},
    {"amplitude equalisation value",
     Nothing,
     [](SProcessParams& p) { p.AmpEqStartGain = 1.5; },
     {5, 6, 7},
     true,
     false},
    {"amplitude equalisation by the user",
     Nothing,
     [](SProcessParams& p) { p.AmplitudeEqualizationUser = true; },
     {5, 6, 7},
     true,
     false},
    {"migration", Nothing, [](SProcessParams& p) { p.Migration = false; }, {3, 4, 5, 6, 7}, true, false},
    {"envelope", Nothing, [](SProcessParams& p) { p.Envelope = false; }, {4, 5, 6, 7}, true, false},
    {"slice thickness",
     Nothing,
     [](SProcessParams& p) { p.SliceThickness = KTQ::SMeasure(0.2, KTQ::eMeter); },
     {7},
     false,
     true},
    {"slice overlap", Nothing, [](SProcessParams& p) { p.SliceOverlap = 50.0; }, {7}, false, true},
    {"slices by time", Nothing, [](SProcessParams& p) { p.SliceByTime = true; }, {7}, false, true},
    {"maximum slice depth",
     Nothing,
     [](SProcessParams& p) { p.MaxSliceDepth = KTQ::SMeasure(0.5, KTQ::eMeter); },
     {7},
     false,
     true},
};

class UpdateParameters : public ManagerFixture, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateParameters, InvalidatesWhatTheChangeAffects) {
    const UpdateCase& c = GetParam();
    c.before(params());
    CProcessedLineMng& manager = Load();
    manager.DoInitialSetup();
    // Marks the estimate as done, so that work done by EstimateAmpEqParams further down means that
    // UpdateParameters withdrew the mark.
    manager.SetAmpEqAutoDone(true);
    manager.m_sliceList.RemoveAll(); // only a reselection builds it again

    c.change(params());
    manager.UpdateParameters();

    ForEachLine([&](Line& line) {
        std::set<int> invalid;
        for (int l = 0; l < Line::kLevelCount; ++l)
            if (!line.IsValid(static_cast<Line::EProcessLevel>(l)))
                invalid.insert(l);
        EXPECT_EQ(invalid, c.invalid);
    });
    EXPECT_EQ(!manager.m_sliceList.IsEmpty(), c.slicesRebuilt);

    // The estimate raises this counter when it has work to do; a count of 0 means the mark set
    // above still stood.
    int busy = 0;
    manager.EstimateAmpEqParams(busy);
    EXPECT_EQ(busy > 0, c.estimateCleared);
    // A new estimate changes the document's values: once they are cached, making the levels
    // estimates nothing more.
    manager.UpdateParameters();
    manager.SetAmpEqAutoDone(true);

    // The new parameters are cached: the same call again changes nothing more.
    ForEachLine([](Line& line) {
        // Asking for each level's data makes it valid again; without this, levels the change
        // invalidated would fail the last check even if the second update did nothing.
        for (int l = 0; l < Line::kLevelCount; ++l) {
            int steps = 0;
            line.GetProcessedData(l, steps);
        }
    });
    manager.UpdateParameters();
    ForEachLine([](Line& line) {
        for (int l = 1; l < Line::kLevelCount; ++l)
            EXPECT_TRUE(line.IsValid(static_cast<Line::EProcessLevel>(l))) << l;
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdateParameters, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) {
                             // googletest takes only letters, digits and underscores in these
                             // names, so "slice resolution" becomes "slice_resolution". Two labels
                             // that differ only in punctuation would clash. The cast is needed
                             // because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(ManagerFixture, UpdateRebuildsTheLevelList) {
    CProcessedLineMng& manager = Load();
    manager.DoInitialSetup();
    ASSERT_EQ(manager.m_levelList.GetSize(), 8);
    params().Gain = false;
    params().Envelope = false;
    manager.UpdateParameters();
    EXPECT_EQ(manager.m_levelList.GetSize(), 6);
}

// Four depth slices of 0.25 m; the change of thickness makes a new list.
TEST_F(ManagerFixture, ReselectKeepsOrMovesTheCurrentSlice) {
    // The 1 m of depth divided by the thickness gives the count: 0.2 m makes 5 slices, 0.125 m
    // makes 8. The index is kept where the new list still has it, so 3 stays 3 among 8 slices
    // though it now lies at another depth. With two slices left it becomes the last one, 1. No
    // current slice, or a list that was empty, gives 0.
    const struct {
        const char* what;
        int current;      // -1 none
        bool emptyBefore; // the list was empty before the change
        double thickness; // m
        int expectedCount;
        int expectedCurrent;
    } cases[] = {
        {"no current slice", -1, false, 0.25, 4, 0},        {"list was empty", 2, true, 0.25, 4, 0},
        {"a later slice exists", 1, false, 0.2, 5, 1},      {"no later slice", 3, false, 0.5, 2, 1},
        {"more slices than before", 3, false, 0.125, 8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again on each pass, because the case before left its own thickness in the
        // parameters.
        params().SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
        CProcessedLineMng& manager = Load();
        manager.DoInitialSetup();
        ASSERT_EQ(manager.m_sliceList.GetSize(), 4);
        doc.SelectSlice(nullptr, c.current);
        // Emptied after the selection, so the document still holds index 2 while there is no list
        // to find it in.
        if (c.emptyBefore)
            manager.m_sliceList.RemoveAll();
        params().SliceThickness = KTQ::SMeasure(c.thickness, KTQ::eMeter);
        doc.ReselectSlice();
        EXPECT_EQ(manager.m_sliceList.GetSize(), c.expectedCount);
        EXPECT_EQ(doc.GetCurrentSlice(true), c.expectedCurrent);
    }
}

TEST_F(ManagerFixture, SelectingASliceCopiesItsTimeRange) {
    CProcessedLineMng& manager = Load();
    manager.DoInitialSetup();
    doc.SelectSlice(nullptr, 2);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.x, manager.m_sliceList[2].timeRange.x);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.y, manager.m_sliceList[2].timeRange.y);
    // An index outside the list is stored but keeps the range.
    doc.SelectSlice(nullptr, 9);
    // Index and range can therefore disagree: 9 is stored along with the times of slice 2.
    EXPECT_EQ(doc.GetCurrentSlice(true), 9);
    EXPECT_EQ(doc.GetSelection()->m_slice.timeRange.x, manager.m_sliceList[2].timeRange.x);
}

} // namespace
