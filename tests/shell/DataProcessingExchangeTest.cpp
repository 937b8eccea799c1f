/*
 * Runs CDataProcessingExchange::Run against scripted edits instead of a dialog. Check takes the
 * values of Shown, lets a case alter them and hands the typed numbers to Fields; Run then reads
 * the edits through Number and checks the values through Range. The first value out of range ends
 * the run with an exception, and the id and bounds noted just before the throw are compared with
 * the case. The last test switches on the user gains and the local background and compares the
 * whole reading order.
 */
#include "karvel/shell/DataProcessingExchange.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Thrown by Range to leave Run at once. It carries nothing, because the details stay in
// Fields::failed.
struct Refused {};

// Edits holding numbers; a value out of its range is refused as the dialog's exchange refuses.
class Fields : public CDataProcessingExchange::IFields {
public:
    // The id is noted before the typed texts are searched, so an edit counts as read even when the
    // case types nothing into it. The value then stays as the caller passed it.
    void Number(int id, double& value) override {
        read.push_back(id);
        const auto typed = texts.find(id);
        if (typed != texts.end())
            value = typed->second;
    }
    // Both bounds belong to the range. Range is not told which edit it checks and blames the one
    // read last, so the reported id is right only if a value is checked before the next edit is
    // read.
    void Range(double value, double low, double high) override {
        if (value >= low && value <= high)
            return;
        failed = {read.back(), low, high};
        throw Refused{};
    }

    struct Failure {
        int id;
        double low;
        double high;
    };
    // Typed numbers by control id; a missing id is an edit the user left alone.
    std::map<int, double> texts;
    std::vector<int> read;
    // Filled just before the throw, so it stays empty when the run passes.
    std::optional<Failure> failed;
};

// Values that pass with the bounds of Limits, so a case is refused for what it changes itself. The
// area is 100 wide and 50 high, which puts half of its shorter side at 25.
SDataProcessingValues Shown() {
    SDataProcessingValues v;
    v.DisplayUnit = KTQ::eMeter;
    v.DataLimitTop = 50.0;
    v.DataLimitRight = 100.0;
    v.GPRVelocity = 0.1;
    v.SliceThickness = 0.05;
    v.SliceOverlap = 10.0;
    v.MaxSliceDepth = 2.0;
    v.InterpolationLimit = 1.0;
    v.BgrSubLocalValue = 1.0;
    v.SliceResolution = 0.2;
    return v;
}

// The bounds are given in metres whatever the display unit is; turning them into the shown unit is
// left to the exchange.
CDataProcessingExchange::SLimits Limits() {
    CDataProcessingExchange::SLimits limits;
    limits.minimumVelocity = KTQ::SMeasure(0.01, KTQ::eMeter);
    limits.maximumVelocity = KTQ::SMeasure(0.3, KTQ::eMeter);
    limits.traceStep = KTQ::SMeasure(0.05, KTQ::eMeter);
    limits.maximumResolution = KTQ::SMeasure(0.05, KTQ::eMeter);
    // 5 m deep, or 100 ns while slicing by time.
    limits.maxDepth = [](const SDataProcessingValues& v) { return v.SliceByTime ? 100.0 : 5.0; };
    return limits;
}

struct Case {
    const char* name;
    std::map<int, double> typed;
    // Empty when the run has to pass, otherwise the edit and the bounds that Range must report.
    std::optional<Fields::Failure> failure;
    // Changes the shown values before the run, as a choice made earlier in the dialog would. The
    // default lets a case leave it out.
    std::function<void(SDataProcessingValues&)> setUp = {};
};

void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    SDataProcessingValues v = Shown();
    if (c.setUp)
        c.setUp(v);
    Fields fields;
    fields.texts = c.typed;
    bool refused = false;
    try {
        CDataProcessingExchange::Run(fields, v, Limits());
    } catch (const Refused&) {
        refused = true;
    }
    // A mismatch has to end Check here, since the lines below open both optionals. The return
    // leaves this case alone, and the loop in the test goes on with the next one.
    ASSERT_EQ(refused, c.failure.has_value());
    if (!refused)
        return;
    EXPECT_EQ(fields.failed->id, c.failure->id);
    EXPECT_DOUBLE_EQ(fields.failed->low, c.failure->low);
    EXPECT_DOUBLE_EQ(fields.failed->high, c.failure->high);
    // Nothing after the refused edit is read.
    EXPECT_EQ(fields.read.back(), c.failure->id);
}

// Switches the unit and leaves the numbers, so 50 m becomes 50 ft.
auto Feet = [](SDataProcessingValues& v) { v.DisplayUnit = KTQ::eFoot; };
// Both flags are needed: with equalisation alone the gains are automatic and their edits are not
// read.
auto UserGains = [](SDataProcessingValues& v) {
    v.AmplitudeEqualization = v.AmplitudeEqualizationUser = true;
};
// Both flags again: the plain subtraction uses the total background and does not read the window
// size.
auto LocalBackground = [](SDataProcessingValues& v) {
    v.BackgroundSubtraction = v.BackgroundSubtractionLocal = true;
};
auto ByTime = [](SDataProcessingValues& v) { v.SliceByTime = true; };
auto UserDepth = [](SDataProcessingValues& v) { v.MaxSliceDepthUser = true; };

TEST(DataProcessingExchange, EachValueIsCheckedAgainstItsRange) {
    // Several bounds come from other values. The start gain may reach the maximum gain read before
    // it, so 101 fails against a typed 100. The local window needs two trace steps, 2 * 0.05 =
    // 0.1, so 0.075 fails. In feet the velocity bounds are rounded to six decimals: 0.01 / 0.3048
    // gives 0.032808. With the upper edge on the lower one the shorter side is 0, yet a resolution
    // of 0.05 still has to pass.
    const Case cases[] = {
        {"shown values pass", {}, {}},
        {"velocity at the minimum", {{IDC_EDIT_VELOCITY, 0.01}}, {}},
        {"velocity below the minimum",
         {{IDC_EDIT_VELOCITY, 0.009999}},
         Fields::Failure{IDC_EDIT_VELOCITY, 0.01, 0.3}},
        {"velocity at the maximum", {{IDC_EDIT_VELOCITY, 0.3}}, {}},
        {"velocity above the maximum",
         {{IDC_EDIT_VELOCITY, 0.31}},
         Fields::Failure{IDC_EDIT_VELOCITY, 0.01, 0.3}},
        {"velocity range in feet",
         {{IDC_EDIT_VELOCITY, 1.0}},
         Fields::Failure{IDC_EDIT_VELOCITY, 0.032808, 0.984252},
         Feet},
        {"overlap 99", {{IDC_OVERLAP, 99.0}}, {}},
        {"overlap 99.5", {{IDC_OVERLAP, 99.5}}, Fields::Failure{IDC_OVERLAP, 0.0, 99.0}},
        {"interpolation limit 100", {{IDC_INTLIMIT, 100.0}}, {}},
        {"interpolation limit 100.1", {{IDC_INTLIMIT, 100.1}}, Fields::Failure{IDC_INTLIMIT, 0.0, 100.0}},
        {"automatic interpolation limit of lines 70 m apart is not checked",
         {{IDC_INTLIMIT, 105.0}},
         {},
         [](SDataProcessingValues& v) { v.InterpolationLimitAuto = true; }},
        {"upper edge on the lower edge", {{IDC_DATALIMIT_UPPER, 0.0}, {IDC_RESOLUTION, 0.05}}, {}},
        {"upper edge below the lower edge",
         {{IDC_DATALIMIT_UPPER, -1.0}},
         Fields::Failure{IDC_DATALIMIT_UPPER, 0.0, 1e6}},
        {"right edge left of the left edge",
         {{IDC_DATALIMIT_LEFT, 20.0}, {IDC_DATALIMIT_RIGHT, 10.0}},
         Fields::Failure{IDC_DATALIMIT_RIGHT, 20.0, 1e6}},
        {"gains not read in automatic mode",
         {{IDC_START_GAIN, 1e9}},
         {},
         [](SDataProcessingValues& v) { v.AmplitudeEqualization = true; }},
        {"start gain above the maximum gain typed with it",
         {{IDC_MAX_GAIN, 100.0}, {IDC_START_GAIN, 101.0}},
         Fields::Failure{IDC_START_GAIN, 0.0, 100.0},
         UserGains},
        {"both gains at the top", {{IDC_MAX_GAIN, 32767.0}, {IDC_START_GAIN, 32767.0}}, {}, UserGains},
        {"attenuation above 100",
         {{IDC_AMPLITUDE_EQ, 100.5}},
         Fields::Failure{IDC_AMPLITUDE_EQ, 0.0, 100.0},
         UserGains},
        {"local window of 1.5 trace steps",
         {{IDC_EDIT_BGRSUBSIZE, 0.075}},
         Fields::Failure{IDC_EDIT_BGRSUBSIZE, 0.1, 1e6},
         LocalBackground},
        {"local window of 2 trace steps", {{IDC_EDIT_BGRSUBSIZE, 0.1}}, {}, LocalBackground},
        {"local window not read for the total background",
         {{IDC_EDIT_BGRSUBSIZE, 0.01}},
         {},
         [](SDataProcessingValues& v) { v.BackgroundSubtraction = true; }},
        {"thickness below the deepest depth", {{IDC_THICKNESS, 5.0}}, {}},
        {"thickness beyond the deepest depth",
         {{IDC_THICKNESS, 5.5}},
         Fields::Failure{IDC_THICKNESS, 0.0, 5.0}},
        {"thickness by time checked against the latest time", {{IDC_THICKNESS, 50.0}}, {}, ByTime},
        {"user depth limit beyond the latest time",
         {{IDC_MAXDEPTH, 101.0}},
         Fields::Failure{IDC_MAXDEPTH, 0.0, 100.0},
         [](SDataProcessingValues& v) { v.SliceByTime = v.MaxSliceDepthUser = true; }},
        {"automatic depth limit is not checked", {{IDC_MAXDEPTH, 1e9}}, {}},
        {"user depth limit of a depth",
         {{IDC_MAXDEPTH, 6.0}},
         Fields::Failure{IDC_MAXDEPTH, 0.0, 5.0},
         UserDepth},
        {"resolution at the finest", {{IDC_RESOLUTION, 0.05}}, {}},
        {"resolution at half the shorter side", {{IDC_RESOLUTION, 25.0}}, {}},
        {"resolution finer than the lines",
         {{IDC_RESOLUTION, 0.049}},
         Fields::Failure{IDC_RESOLUTION, 0.05, 25.0}},
        {"resolution beyond half the shorter side",
         {{IDC_RESOLUTION, 25.001}},
         Fields::Failure{IDC_RESOLUTION, 0.05, 25.0}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(DataProcessingExchange, EditsAreReadInTheirOrder) {
    SDataProcessingValues v = Shown();
    // Without these two calls the gains and the local window would be missing from the list.
    UserGains(v);
    LocalBackground(v);
    Fields fields;
    CDataProcessingExchange::Run(fields, v, Limits());
    // The left edge comes before the right one and the maximum gain before the start gain, because
    // the later value is checked against the earlier. The depth limit is read although it is
    // automatic here and therefore not checked.
    const std::vector<int> expected{
        IDC_DATALIMIT_UPPER, IDC_DATALIMIT_LEFT, IDC_DATALIMIT_LOWER, IDC_DATALIMIT_RIGHT, IDC_AMPLITUDE_EQ,
        IDC_MAX_GAIN,        IDC_START_GAIN,     IDC_EDIT_VELOCITY,   IDC_THICKNESS,       IDC_OVERLAP,
        IDC_MAXDEPTH,        IDC_INTLIMIT,       IDC_EDIT_BGRSUBSIZE, IDC_RESOLUTION};
    EXPECT_EQ(fields.read, expected);
}

} // namespace
