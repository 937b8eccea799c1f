#include "E2eTest.h"

#include "harness/ColourMapFile.h"
#include "harness/ScreenRegion.h"
#include "harness/StatusReadout.h"
#include "harness/Surveys.h"
#include "harness/ViewsOnScreen.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Colours this close to the radargram's background count as background (noise, the palette's
// neighbours of its mid grey).
constexpr int kBackgroundTolerance = 30;
// An echo: a grey pixel at least this far from the background. The slice lines are red and the
// cursor cross is not drawn while the mouse is outside, so neither is taken for one.
constexpr int kEchoContrast = 60;
constexpr int kGreyness = 80;

// What the main window shows of a document's two views, in pixels of the window's inside.
struct ViewLayout {
    ScreenRegion crossSectionMark;
    ScreenRegion planMark;
    ScreenRegion radargram; // the cross-section's data area
    ScreenRegion slice;     // the plan view's slice picture
    std::uint32_t background = 0;
};

// The cross-section above the plan view, each with its caption mark; nothing while the
// radargram is missing. The slice's width is 0 while the plan view shows none.
std::optional<ViewLayout> FindLayout(const DecodedImage& shot) {
    static const std::set<std::uint32_t> slicePalette = ColourMapColours("jet.cmp");
    const std::vector<ScreenRegion> marks = ViewMarks(shot);
    if (marks.size() != 2)
        return std::nullopt;
    ViewLayout layout;
    layout.crossSectionMark = marks[0];
    layout.planMark = marks[1];
    const ScreenRegion upper{0, marks[0].y, shot.width, marks[1].y - marks[0].y};
    const ScreenRegion lower{0, marks[1].y, shot.width, shot.height - marks[1].y};
    layout.background = CommonColour(shot, upper, kWhite);
    const std::uint32_t background = layout.background;
    layout.radargram = BlockOf(
        shot, upper,
        [background](std::uint32_t c) { return ColourDistance(c, background) <= kBackgroundTolerance; }, 0.3);
    layout.slice = BlockOf(
        shot, lower, [](std::uint32_t c) { return slicePalette.count(c) > 0; }, 0.1);
    if (layout.radargram.width < 50 || layout.radargram.height < 50)
        return std::nullopt;
    if (layout.slice.width < 20 || layout.slice.height < 20)
        layout.slice = {};
    return layout;
}

bool IsEcho(std::uint32_t colour, std::uint32_t background) {
    const int r = int(colour >> 16 & 0xFF), g = int(colour >> 8 & 0xFF), b = int(colour & 0xFF);
    const int spread = std::max({r, g, b}) - std::min({r, g, b});
    return spread <= kGreyness && ColourDistance(colour, background) >= kEchoContrast;
}

// For each fraction of the radargram's width, the row (from its top) of the first echo in a few
// neighbouring columns, where a thin curve cannot slip between two; -1 where there is none.
std::vector<int> EchoProfile(const DecodedImage& shot, const ViewLayout& layout,
                             const std::vector<double>& fractions = {0.2, 0.35, 0.5, 0.65, 0.8}) {
    const ScreenRegion& area = layout.radargram;
    std::vector<int> rows;
    for (const double fraction : fractions) {
        const int centre = area.x + int(fraction * area.width);
        int first = -1;
        for (int x = centre - 3; x <= centre + 3; ++x)
            for (int y = 0; y < area.height && (first < 0 || y < first); ++y)
                if (IsEcho(shot.At(x, area.y + y), layout.background)) {
                    first = y;
                    break;
                }
        rows.push_back(first);
    }
    return rows;
}

// The generated pipe lies across the X lines at the middle of the survey: its echo is highest
// there and sinks towards both ends.
bool ShowsThePipe(const DecodedImage& shot, const ViewLayout& layout) {
    const std::vector<int> rows = EchoProfile(shot, layout);
    if (std::count(rows.begin(), rows.end(), -1) > 0)
        return false;
    const int clear = layout.radargram.height / 10;
    return rows[2] < rows[1] && rows[1] < rows[0] && rows[2] < rows[3] && rows[3] < rows[4] &&
           rows[0] - rows[2] > clear && rows[4] - rows[2] > clear;
}

// A straight screen-to-world relation along one axis, from two readings.
struct AxisMap {
    double origin = 0.0; // the world value at pixel 0
    double perPixel = 0.0;

    static AxisMap Through(int pixel1, double value1, int pixel2, double value2) {
        const double perPixel = (value2 - value1) / (pixel2 - pixel1);
        return {value1 - perPixel * pixel1, perPixel};
    }
    double At(int pixel) const { return origin + perPixel * pixel; }
    int PixelOf(double value) const { return int(std::lround((value - origin) / perPixel)); }
};

class RoadNavigationTest : public E2eTest {
protected:
    RoadNavigationTest() : karvel(session) {}

    // Starts the program with the project and accepts what the first opening asks for its
    // processing (Return on "Data Processing"), as a user who takes the suggested values; other
    // questions are declined.
    void OpenAcceptingProcessing(const std::string& project);
    void KeepPlace();
    // The views tiled, the first slice drawn and, when asked, the generated pipe in the
    // cross-section.
    void ShowsTheViewsTiledWithTheFirstSlice(bool pipe);
    void StepsThroughSlices();
    void ChangesLinesWithTheArrows();
    void PicksLinesInThePlanView();
    void ZoomsTheCrossSection();
    void MeasuresInThePlanView();
    // The slice shown now, as the status bar reads it over the slice's middle ("from-to").
    std::string SliceShown();
    void Closes();

    DecodedImage Shot() const { return session.WindowShot(main); }
    // Screen point of a point of the main window's inside.
    int ScreenX(int x) const { return place.x + x; }
    int ScreenY(int y) const { return place.y + y; }
    // The read-out at a point once the program is idle: while it processes, its busy window may
    // stand over the views and take the mouse.
    StatusReadout StatusAt(int x, int y) {
        EXPECT_TRUE(karvel.WaitUntilIdle());
        return ReadStatusAt(session, ScreenX(x), ScreenY(y));
    }
    // The mouse outside the main window: no cursor cross in the pictures.
    void ParkMouse() const { session.MoveMouse(0, 0); }
    // Waits for a capture of the main window with both views on which the check holds.
    std::pair<DecodedImage, bool>
    WaitForViews(const std::function<bool(const DecodedImage&, const ViewLayout&)>& check) const;
    // The "Line" the status bar names over the middle of the radargram.
    std::string LineShown();

    KarvelProgram karvel;
    std::string main;
    WindowGeometry place;
    ViewLayout layout;
    DecodedImage firstShot;
    // World metres of the plan view's screen pixels (inside the main window).
    AxisMap planX;
    AxisMap planY;
};

void RoadNavigationTest::OpenAcceptingProcessing(const std::string& project) {
    karvel.Start({project});
    const std::string dialog = session.WaitForWindow("^Data Processing$");
    ASSERT_FALSE(dialog.empty()) << "the first opening did not ask for the processing\n" << karvel.Output();
    ASSERT_TRUE(session.WaitUntilActive(dialog));
    session.Key({"Return"});
    ASSERT_TRUE(session.WaitForNoWindow("^Data Processing$")) << "Return did not accept the processing";
    // The field lines bring GPS data: the advice to import it is declined.
    main = karvel.WaitForMainWindowDecliningQuestions(KarvelProgram::MainWindowPattern(project));
    ASSERT_FALSE(main.empty()) << karvel.Output();
    KeepPlace();
}

void RoadNavigationTest::KeepPlace() {
    const std::optional<WindowGeometry> geometry = session.Geometry(main);
    ASSERT_TRUE(geometry);
    place = *geometry;
    ParkMouse();
}

std::pair<DecodedImage, bool> RoadNavigationTest::WaitForViews(
    const std::function<bool(const DecodedImage&, const ViewLayout&)>& check) const {
    return session.WaitForWindowShot(main, [&check](const DecodedImage& shot) {
        const std::optional<ViewLayout> found = FindLayout(shot);
        return found && check(shot, *found);
    });
}

std::string RoadNavigationTest::LineShown() {
    const ScreenRegion& area = layout.radargram;
    const StatusReadout readout = StatusAt(area.x + area.width / 2, area.y + area.height / 2);
    const auto line = readout.find("Line");
    return line == readout.end() ? "" : line->second;
}

void RoadNavigationTest::ShowsTheViewsTiledWithTheFirstSlice(bool pipe) {
    // Once the program is idle: its busy window may stand over the views while it processes.
    ASSERT_TRUE(karvel.WaitUntilIdle());
    const auto [shot, shown] = WaitForViews([pipe](const DecodedImage& s, const ViewLayout& l) {
        return l.slice.width > 0 && l.radargram.width > s.width / 2 && (!pipe || ShowsThePipe(s, l));
    });
    ASSERT_TRUE(shown) << "the cross-section above the plan view with its first slice"
                       << (pipe ? " and the pipe's echo" : "") << " never showed";
    firstShot = shot;
    layout = *FindLayout(shot);

    // Tiled: the two child windows one above the other, each across the whole width and about
    // half of the height below the toolbar.
    EXPECT_NEAR(layout.crossSectionMark.x, layout.planMark.x, 2);
    const int tiles = shot.height - layout.crossSectionMark.y;
    const int upper = layout.planMark.y - layout.crossSectionMark.y;
    EXPECT_GT(upper, tiles * 35 / 100);
    EXPECT_LT(upper, tiles * 65 / 100);
    EXPECT_LT(layout.radargram.y + layout.radargram.height, layout.planMark.y);
    EXPECT_GT(layout.radargram.width, shot.width / 2);
    EXPECT_GT(layout.slice.y, layout.planMark.y);

    // The first slice in the plan view, in the slice palette.
    static const std::set<std::uint32_t> slicePalette = ColourMapColours("jet.cmp");
    EXPECT_GT(ShareOfColours(shot, layout.slice, slicePalette), 0.25);
    const ScreenRegion& slice = layout.slice;
    const StatusReadout readout = StatusAt(slice.x + slice.width / 2, slice.y + slice.height / 2);
    EXPECT_EQ(readout.count("Slice(m)"), 1u) << "no slice under the mouse";
    EXPECT_EQ(readout.count("Slice(m)") ? readout.at("Slice(m)").rfind("0.000-", 0) : 1u, 0u)
        << "not the first slice";
    ParkMouse();
}

std::string RoadNavigationTest::SliceShown() {
    const ScreenRegion& slice = layout.slice;
    const StatusReadout readout = StatusAt(slice.x + slice.width / 2, slice.y + slice.height / 2);
    ParkMouse();
    const auto found = readout.find("Slice(m)");
    return found == readout.end() ? std::string() : found->second;
}

void RoadNavigationTest::StepsThroughSlices() {
    const ScreenRegion slice = layout.slice;
    const auto sliceAtMiddle = [&] { return SliceShown(); };
    const std::string first = sliceAtMiddle();
    ASSERT_FALSE(first.empty());
    const DecodedImage before = Shot();

    session.Key({"Next"});
    EXPECT_TRUE(karvel.WaitUntilIdle());
    const auto [down, changed] = session.WaitForWindowShot(
        main, [&](const DecodedImage& shot) { return ShareChanged(before, shot, slice) > 0.02; });
    EXPECT_TRUE(changed) << "Page Down did not change the slice picture";
    const std::string second = sliceAtMiddle();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.rfind("0.050-", 0), 0u) << second;

    session.Key({"Prior"});
    EXPECT_TRUE(karvel.WaitUntilIdle());
    const auto [up, back] = session.WaitForWindowShot(
        main, [&](const DecodedImage& shot) { return ShareChanged(before, shot, slice) == 0.0; });
    EXPECT_TRUE(back) << "Page Up did not bring the first slice's picture back";
    EXPECT_EQ(sliceAtMiddle(), first);
}

void RoadNavigationTest::ChangesLinesWithTheArrows() {
    ASSERT_EQ(LineShown(), "XLINE00");
    // Up and Down step through the X lines, Right and Left through the Y lines; the cross-section
    // follows, and with it the line the status bar names.
    const struct {
        const char* key;
        const char* line;
    } steps[] = {{"Up", "XLINE01"}, {"Right", "YLINE01"}, {"Left", "YLINE00"}, {"Down", "XLINE00"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        ParkMouse();
        const DecodedImage before = Shot();
        session.Key({step.key});
        EXPECT_TRUE(karvel.WaitUntilIdle());
        const auto [after, changed] = session.WaitForWindowShot(main, [&](const DecodedImage& shot) {
            return ShareChanged(before, shot, layout.radargram) > 0.02;
        });
        EXPECT_TRUE(changed) << "the cross-section did not change";
        EXPECT_EQ(LineShown(), step.line);
    }
    ParkMouse();
}

void RoadNavigationTest::PicksLinesInThePlanView() {
    // The status bar at two points of the slice gives the plan view's scale.
    const ScreenRegion& slice = layout.slice;
    const int x1 = slice.x + slice.width / 4, y1 = slice.y + slice.height / 4;
    const int x2 = slice.x + slice.width * 3 / 4, y2 = slice.y + slice.height * 3 / 4;
    const StatusReadout first = StatusAt(x1, y1);
    const StatusReadout second = StatusAt(x2, y2);
    planX = AxisMap::Through(x1, StatusNumber(first, "X(m)"), x2, StatusNumber(second, "X(m)"));
    planY = AxisMap::Through(y1, StatusNumber(first, "Y(m)"), y2, StatusNumber(second, "Y(m)"));
    ASSERT_GT(planX.perPixel, 0.0) << "X does not grow to the right";
    ASSERT_LT(planY.perPixel, 0.0) << "Y does not grow upwards";
    // The slice covers the survey, 0 to 10 m both ways (half a cell more at each side).
    EXPECT_NEAR(planX.At(slice.x), 0.0, 0.3);
    EXPECT_NEAR(planX.At(slice.x + slice.width - 1), 10.0, 0.3);
    EXPECT_NEAR(planY.At(slice.y + slice.height - 1), 0.0, 0.3);
    EXPECT_NEAR(planY.At(slice.y), 10.0, 0.3);

    // X lines lie at y = 0, 2, .. 10 m, Y lines at x = 0, 2, .. 10 m; each point below is 1 m
    // from every other line.
    const struct {
        double x, y;
        const char* line;
        bool pipe;
    } clicks[] = {{8.0, 5.0, "YLINE04", false}, {5.0, 6.0, "XLINE03", true}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.line);
        session.Click(ScreenX(planX.PixelOf(click.x)), ScreenY(planY.PixelOf(click.y)));
        EXPECT_EQ(LineShown(), click.line);
        ParkMouse();
        const auto [shot, shows] = WaitForViews(
            [&](const DecodedImage& s, const ViewLayout& l) { return ShowsThePipe(s, l) == click.pipe; });
        EXPECT_TRUE(shows) << (click.pipe ? "the pipe's echo is missing" : "a Y line shows the pipe's echo");
    }
}

void RoadNavigationTest::ZoomsTheCrossSection() {
    const ScreenRegion& area = layout.radargram;
    const int row = area.y + area.height / 2;
    const int left = area.x + 1;
    const int right = area.x + area.width - 2;
    const auto positionAt = [&](int x) { return StatusNumber(StatusAt(x, row), "Position(m)"); };
    const auto edges = [&] { return std::make_pair(positionAt(left), positionAt(right)); };
    const auto [fullFrom, fullTo] = edges();
    ASSERT_NEAR(fullFrom, 0.0, 0.1);
    ASSERT_NEAR(fullTo, 10.0, 0.1);
    const AxisMap along = AxisMap::Through(left, fullFrom, right, fullTo);

    // Runs the action and waits for the radargram to change, with the mouse outside.
    const auto changing = [&](const std::function<void()>& action) {
        ParkMouse();
        const DecodedImage before = Shot();
        action();
        ParkMouse();
        EXPECT_TRUE(karvel.WaitUntilIdle());
        const bool changed =
            session
                .WaitForWindowShot(
                    main, [&](const DecodedImage& shot) { return ShareChanged(before, shot, area) > 0.05; })
                .second;
        EXPECT_TRUE(changed) << "the radargram did not change";
    };

    // View > Zoom > Select Area, then a band from 4 m to 6 m across the radargram.
    session.Key({"alt+v", "z", "a"});
    ASSERT_TRUE(karvel.WaitUntilIdle());
    changing([&] {
        session.Drag(ScreenX(along.PixelOf(4.0)), ScreenY(row - 20), ScreenX(along.PixelOf(6.0)),
                     ScreenY(row + 20));
    });
    const double step = along.perPixel * 2;
    auto [from, to] = edges();
    EXPECT_NEAR(from, 4.0, step);
    EXPECT_NEAR(to, 6.0, step);

    // View > Zoom > Out doubles the range about its middle; Fit to Window shows the whole line.
    changing([&] { session.Key({"alt+v", "z", "o"}); });
    std::tie(from, to) = edges();
    EXPECT_NEAR(from, 3.0, 2 * step);
    EXPECT_NEAR(to, 7.0, 2 * step);
    changing([&] { session.Key({"alt+v", "z", "f"}); });
    std::tie(from, to) = edges();
    EXPECT_NEAR(from, fullFrom, 0.01);
    EXPECT_NEAR(to, fullTo, 0.01);
    ParkMouse();
}

void RoadNavigationTest::MeasuresInThePlanView() {
    // The distance shows in the status bar's message pane, at its left; the copy (F8) holds only
    // positions. Two drags of the same length from different points show the same text, a drag
    // twice as long another one.
    const ScreenRegion pane{2, place.height - 20, place.width * 3 / 10, 18};
    const ScreenRegion& slice = layout.slice;
    const int x = slice.x + slice.width / 5;
    const int y = slice.y + slice.height / 3;
    const int length = slice.width / 3;
    // The plan view active first (a click on its caption): its activation must not fall between
    // the command and the first drag.
    const ScreenRegion& mark = layout.planMark;
    session.Click(ScreenX(mark.x + mark.width + 60), ScreenY(mark.y + mark.height / 2));
    ASSERT_TRUE(karvel.WaitUntilIdle());
    session.Key({"alt+t", "m"});
    ASSERT_TRUE(karvel.WaitUntilIdle());
    session.Click(ScreenX(x), ScreenY(y));
    ParkMouse();
    ASSERT_TRUE(karvel.WaitUntilIdle());
    const DecodedImage invitation = Shot();

    const auto measure = [&](int fromX, int fromY, int toX) {
        session.Drag(ScreenX(fromX), ScreenY(fromY), ScreenX(toX), ScreenY(fromY));
        // The read-out at the end point answers once the drag has been handled.
        const StatusReadout start = StatusAt(fromX, fromY);
        const StatusReadout end = StatusAt(toX, fromY);
        ParkMouse();
        const double distance = StatusNumber(end, "X(m)") - StatusNumber(start, "X(m)");
        const auto [shot, shown] = session.WaitForWindowShot(
            main, [&](const DecodedImage& s) { return ShareChanged(invitation, s, pane) > 0.01; });
        EXPECT_TRUE(shown) << "the drag's distance did not show";
        return std::make_pair(shot, distance);
    };
    const auto [once, onceDistance] = measure(x, y, x + length);
    const auto [again, againDistance] = measure(x, y + slice.height / 3, x + length);
    const auto [twice, twiceDistance] = measure(x, y, x + 2 * length);
    EXPECT_NEAR(onceDistance, againDistance, 0.001);
    EXPECT_NEAR(twiceDistance, 2 * onceDistance, 0.12);
    EXPECT_EQ(ShareChanged(once, again, pane), 0.0) << "the same length shows differently";
    EXPECT_GT(ShareChanged(once, twice, pane), 0.005) << "twice the length shows the same";
    // Measuring ends with the command again.
    session.Key({"alt+t", "m"});
}

void RoadNavigationTest::Closes() {
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
}

// The road's first steps on a survey with a known pipe across the X lines: the views come up
// tiled with the first slice and the pipe's echo; slices, lines, clicks, zoom and measuring.
TEST_F(RoadNavigationTest, AGeneratedSurveyIsWalkedWithKeysClicksZoomAndMeasuring) {
    TempFolder folder;
    const std::string project = GenerateSurvey(folder.dir(), "road");
    ASSERT_FALSE(project.empty());
    ASSERT_NO_FATAL_FAILURE(OpenAcceptingProcessing(project));
    ASSERT_NO_FATAL_FAILURE(ShowsTheViewsTiledWithTheFirstSlice(true));
    ASSERT_NO_FATAL_FAILURE(StepsThroughSlices());
    ASSERT_NO_FATAL_FAILURE(ChangesLinesWithTheArrows());
    ASSERT_NO_FATAL_FAILURE(PicksLinesInThePlanView());
    ASSERT_NO_FATAL_FAILURE(ZoomsTheCrossSection());
    ASSERT_NO_FATAL_FAILURE(MeasuresInThePlanView());
    Closes();
}

TEST_F(RoadNavigationTest, TheFieldLinesOpenTiledWithTheFirstSlice) {
    TempFolder folder;
    const std::string project = MakeFieldProject(folder.dir());
    ASSERT_FALSE(project.empty());
    ASSERT_NO_FATAL_FAILURE(OpenAcceptingProcessing(project));
    ASSERT_NO_FATAL_FAILURE(ShowsTheViewsTiledWithTheFirstSlice(false));
    // A radargram, not an empty area: echoes across it.
    const std::vector<int> rows = EchoProfile(firstShot, layout);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), -1), 0) << "the cross-section shows no echoes";
    Closes();
}

// A grid recorded as users record one (zig-zag, a time zero per line, the trace headers' time
// window wrong and the .HD files' right) made into a project by one editor command: the
// radargram's depth axis and the slices reach as deep as the .HD time window allows, 0.8 ns a
// sample, not the 1.88 ns the trace headers would give (about 14.7 m and not 34 m).
TEST_F(RoadNavigationTest, AZigZagGridFromTheEditorHasTheDepthsOfItsHeaderFiles) {
    TempFolder folder;
    const std::string project = MakeZigZagProjectFromHeaderFiles(folder.dir());
    ASSERT_FALSE(project.empty());
    ASSERT_NO_FATAL_FAILURE(OpenAcceptingProcessing(project));
    ASSERT_NO_FATAL_FAILURE(ShowsTheViewsTiledWithTheFirstSlice(false));

    // The bottom of XLINE00's radargram: its last sample, (425 - 63) x 0.8 ns after time zero.
    const ScreenRegion& area = layout.radargram;
    StatusReadout bottom;
    for (int up = 1; up < 8 && !bottom.count("Time(ns)"); up += 2)
        bottom = StatusAt(area.x + area.width / 2, area.y + area.height - up);
    ParkMouse();
    EXPECT_EQ(bottom.count("Line") ? bottom.at("Line") : "", "XLINE00");
    EXPECT_NEAR(StatusNumber(bottom, "Time(ns)"), 289.6, 4.0);
    EXPECT_NEAR(StatusNumber(bottom, "Depth(m)"), 14.64, 0.25);

    // The slices: the step between them from the second, their count from the last (End), which
    // ends at the deepest line's last sample, (425 - 61) x 0.8 ns: 14.73 m at 0.1 m/ns.
    const auto from = [](const std::string& range) { return std::atof(range.c_str()); };
    const auto to = [](const std::string& range) {
        const size_t dash = range.find('-', 1);
        return dash == std::string::npos ? NAN : std::atof(range.c_str() + dash + 1);
    };
    session.Key({"Next"});
    ASSERT_TRUE(karvel.WaitUntilIdle());
    const double step = from(SliceShown());
    ASSERT_GT(step, 0.0);
    session.Key({"End"});
    ASSERT_TRUE(karvel.WaitUntilIdle());
    const std::string last = SliceShown();
    const int slices = int(std::lround(from(last) / step)) + 1;
    EXPECT_LE(to(last), 14.73 + 0.05) << last;
    EXPECT_GT(to(last), 14.73 - step - 0.05) << last;
    EXPECT_NEAR(slices, 14.73 / step, 1.5) << last << ", " << step << " m apart";
    Closes();
}

} // namespace
