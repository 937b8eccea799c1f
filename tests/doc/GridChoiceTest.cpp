/*
 * Checks how CGridChoice rates the grids of a project and which one it settles on. FileSpec,
 * LineSpec and GridSpec describe a project, Block turns them into a data block in memory, and
 * Evaluate must return the exact set of flags for a grid. Tests of Select replace the dialog
 * handler and the message boxes first, then make the call, then check the returned index and what
 * the user would have been shown. The data block is passed by pointer, so it has to outlive the
 * call. The last two tests use projects loaded from files instead.
 */
#include "karvel/doc/GridChoice.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/doc/GridFlags.h"
#include "karvel/doc/GridSelectionPrompt.h"

#include "SurveyFolder.h"
#include "common/FieldProject.h"

#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace GridFlags;
using KTQ::CQsfDataBlock_V110;
using KTQ::CQsfDataBlockInterface_V110;
using KTQ::CQsfSettingsBlock_V110;

// A small project built in memory: settings blocks, grids, lines and files. Some of what it
// can hold (a negative trace count) no project file reader lets through.
struct FileSpec {
    // Position in the settings vector handed to Block. Cases fill these fields by position: {0,
    // 256, -1, 2} is block 0, 256 samples, -1 traces and format 2.
    int settings = 0;
    int samples = 256;
    int traces = 40;
    int format = 2;
};

struct LineSpec {
    ELineType type = eXLine;
    std::vector<FileSpec> files{FileSpec{}};
};

// The default grid has one X and one Y line and passes with kAxisLine alone, so a case sets only
// the part it is about.
struct GridSpec {
    std::string name = "Grid";
    std::vector<LineSpec> lines{LineSpec{eXLine}, LineSpec{eYLine}};
    double rotation[2] = {1.0, 0.0};
    double offset[2] = {0.0, 0.0};
};

// The baseline the cases depart from. The antennas stand at -0.075 and 0.075, a separation of
// 0.15, and survey mode 0 is the value that raises no flag.
CQsfSettingsBlock_V110 Settings() {
    CQsfSettingsBlock_V110 settings;
    settings.samplingInterval = 0.2;
    settings.frequency = 500.0;
    settings.transmitter = {-0.075, 0.0, 0.0};
    settings.receiver = {0.075, 0.0, 0.0};
    settings.surveyMode = 0;
    return settings;
}

// The data block keeps all lines in one list and all grids in another, tied together by index.
// With two default grids, the second one's lines have indices 2 and 3 in the block but numbers 0
// and 1 in their grid. The settings index of a FileSpec is copied unchecked, so a grid that uses
// block 1 needs two entries in settings.
CQsfDataBlockInterface_V110 Block(const std::vector<GridSpec>& grids,
                                  std::vector<CQsfSettingsBlock_V110> settings = {Settings()}) {
    CQsfDataBlock_V110 block;
    block.settings = std::move(settings);
    for (const GridSpec& spec : grids) {
        CQsfDataBlock_V110::SGrid grid;
        grid.name = spec.name.c_str();
        grid.rotation[0] = spec.rotation[0];
        grid.rotation[1] = spec.rotation[1];
        grid.offset = {spec.offset[0], spec.offset[1], KTQ::eMeter};
        const int gridIndex = static_cast<int>(block.grids.size());
        for (const LineSpec& lineSpec : spec.lines) {
            CQsfDataBlock_V110::SLine line;
            line.type = lineSpec.type;
            line.grid = gridIndex;
            line.number = static_cast<int>(grid.lines.size());
            for (const FileSpec& fileSpec : lineSpec.files) {
                CQsfDataBlock_V110::CDataFile file;
                file.type = "GPR";
                file.samples = fileSpec.samples;
                file.traces = fileSpec.traces;
                file.format = fileSpec.format;
                file.settings = fileSpec.settings;
                line.files.push_back(file);
            }
            // The size before push_back is the index this line is about to get; swapping the two
            // statements would point one past it.
            grid.lines.push_back(static_cast<int>(block.lines.size()));
            block.lines.push_back(line);
        }
        block.grids.push_back(grid);
    }
    return CQsfDataBlockInterface_V110(std::move(block));
}

// One X line with a file on settings block 0 and one Y line with a file on block 1.
GridSpec TwoBlockGrid() {
    GridSpec grid;
    grid.lines = {LineSpec{eXLine, {FileSpec{0}}}, LineSpec{eYLine, {FileSpec{1}}}};
    return grid;
}

// Returns the baseline followed by a changed copy, so that what change touches is the only
// difference Evaluate can find between the two blocks.
template <class Change> std::vector<CQsfSettingsBlock_V110> SecondBlock(Change change) {
    CQsfSettingsBlock_V110 second = Settings();
    change(second);
    return {Settings(), second};
}

// The flags are compared as a whole, so an extra flag fails as surely as a lacking one. kAxisLine
// is expected wherever the grid has an X or Y line, faults or not. A hardware difference sets
// kHardware together with the flag of its kind: interval 0.4 against 0.2 gives kHardware,
// kInterval and kAxisLine.
TEST(GridChoice, EvaluationSetsTheFlagOfEveryFault) {
    GridSpec rotated;
    rotated.rotation[0] = 0.8;
    rotated.rotation[1] = 0.6;
    GridSpec offset;
    offset.offset[0] = 12.5;
    GridSpec barelyRotated;
    // Rotation has no such tolerance as sampling intervals, which may differ by 5e-7: even 1e-12
    // counts.
    barelyRotated.rotation[1] = 1e-12;
    GridSpec skew;
    skew.lines = {LineSpec{eXLine}, LineSpec{eAnyLine}};
    GridSpec onlySkew;
    onlySkew.lines = {LineSpec{eAnyLine}};
    GridSpec empty;
    empty.lines = {};
    // The odd file comes second, behind a good one on the same line, so looking at first files
    // alone would miss it. A trace count of 0 is accepted; a negative one or 0 samples is
    // malformed.
    const auto withFile = [](FileSpec file) {
        GridSpec grid;
        grid.lines = {LineSpec{eXLine, {FileSpec{}, file}}};
        return grid;
    };
    // Two files on block 0 and one on block 1, with both blocks alike: differing indices are no
    // fault as long as the values agree.
    GridSpec sharedBlock;
    sharedBlock.lines = {LineSpec{eXLine, {FileSpec{0}, FileSpec{0}}}, LineSpec{eYLine, {FileSpec{1}}}};

    const struct {
        const char* name;
        GridSpec grid;
        std::vector<CQsfSettingsBlock_V110> settings;
        int expected;
    } cases[] = {
        {"clean X and Y lines", GridSpec{}, {Settings()}, kAxisLine},
        {"rotated", rotated, {Settings()}, kRotated | kAxisLine},
        {"offset", offset, {Settings()}, kRotated | kAxisLine},
        {"rotated by a hair", barelyRotated, {Settings()}, kRotated | kAxisLine},
        {"a line of no direction", skew, {Settings()}, kSkewLine | kAxisLine},
        {"only lines of no direction", onlySkew, {Settings()}, kSkewLine},
        {"no lines", empty, {Settings()}, 0},
        {"no samples", withFile({0, 0, 40, 2}), {Settings()}, kMalformed | kAxisLine},
        {"negative trace count", withFile({0, 256, -1, 2}), {Settings()}, kMalformed | kAxisLine},
        {"no traces yet", withFile({0, 256, 0, 2}), {Settings()}, kAxisLine},
        {"another sample format", withFile({0, 256, 40, 4}), {Settings()}, kMalformed | kAxisLine},
        {"sampling interval", TwoBlockGrid(), SecondBlock([](auto& s) { s.samplingInterval = 0.4; }),
         kHardware | kInterval | kAxisLine},
        {"sampling interval within the tolerance", TwoBlockGrid(),
         SecondBlock([](auto& s) { s.samplingInterval += 5e-7; }), kAxisLine},
        {"frequency", TwoBlockGrid(), SecondBlock([](auto& s) { s.frequency = 250.0; }),
         kHardware | kFrequency | kAxisLine},
        {"antenna separation", TwoBlockGrid(), SecondBlock([](auto& s) { s.receiver.x = 0.5; }),
         kHardware | kSeparation | kAxisLine},
        {"same separation in another position unit", TwoBlockGrid(),
         SecondBlock([](auto& s) { s.positionUnit = KTQ::eFoot; }), kAxisLine},
        {"survey mode", TwoBlockGrid(), SecondBlock([](auto& s) { s.surveyMode = 1; }),
         kHardware | kSurveyMode | kAxisLine},
        {"time zero is no hardware setting", TwoBlockGrid(),
         SecondBlock([](auto& s) { s.timeZeroSample = 9; }), kAxisLine},
        {"interval and frequency", TwoBlockGrid(), SecondBlock([](auto& s) {
             s.samplingInterval = 0.4;
             s.frequency = 250.0;
         }),
         kHardware | kInterval | kFrequency | kAxisLine},
        {"files sharing a block, another block alike", sharedBlock, {Settings(), Settings()}, kAxisLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CQsfDataBlockInterface_V110 block = Block({c.grid}, c.settings);
        EXPECT_EQ(CGridChoice::Evaluate(&block, 0, nullptr), c.expected);
    }
}

TEST(GridChoice, ASharedBlockThatIsNotReflectiveIsRefusedToo) {
    // Every file shares the one block, so no comparison is made: the block itself is checked.
    CQsfSettingsBlock_V110 wideAngle = Settings();
    // The table above has mode 1 in one of two blocks; mode 2 shared by both files is refused as
    // well, so the check is on the value and not on a difference.
    wideAngle.surveyMode = 2;
    const CQsfDataBlockInterface_V110 block = Block({GridSpec{}}, {wideAngle});
    EXPECT_EQ(CGridChoice::Evaluate(&block, 0, nullptr), kHardware | kSurveyMode | kAxisLine);
}

TEST(GridChoice, EvaluationGivesTheNameAndFlagsAGridPastTheLast) {
    GridSpec named;
    named.name = "North field";
    const CQsfDataBlockInterface_V110 block = Block({named});
    CString name;
    EXPECT_EQ(CGridChoice::Evaluate(&block, 0, &name), kAxisLine);
    EXPECT_STREQ(name, "North field");
    // A marker: an index past the last grid must give kOutside alone and leave the name as it was.
    name = "untouched";
    EXPECT_EQ(CGridChoice::Evaluate(&block, 1, &name), kOutside);
    EXPECT_STREQ(name, "untouched");
}

// The user of the grid-selection dialog: answers queued beforehand (a grid index, or nothing
// for Cancel), every list shown recorded.
class ScriptedGridPrompt {
public:
    // The handler captures this and stays installed until the destructor runs, so the object must
    // remain in place for the whole call to Select.
    ScriptedGridPrompt() {
        m_previous =
            GridSelectionPrompt::Install([this](CStringArray* names, CArray<int>* flags, int* result) {
                std::vector<std::pair<std::string, int>> shown;
                for (int i = 0; i < names->GetSize(); ++i)
                    shown.emplace_back(static_cast<const char*>((*names)[i]), (*flags)[i]);
                lists.push_back(shown);
                // An empty queue acts as Cancel, so an unexpected further dialog ends the choice
                // instead of reading past the answers. A queued nullopt is Cancel too, but is
                // removed from the queue.
                if (m_answers.empty() || !m_answers.front()) {
                    if (!m_answers.empty())
                        m_answers.erase(m_answers.begin());
                    *result = -1;
                    return IDCANCEL;
                }
                *result = *m_answers.front();
                m_answers.erase(m_answers.begin());
                return IDOK;
            });
    }
    // Puts the earlier handler back, so that the next test does not call into a destroyed object.
    ~ScriptedGridPrompt() { GridSelectionPrompt::Install(m_previous); }
    ScriptedGridPrompt(const ScriptedGridPrompt&) = delete;
    ScriptedGridPrompt& operator=(const ScriptedGridPrompt&) = delete;

    void Answer(std::optional<int> grid) { m_answers.push_back(grid); }
    std::vector<std::vector<std::pair<std::string, int>>> lists;

private:
    GridSelectionPrompt::Handler m_previous;
    std::vector<std::optional<int>> m_answers;
};

struct Shown {
    std::string text;
    UINT icon;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints it on a mismatch, so it has to
// stay in the namespace of Shown.
void PrintTo(const Shown& box, std::ostream* out) {
    *out << "\"" << box.text << "\" icon " << box.icon;
}

// The button bits are masked out, so only text and icon are compared.
std::vector<Shown> ShownBoxes(const ScriptedMessageBoxes& boxes) {
    std::vector<Shown> shown;
    for (const auto& box : boxes.Shown())
        shown.push_back({box.text, box.type & MB_ICONMASK});
    return shown;
}

const Shown kSkewMessage{"The grid contains line(s) not parallel to X and/or Y axis.\n", MB_ICONERROR};
const Shown kRotatedMessage{"The grid is rotated and/or offset.\n", MB_ICONERROR};
const Shown kMalformedMessage{"The QSF file contains malformed data.\nOperation Aborted.\n", MB_ICONERROR};
// Expected when no grid of the project has a line; kEmptyGridMessage is for an empty grid picked
// while another one has lines.
const Shown kNoLinesMessage{
    "The QSF file does not contain any GPR data lines in a grid.\nOperation Aborted.\n", MB_ICONERROR};
const Shown kEmptyGridMessage{"The grid does not contain any GPR data lines.\n", MB_ICONERROR};

// A lone grid is judged without a dialog. With several, the dialog appears even if all are good,
// and a refused choice brings its message and then the same list again, until a good answer or
// Cancel. A negative trace count ends the matter before the dialog, even when it sits in one grid
// and the other is fine.
TEST(GridChoice, ChoosingAGrid) {
    GridSpec clean;
    clean.name = "Clean";
    GridSpec rotated;
    rotated.name = "Rotated";
    rotated.rotation[0] = 0.0;
    rotated.rotation[1] = 1.0;
    GridSpec skew;
    skew.name = "Skew";
    skew.lines = {LineSpec{eXLine}, LineSpec{eAnyLine}};
    GridSpec empty;
    empty.name = "Empty";
    empty.lines = {};
    GridSpec negativeTraces;
    negativeTraces.name = "Broken";
    negativeTraces.lines = {LineSpec{eYLine, {FileSpec{0, 256, -5, 2}}}};
    GridSpec allHardware = TwoBlockGrid();
    CQsfSettingsBlock_V110 other = Settings();
    other.samplingInterval = 0.1;
    other.frequency = 1000.0;
    // With the receiver at 0.075 the separation becomes 0.275 against 0.15.
    other.transmitter.x = -0.2;
    other.surveyMode = 1;
    // The sentences come in a fixed order, interval, frequency, separation, survey mode, and only
    // the problems found are listed.
    const std::string hardwareText = "Lines in the grid do not have consistent GPR hardware settings.\n"
                                     "The following problems were found:\n"
                                     "    Lines do not have the same sampling interval.\n"
                                     "    Lines do not have the same frequency.\n"
                                     "    Lines do not have the same antenna separation.\n"
                                     "    Lines do not have survey mode set to reflective.\n";
    const std::string intervalAndFrequencyText = "Lines in the grid do not have consistent GPR hardware "
                                                 "settings.\nThe following problems were found:\n"
                                                 "    Lines do not have the same sampling interval.\n"
                                                 "    Lines do not have the same frequency.\n";
    CQsfSettingsBlock_V110 slower = Settings();
    slower.samplingInterval = 0.4;
    slower.frequency = 250.0;

    using List = std::vector<std::pair<std::string, int>>;
    const struct {
        const char* name;
        std::vector<GridSpec> grids;
        std::vector<CQsfSettingsBlock_V110> settings;
        std::vector<std::optional<int>> answers; // to the dialog, in order; nullopt: Cancel
        int expected;
        std::vector<Shown> messages;
        std::vector<List> lists; // what each dialog showed
    } cases[] = {
        {"one clean grid opens without a dialog", {clean}, {Settings()}, {}, 0, {}, {}},
        {"one grid with a line of no direction", {skew}, {Settings()}, {}, -1, {kSkewMessage}, {}},
        {"one rotated grid", {rotated}, {Settings()}, {}, -1, {kRotatedMessage}, {}},
        {"interval and frequency, interval first",
         {TwoBlockGrid()},
         {Settings(), slower},
         {},
         -1,
         {{intervalAndFrequencyText, MB_ICONERROR}},
         {}},
        {"every hardware problem, in order",
         {allHardware},
         {Settings(), other},
         {},
         -1,
         {{hardwareText, MB_ICONERROR}},
         {}},
        {"two grids, the clean one chosen",
         {rotated, clean},
         {Settings()},
         {1},
         1,
         {},
         {{{"Rotated", kRotated | kAxisLine}, {"Clean", kAxisLine}}}},
        {"a refused choice shows the dialog again, then Cancel",
         {rotated, clean},
         {Settings()},
         {0, std::nullopt},
         -1,
         {kRotatedMessage},
         {{{"Rotated", kRotated | kAxisLine}, {"Clean", kAxisLine}},
          {{"Rotated", kRotated | kAxisLine}, {"Clean", kAxisLine}}}},
        {"a refused choice, then a good one",
         {clean, skew},
         {Settings()},
         {1, 0},
         0,
         {kSkewMessage},
         {{{"Clean", kAxisLine}, {"Skew", kSkewLine | kAxisLine}},
          {{"Clean", kAxisLine}, {"Skew", kSkewLine | kAxisLine}}}},
        {"Cancel at once",
         {clean, clean},
         {Settings()},
         {std::nullopt},
         -1,
         {},
         {{{"Clean", kAxisLine}, {"Clean", kAxisLine}}}},
        {"a negative trace count in a grid not chosen",
         {clean, negativeTraces},
         {Settings()},
         {},
         -1,
         {kMalformedMessage},
         {}},
        {"no grid at all", {}, {Settings()}, {}, -1, {kNoLinesMessage}, {}},
        {"one empty grid", {empty}, {Settings()}, {}, -1, {kNoLinesMessage}, {}},
        {"an empty first grid does not hide the second",
         {empty, clean},
         {Settings()},
         {1},
         1,
         {},
         {{{"Empty", 0}, {"Clean", kAxisLine}}}},
        {"an empty grid chosen is refused",
         {empty, clean},
         {Settings()},
         {0, 1},
         1,
         {kEmptyGridMessage},
         {{{"Empty", 0}, {"Clean", kAxisLine}}, {{"Empty", 0}, {"Clean", kAxisLine}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CQsfDataBlockInterface_V110 block = Block(c.grids, c.settings);
        ScriptedGridPrompt prompt;
        for (const auto& answer : c.answers)
            prompt.Answer(answer);
        ScriptedMessageBoxes boxes;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            boxes.Answer(IDOK);

        EXPECT_EQ(CGridChoice::Select(&block), c.expected);
        EXPECT_EQ(ShownBoxes(boxes), c.messages);
        // Equal lists also prove the number of dialogs: the answers {0, nullopt} must show two,
        // the first choice refused and the second cancelled.
        EXPECT_EQ(prompt.lists, c.lists);
    }
}

TEST(GridChoice, WithoutADialogSeveralGridsCannotBeChosen) {
    // With an empty handler there is no dialog to ask, and Select must give up with -1 and no
    // message. EXPECT checks carry on after a failure, so the handler is put back below either
    // way.
    GridSelectionPrompt::Handler previous = GridSelectionPrompt::Install({});
    const CQsfDataBlockInterface_V110 block = Block({GridSpec{}, GridSpec{}});
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(CGridChoice::Select(&block), -1);
    EXPECT_TRUE(boxes.Shown().empty());
    GridSelectionPrompt::Install(previous);
}

TEST(GridChoice, AGeneratedSurveyOpensItsOnlyGridWithoutADialog) {
    // Its lines use two settings blocks that differ only in time zero.
    SurveyFolder survey(SurveyFolder::smallOptions());
    CQsfGprDataFiles files;
    // ASSERT stops here on a failed load, because Select would otherwise run on a project that was
    // not read.
    ASSERT_EQ(files.LoadQsfXmlFile(survey.summary().projectPath.c_str()), 1);
    // No answer is queued: a dialog would be cancelled, giving -1 and an entry in lists, and both
    // are checked.
    ScriptedGridPrompt prompt;
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(CGridChoice::Select(files.GetDataBlock()), 0);
    EXPECT_TRUE(prompt.lists.empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(GridChoice, TheFieldProjectOffersItsTwoGrids) {
    FieldProject project;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(project.projectPath().c_str()), 1);
    ScriptedGridPrompt prompt;
    // Index 1 is the second grid, counted from 0. Both grids carry kAxisLine alone, yet the dialog
    // has to appear, once.
    prompt.Answer(1);
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(CGridChoice::Select(files.GetDataBlock()), 1);
    const std::vector<std::vector<std::pair<std::string, int>>> expected{
        {{"isola", kAxisLine}, {"cornino", kAxisLine}}};
    EXPECT_EQ(prompt.lists, expected);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
