/*
 * Checks the geometry taken from survey lines: bounding rectangles, mean line spacing, trace
 * distance and points along a line. Odd units, missing records and zero trace counts come in
 * through an edit of the project text handed to GeneratedProject, whose block then goes to
 * CQsfGprLines with a grid index. Points along a line are tested on records collected by hand,
 * because that method reads linesData and takes no block. The pen is tested on its own.
 */
#include "karvel/data/QsfGprLines.h"

#include "GeneratedProject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rule = CQsfGprLines::EDataLimitType;

constexpr double kFoot = 0.3048;  // m
constexpr double kEnd = 5.0 / 41; // one push: line length 5 m over 41 traces
constexpr double kNear = 1e-9;

struct BoundsCase {
    Rule rule;
    bool valid;
    double left, right, bottom, top;
};

// Compares the sides and the unit only; the valid flag of the case is left to the caller.
void ExpectBounds(const KTQ::SRectMeasure& r, const BoundsCase& c, KTQ::EUnitType unit) {
    SCOPED_TRACE(testing::Message() << "rule " << int(c.rule));
    EXPECT_NEAR(r.left, c.left, kNear);
    EXPECT_NEAR(r.right, c.right, kNear);
    EXPECT_NEAR(r.bottom, c.bottom, kNear);
    EXPECT_NEAR(r.top, c.top, kNear);
    EXPECT_EQ(r.unit, unit);
}

SurveyGen::SurveyOptions SmallWithGps() {
    // GPS files have no position records of their own: the bounds must pass them by.
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    return options;
}

// X lines at y = 0, 2 (backwards), 4 (split after 20 traces); Y lines at x = 0 and 2; each 5 m
// from 0 over 41 traces. The last record of every file lies one push beyond its end.
TEST(LineBounds, EveryRuleOnTheGeneratedGrid) {
    GeneratedProject project(SmallWithGps());
    // The backwards line at y = 2 ends at x = 0 and is pushed to -kEnd, which sets Outer's left
    // side. Clipped takes its x range from the places of the Y lines, 0 to 2, and its y range from
    // those of the X lines, 0 to 4. Inner keeps what the lines share: 0 to 5 + kEnd and -kEnd to 5
    // leave 0 to 5, while both Y lines run to 5 + kEnd.
    const BoundsCase cases[] = {
        {Rule::Outer, true, -kEnd, 5 + kEnd, 0, 5 + kEnd},
        {Rule::Clipped, true, 0, 2, 0, 4},
        {Rule::Inner, true, 0, 5, 0, 5 + kEnd},
    };
    for (const BoundsCase& c : cases) {
        CQsfGprLines lines;
        KTQ::SRectMeasure bounds;
        EXPECT_EQ(lines.GetDataBounds(bounds, project.block(), c.rule, 0), c.valid);
        ExpectBounds(bounds, c, KTQ::eMeter);
    }
}

TEST(LineBounds, NoRectangleWithoutLinesOrForTheUser) {
    GeneratedProject project(SurveyFolder::smallOptions(), AddEmptyGrid);
    CQsfGprLines lines;
    // Four different sides and a unit other than metres, so that even a partial write to the
    // rectangle shows.
    const KTQ::SRectMeasure untouched(1, 2, 3, 4, KTQ::eFoot);
    const struct {
        const KTQ::CQsfDataBlockInterface_V110* block;
        Rule rule;
        int grid;
    } cases[] = {
        {nullptr, Rule::Outer, 0},         {project.block(), Rule::User, 0},
        {project.block(), Rule::Outer, 1}, {project.block(), Rule::Inner, 1},
        {project.block(), Rule::Outer, 7},
    };
    for (const auto& c : cases) {
        KTQ::SRectMeasure bounds = untouched;
        EXPECT_FALSE(lines.GetDataBounds(bounds, c.block, c.rule, c.grid)) << c.grid;
        EXPECT_EQ(bounds, untouched);
        EXPECT_EQ(bounds.unit, KTQ::eFoot);
    }
}

TEST(LineBounds, ClippedWithoutYLinesHasNoXRange) {
    GeneratedProject project(PlainGrid(3, 0, 2, 2));
    CQsfGprLines lines;
    KTQ::SRectMeasure bounds;
    // A missing x range makes the call fail, yet the rectangle is written: left and right keep the
    // start values of the search for a minimum and a maximum, with left above right, while the y
    // range is filled in. The sides mean something only after a true result.
    EXPECT_FALSE(lines.GetDataBounds(bounds, project.block(), Rule::Clipped, 0));
    EXPECT_EQ(bounds.left, 2147483647.0);
    EXPECT_EQ(bounds.right, -2147483648.0);
    EXPECT_EQ(bounds.bottom, 0.0);
    EXPECT_EQ(bounds.top, 4.0);
}

// The last Y line is given in feet: what was gathered in metres is converted and the result is
// in feet. Inner starts from the Outer rectangle and converts it back to metres at line 0.
TEST(LineBounds, ALineInFeetTurnsTheRectangleIntoFeet) {
    GeneratedProject project(PlainGrid(2, 2, 2, 2), [](std::string& text) {
        EditLine(text, "YLINE01", "unit=\"m\"", "unit=\"ft\"");
    });
    const double far = (5 + kEnd) / kFoot;
    // The edit changes the unit but not the numbers, so the last Y line stands at x = 2 ft and
    // runs 5 ft. The metre lines reach 5.122 m, about 16.8 ft, and set Outer. Clipped's right side
    // is the 2 ft of the edited line, its top 2 m or 6.56 ft. Inner's top comes from the edited
    // line, the shorter one, at 5 + 5/41 ft.
    const BoundsCase cases[] = {
        {Rule::Outer, true, 0, far, 0, far},
        {Rule::Clipped, true, 0, 2, 0, 2 / kFoot},
        {Rule::Inner, true, 0, far, 0, 5 + kEnd},
    };
    for (const BoundsCase& c : cases) {
        CQsfGprLines lines;
        KTQ::SRectMeasure bounds;
        EXPECT_EQ(lines.GetDataBounds(bounds, project.block(), c.rule, 0), c.valid);
        ExpectBounds(bounds, c, KTQ::eFoot);
    }
}

TEST(LineBounds, DegenerateRecordsAreNotPushed) {
    // XLINE00 has no traces, XLINE01 both records at one fraction: neither may divide by zero.
    GeneratedProject project(SurveyFolder::smallOptions(), [](std::string& text) {
        EditLine(text, "XLINE00", "traces=\"41\"", "traces=\"0\"");
        EditLine(text, "XLINE01", "fraction=\"1\"", "fraction=\"0\"");
    });
    CQsfGprLines lines;
    KTQ::SRectMeasure bounds;
    EXPECT_TRUE(lines.GetDataBounds(bounds, project.block(), Rule::Outer, 0));
    // The left side stays at 0 because the backwards line is not pushed. The right side comes from
    // the second half of the split line, 2.5 m over the remaining 21 traces, so its push is about
    // 0.119 m.
    ExpectBounds(bounds, {Rule::Outer, true, 0, 5 + 2.5 / 21, 0, 5 + kEnd}, KTQ::eMeter);
}

TEST(LineBounds, ALineWithOneRecordIsAPoint) {
    GeneratedProject project(PlainGrid(2, 0, 2, 2), [](std::string& text) {
        EditLine(text, "XLINE01", "<Position x=\"5\" y=\"2\" z=\"0\" fraction=\"1\" unit=\"m\" />", "");
    });
    CQsfGprLines lines;
    KTQ::SRectMeasure bounds;
    // The point (0, 2) is both horizontal and vertical: Inner narrows both ranges to it.
    EXPECT_TRUE(lines.GetDataBounds(bounds, project.block(), Rule::Inner, 0));
    ExpectBounds(bounds, {Rule::Inner, true, 0, 0, 2, 2}, KTQ::eMeter);
}

// The search goes down from the kind asked for and ends at the user's kind, 3, without turning
// back up: clipped asked for with only inner available gives 3. Kinds 0 to 2 are also the indexes
// into available.
TEST(DataLimitKind, AnUnavailableKindFallsBackInnerClippedOuterUser) {
    const struct {
        int kind;
        bool available[3]; // outer, clipped, inner
        int expected;
    } cases[] = {
        {2, {true, true, true}, 2},    {2, {true, true, false}, 1},  {2, {true, false, false}, 0},
        {2, {false, false, false}, 3}, {1, {true, false, true}, 0},  {1, {false, false, true}, 3},
        {0, {false, true, true}, 3},   {0, {true, false, false}, 0}, {3, {false, false, false}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQsfGprLines::FallBack(c.kind, c.available), c.expected)
            << "kind " << c.kind << " available " << c.available[0] << c.available[1] << c.available[2];
}

// The distances between neighbouring X lines, 2, and Y lines, 4, go into one mean without regard
// to sign. A distance of zero is not counted: with both X lines at one place the result is 4, not
// 2. The unit is that of the first Y line: with only the second in feet, 4 ft becomes 1.219 m and
// the mean is about 1.61 m.
TEST(LineSeparation, MeanOfNeighbouringDistances) {
    const struct {
        const char* name;
        std::function<void(std::string&)> edit;
        double value;
        KTQ::EUnitType unit;
    } cases[] = {
        {"plain", {}, (2.0 + 4.0) / 2, KTQ::eMeter},
        {"X lines listed backwards",
         [](std::string& text) {
             EditLine(text, "XLINE00", " y=\"0\"", " y=\"2\"");
             EditLine(text, "XLINE01", " y=\"2\"", " y=\"0\"");
         },
         (2.0 + 4.0) / 2, KTQ::eMeter},
        {"X lines at one place", [](std::string& text) { EditLine(text, "XLINE01", " y=\"2\"", " y=\"0\""); },
         4.0, KTQ::eMeter},
        {"Y lines in feet",
         [](std::string& text) {
             EditLine(text, "YLINE00", "unit=\"m\"", "unit=\"ft\"");
             EditLine(text, "YLINE01", "unit=\"m\"", "unit=\"ft\"");
         },
         (2.0 / kFoot + 4.0) / 2, KTQ::eFoot},
        {"second Y line in feet",
         [](std::string& text) { EditLine(text, "YLINE01", "unit=\"m\"", "unit=\"ft\""); },
         (2.0 + 4.0 * kFoot) / 2, KTQ::eMeter},
    };
    for (const auto& c : cases) {
        GeneratedProject project(PlainGrid(2, 2, 2, 4), c.edit);
        CQsfGprLines lines;
        KTQ::SMeasure separation(-1, KTQ::eInch);
        EXPECT_TRUE(lines.GetAvgLineSeparation(separation, project.block(), 0)) << c.name;
        EXPECT_NEAR(separation.value, c.value, kNear) << c.name;
        EXPECT_EQ(separation.unit, c.unit) << c.name;
    }
}

TEST(LineSeparation, FailsWithoutBlockOrGrid) {
    GeneratedProject project(PlainGrid(2, 2, 2, 4));
    CQsfGprLines lines;
    KTQ::SMeasure separation(7, KTQ::eFoot);
    EXPECT_FALSE(lines.GetAvgLineSeparation(separation, nullptr, 0));
    EXPECT_FALSE(lines.GetAvgLineSeparation(separation, project.block(), 1));
    EXPECT_EQ(separation.value, 7);
    // One line of each kind: no distance, 0 in the Y line's unit.
    GeneratedProject single(PlainGrid(1, 1, 2, 4));
    // The call succeeds although there was no distance to measure, so a caller that divides by the
    // result must check for 0 itself.
    EXPECT_TRUE(lines.GetAvgLineSeparation(separation, single.block(), 0));
    EXPECT_EQ(separation.value, 0);
    EXPECT_EQ(separation.unit, KTQ::eMeter);
}

TEST(PositionScale, TraceDistanceOfAFile) {
    GeneratedProject project(SmallWithGps());
    CQsfGprLines lines;
    const struct {
        int file, line;
        KTQ::EUnitType unit;
        double expected;
    } cases[] = {
        {0, 0, KTQ::eMeter, kEnd},     {0, 0, KTQ::eFoot, kEnd / kFoot}, {0, 0, KTQ::eCentimeter, 100 * kEnd},
        {0, 1, KTQ::eMeter, kEnd},                                // recorded backwards
        {1, 2, KTQ::eMeter, 2.5 / 21}, {0, 3, KTQ::eMeter, kEnd}, // second file; Y line
        {1, 0, KTQ::eMeter, 0},        {5, 0, KTQ::eMeter, 0},    // GPS file; no file
        {0, 9, KTQ::eMeter, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(lines.GetPositionScale(project.block(), c.file, c.line, 0, c.unit), c.expected, kNear)
            << c.file << " " << c.line << " " << c.unit;
    EXPECT_EQ(lines.GetPositionScale(nullptr, 0, 0, 0, KTQ::eMeter), 0);
}

TEST(PositionScale, ZeroForDegenerateFiles) {
    GeneratedProject project(PlainGrid(3, 0, 2, 2), [](std::string& text) {
        EditLine(text, "XLINE00", "<Position x=\"5\" y=\"0\" z=\"0\" fraction=\"1\" unit=\"m\" />", "");
        EditLine(text, "XLINE01", "traces=\"41\"", "traces=\"0\"");
        EditLine(text, "XLINE02", "fraction=\"1\"", "fraction=\"0\"");
    });
    CQsfGprLines lines;
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(lines.GetPositionScale(project.block(), 0, line, 0, KTQ::eMeter), 0.0) << line;
}

TEST(LinePens, SetLinePenDefaultsToSolidWidthOne) {
    CQsfGprLines lines;
    LOGPEN pen{};
    ASSERT_NE(lines.pen.GetLogPen(&pen), 0);
    EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
    EXPECT_EQ(pen.lopnWidth.x, 1);
    EXPECT_EQ(pen.lopnColor, COLORREF(0xFF0000));

    // The null row runs after PS_NULL and 3 were set, so it shows that a null pointer means the
    // default and not the value last set.
    const int none = PS_NULL, three = 3;
    const struct {
        const int* style;
        const int* width;
        int expectStyle, expectWidth;
    } cases[] = {{&none, &three, PS_NULL, 3}, {nullptr, nullptr, PS_SOLID, 1}};
    for (const auto& c : cases) {
        lines.SetLinePen(0x123456, c.style, c.width);
        ASSERT_NE(lines.pen.GetLogPen(&pen), 0);
        EXPECT_EQ(pen.lopnStyle, UINT(c.expectStyle));
        EXPECT_EQ(pen.lopnWidth.x, c.expectWidth);
        EXPECT_EQ(pen.lopnColor, COLORREF(0x123456));
        EXPECT_EQ(lines.penStyle, c.expectStyle);
        EXPECT_EQ(lines.penWidth, c.expectWidth);
    }
}

// A collection as the drawing leaves it: line 0 through three records, line 1 without points.
class CollectedLines : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& record : records)
            lines.linesData.positions.Add(&record);
        // Each pair holds the first and last record index of a line, both included; a last index
        // below the first means a line without records.
        lines.linesData.deviceLines.pairs.Add(POINT{0, 2});
        lines.linesData.deviceLines.pairs.Add(POINT{3, 2});
    }
    // The collection holds pointers to these records, so a later edit of a record is seen through
    // it. They are declared before lines and therefore outlive it.
    KTQ::CQsfDataBlock_V110::CDataFile::SPosition records[3] = {
        {0, 10, 1, 0.0, KTQ::eMeter}, {4, 10, 2, 0.5, KTQ::eMeter}, {6, 10, 2, 1.0, KTQ::eMeter}};
    CQsfGprLines lines;
};

TEST_F(CollectedLines, PositionsAlongALine) {
    EXPECT_EQ(lines.GetLineCount(), 2);
    // Between two records the point is interpolated: 0.25 is halfway from 0 to 0.5, giving x = 2
    // and z = 1.5. Outside the records the nearest segment is extended: 1.5 gives x = 4 + 2 * (1.0
    // / 0.5) = 8, and -0.5 gives -4.
    const struct {
        double fraction, x, z;
    } cases[] = {{0.25, 2, 1.5}, {0.5, 4, 2}, {0.75, 5, 2}, {1.5, 8, 2}, {-0.5, -4, 0}};
    for (auto c : cases) {
        double x = NAN, y = NAN, z = NAN;
        EXPECT_TRUE(lines.GetLinePosition(&x, &y, &z, 0, &c.fraction)) << c.fraction;
        EXPECT_DOUBLE_EQ(x, c.x) << c.fraction;
        EXPECT_DOUBLE_EQ(y, 10) << c.fraction;
        EXPECT_DOUBLE_EQ(z, c.z) << c.fraction;
    }
    double x = 0, y = 0, z = 0, fraction = 0.5;
    EXPECT_FALSE(lines.GetLinePosition(&x, &y, &z, 1, &fraction));
    EXPECT_FALSE(lines.GetLinePosition(&x, &y, &z, 2, &fraction));
    EXPECT_FALSE(lines.GetLinePosition(&x, &y, &z, unsigned(-1), &fraction));
}

TEST_F(CollectedLines, RecordsAtOneFractionGiveNoNaN) {
    // The last segment now spans no fraction, so dividing by its span would be a division by zero;
    // the last record's values are expected instead.
    records[2].fraction = 0.5;
    double x = NAN, y = NAN, z = NAN, fraction = 0.9;
    EXPECT_TRUE(lines.GetLinePosition(&x, &y, &z, 0, &fraction));
    EXPECT_EQ(x, 6);
    EXPECT_EQ(z, 2);
}

} // namespace
