/*
 * Checks how the deepest slice, the slice thickness and the depth limit follow the display unit,
 * the velocity and the slicing mode. FakeSurvey supplies the greatest depth and notes the velocity
 * it was asked with. Its hasLine switch decides whether a depth can be turned into a time through
 * a line.
 */
#include "FakeSurvey.h"

#include "karvel/shell/DataProcessingSlicing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SDataProcessingValues Metric(double velocity) {
    SDataProcessingValues v;
    v.DisplayUnit = KTQ::eMeter;
    v.GPRVelocity = velocity;
    v.SliceThickness = 0.05;
    v.MaxSliceDepth = 2.0;
    return v;
}

TEST(DataProcessingSlicing, TheDeepestSliceIsADepthOrATime) {
    FakeSurvey survey;
    SDataProcessingValues v = Metric(0.1);
    EXPECT_DOUBLE_EQ(CDataProcessingSlicing::MaxDepth(v, survey), 5.0);
    EXPECT_DOUBLE_EQ(survey.lastVelocity, 0.1);

    // The survey is asked in m/ns whatever is displayed: 0.328 ft/ns arrives as 0.1, and the 5 m
    // come back as 16.404 ft.
    v.DisplayUnit = KTQ::eFoot;
    v.GPRVelocity = 0.1 / 0.3048; // the same speed in ft/ns
    EXPECT_NEAR(CDataProcessingSlicing::MaxDepth(v, survey), 5.0 / 0.3048, 1e-9);
    EXPECT_NEAR(survey.lastVelocity, 0.1, 1e-12);

    v = Metric(0.1);
    v.SliceByTime = true;
    // The wave goes down and back, so 5 m at 0.1 m/ns take 2 * 5 / 0.1 = 100 ns.
    EXPECT_DOUBLE_EQ(CDataProcessingSlicing::MaxDepth(v, survey), 100.0);
    survey.hasLine = false; // no line to turn the depth into a time
    EXPECT_DOUBLE_EQ(CDataProcessingSlicing::MaxDepth(v, survey), 5.0);

    // A mark that shows below whether the survey was asked.
    survey.lastVelocity = -1.0;
    EXPECT_EQ(CDataProcessingSlicing::MaxDepth(Metric(0.0), survey), 0.0);
    EXPECT_EQ(survey.lastVelocity, -1.0); // the lines are not asked
    // A negative depth from the survey counts as 0.
    survey.maxDepth = KTQ::SMeasure(-1.0, KTQ::eMeter);
    EXPECT_EQ(CDataProcessingSlicing::MaxDepth(Metric(0.1), survey), 0.0);
}

TEST(DataProcessingSlicing, ThicknessAndLimitTravelBetweenDepthAndTime) {
    FakeSurvey survey;
    SDataProcessingValues v = Metric(0.1);
    CDataProcessingSlicing::ToTime(v, survey);
    EXPECT_TRUE(v.SliceByTime);
    // Two-way times again: 2 * 0.05 / 0.1 = 1 ns, and 2 * 2 / 0.1 = 40 ns for the limit.
    EXPECT_DOUBLE_EQ(v.SliceThickness, 1.0);
    EXPECT_DOUBLE_EQ(v.MaxSliceDepth, 40.0);
    CDataProcessingSlicing::ToDepth(v, survey);
    EXPECT_FALSE(v.SliceByTime);
    EXPECT_DOUBLE_EQ(v.SliceThickness, 0.05);
    EXPECT_DOUBLE_EQ(v.MaxSliceDepth, 2.0);

    // Without a line the limit keeps its number.
    survey.hasLine = false;
    // The thickness needs just the velocity and still becomes 1 ns.
    CDataProcessingSlicing::ToTime(v, survey);
    EXPECT_DOUBLE_EQ(v.SliceThickness, 1.0);
    EXPECT_DOUBLE_EQ(v.MaxSliceDepth, 2.0);
}

TEST(DataProcessingSlicing, NoVelocityKeepsTheNumbers) {
    FakeSurvey survey;
    // A velocity of 1e-7 counts as none, like zero and a negative one. The mode still switches,
    // but the numbers are not divided by it.
    for (double velocity : {0.0, 1e-7, -0.1}) {
        SDataProcessingValues v = Metric(velocity);
        CDataProcessingSlicing::ToTime(v, survey);
        EXPECT_TRUE(v.SliceByTime);
        EXPECT_EQ(v.SliceThickness, 0.05) << velocity;
        EXPECT_EQ(v.MaxSliceDepth, 2.0) << velocity;
        CDataProcessingSlicing::ToDepth(v, survey);
        EXPECT_FALSE(v.SliceByTime);
        EXPECT_EQ(v.SliceThickness, 0.05) << velocity;
        EXPECT_TRUE(std::isfinite(v.MaxSliceDepth));
    }
}

} // namespace
