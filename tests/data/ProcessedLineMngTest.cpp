/*
 * Exercises the line manager of one grid on generated surveys: loading and ordering its lines,
 * refusing bad input, listing processing levels and slices, and combining the lines' values into
 * grid-wide results. Most tests load the manager through the fixture, change the document's
 * processing parameters and compare the manager's answer with what the single lines report. The
 * busy counters show how many levels a call had to make, which tells a fresh computation from a
 * reused result. Where a damaged file matters, the survey is altered on disk and loaded again,
 * which replaces the manager the document holds. The last test needs no survey and merges
 * hand-made statistics blocks.
 */
#include "ProcessedLineMngFixture.h"

#include "Tarnex3/CdpPrcStats.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

std::string LineName(const Line* line) {
    return line->GetLineInfo().name.GetString();
}

std::vector<std::string> Names(CProcessedLineMng& manager, ELineType type) {
    std::vector<std::string> out;
    for (int i = 0; i < manager.GetLineCount(type); ++i)
        out.push_back(LineName(manager.GetProcessedLine(i, type)));
    return out;
}

// Both ends of the axis are inclusive, so 0 to 127 gives 128.
int Length(const BrixDataPtr* p) {
    return p->view.axis[0].last - p->view.axis[0].first + 1;
}

// The offset counts from the base, without subtracting the first index of the axis, and is widened
// before the multiplication so that it cannot overflow an int. T must match the stored element, as
// nothing here checks it.
template <class T> T& At(const BrixDataPtr* p, int i) {
    return *reinterpret_cast<T*>(p->view.base + static_cast<ptrdiff_t>(i) * p->view.axis[0].stride);
}

// XLINE00 moved from y = 0 to y = 6: the project lists it first, the manager last.
class ShuffledGrid : public ManagerFixture {
protected:
    ShuffledGrid()
        : ManagerFixture(PlainGrid(3, 2, 2.0, 2.0),
                         [](std::string& text) { EditLine(text, "XLINE00", "y=\"0\"", "y=\"6\""); }) {}
};

TEST_F(ShuffledGrid, ListsEachDirectionInIncreasingAcrossPosition) {
    CProcessedLineMng& manager = Load();
    EXPECT_EQ(Names(manager, eXLine), (std::vector<std::string>{"XLINE01", "XLINE02", "XLINE00"}));
    EXPECT_EQ(Names(manager, eYLine), (std::vector<std::string>{"YLINE00", "YLINE01"}));
    EXPECT_EQ(manager.GetGridIndex(), 0);
    EXPECT_EQ(Length(manager.GetSampleStats()), 128);
    // The grid has no parameter record of its own here: it hands out the one of its first X line,
    // the same pointer.
    EXPECT_EQ(manager.GetGPRParam(), manager.GetProcessedLine(0, eXLine)->GetGPRParam());

    // For eAnyLine the index plays no part: 7 is out of range and still gives the first X line. A
    // type that is neither a direction nor eAnyLine gives null even for index 0.
    const struct {
        int index;
        ELineType type;
        const char* name; // null: no line
    } cases[] = {
        {0, eXLine, "XLINE01"},   {2, eXLine, "XLINE00"},  {-1, eXLine, nullptr},
        {3, eXLine, nullptr},     {1, eYLine, "YLINE01"},  {2, eYLine, nullptr},
        {7, eAnyLine, "XLINE01"}, {0, eAllLines, nullptr}, {0, ELineType(1), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " type " << int(c.type));
        const Line* line = manager.GetProcessedLine(c.index, c.type);
        if (!c.name) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(LineName(line), c.name);
    }
    // Even eAnyLine counts 0 lines although it yields one above, so a loop over the count must use
    // a real direction.
    for (const ELineType type : {eAnyLine, eAllLines, ELineType(1)})
        EXPECT_EQ(manager.GetLineCount(type), 0);
}

TEST_F(ManagerFixture, OnlyYLinesServeTheAnyLineRequests) {
    // A grid of Y lines only: the first Y line stands in for "any".
    GeneratedProject yOnly(PlainGrid(0, 2, 2.0, 2.0));
    // This manager stays on the stack and is not handed to the document. It is declared after the
    // project whose files it points to, so it is destroyed first.
    CProcessedLineMng manager(&doc, &yOnly.files, 0);
    ASSERT_TRUE(manager.LoadDataSet(yOnly.survey.summary().projectPath.c_str(), error));
    ASSERT_EQ(manager.GetLineCount(eXLine), 0);
    EXPECT_EQ(manager.GetProcessedLine(0, eAnyLine), manager.GetProcessedLine(0, eYLine));
    EXPECT_EQ(manager.GetGPRParam(), manager.GetProcessedLine(0, eYLine)->GetGPRParam());
}

// Another settings record for a Y line to point at, with one value spoiled.
std::function<void(std::string&)> SpoilYLine(const std::string& from, const std::string& to) {
    // The strings are captured by value because the edit runs after this function has returned.
    // Only YLINE01 ends up on the spoiled copy; lines that use S1 keep good settings, so a
    // reported error must come from that one line.
    return [from, to](std::string& text) {
        const std::size_t at = text.find("<Settings id=\"S1\"");
        const std::size_t end = text.find("</Settings>", at) + std::string("</Settings>").size();
        std::string settings = text.substr(at, end - at);
        // The 4 is the length of "S1" with its quotes.
        settings.replace(settings.find("\"S1\""), 4, "\"S9\"");
        const std::size_t spoil = settings.find(from);
        // A pattern that is absent stops the test, since an unspoiled copy would make the case
        // meaningless.
        if (spoil == std::string::npos)
            throw std::runtime_error("no " + from);
        settings.replace(spoil, from.size(), to);
        // The copy goes in directly behind the original record, at the offset found before the
        // text was changed.
        text.insert(end, settings);
        EditLine(text, "YLINE01", "settings=\"S1\"", "settings=\"S9\"");
    };
}

TEST(ProcessedLineMngLoad, ReportsTheFailingCheckOfALine) {
    const struct {
        const char* what;
        std::function<void(std::string&)> edit;
        const char* message;
    } cases[] = {
        {"separation", SpoilYLine("<Receiver x=\"0.075\"", "<Receiver x=\"-0.075\""),
         "Invalid Antenna separation"},
        {"samples", [](std::string& t) { EditLine(t, "YLINE01", "samples=\"128\"", "samples=\"0\""); },
         "Invalid Trace Sample Count"},
        {"frequency", SpoilYLine("frequencyMHz=\"500\"", "frequencyMHz=\"0\""), "Invalid Frequency"},
        {"interval", SpoilYLine("samplingIntervalNs=\"0.4\"", "samplingIntervalNs=\"0\""),
         "Invalid Time between samples"},
        {"time zero", SpoilYLine("timeZeroSample=\"20\"", "timeZeroSample=\"-1\""),
         "Invalid Time Zero Point"},
        {"files differ",
         [](std::string& t) {
             // The second file of the split line claims 100 samples where its first file has 128.
             // Each count is acceptable alone, so only the comparison between the files of one
             // line can fail.
             const std::string file = "\"XLINE02_B\" type=\"GPR\" samples=\"128\"";
             t.replace(t.find(file), file.size(), "\"XLINE02_B\" type=\"GPR\" samples=\"100\"");
         },
         "Collected GPR Parameters does not match with the other File parameters"},
        {"no positions", [](std::string& t) { EditLine(t, "YLINE01", "\"GPR\"", "\"XYZ\""); },
         "Error Loading Data Set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SurveyGen::SurveyOptions options = PlainGrid(3, 2, 2.0, 2.0);
        // Splitting XLINE02 gives it a second file, which the "files differ" case edits. The other
        // cases carry the split as well, which shows that a split line alone raises none of these
        // errors before theirs.
        options.splitLine = "XLINE02";
        GeneratedProject project(options, c.edit);
        CKVLDoc doc;
        CProcessedLineMng manager(&doc, &project.files, 0);
        CString error;
        // The exact text is compared, so a case fails if a different check catches the line first.
        EXPECT_FALSE(manager.LoadDataSet(project.survey.summary().projectPath.c_str(), error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ProcessedLineMngLoad, NeedsAnOpenProject) {
    CKVLDoc doc;
    CQsfGprDataFiles closed;
    // A null pointer and an object that has not opened a project give different messages. The path
    // leads nowhere in both cases, yet the message speaks of the files object.
    const struct {
        CQsfGprDataFiles* files;
        const char* message;
    } cases[] = {
        {nullptr, "QSF XML File not Loaded/Initialized"},
        {&closed, "QSF XML DataBlock not available"},
    };
    for (const auto& c : cases) {
        CProcessedLineMng manager(&doc, c.files, 0);
        CString error;
        EXPECT_FALSE(manager.LoadDataSet("/nowhere/project.qsf", error));
        EXPECT_EQ(error, c.message);
    }
}

class EmptyGrid : public ManagerFixture {
protected:
    EmptyGrid() : ManagerFixture(PlainGrid(3, 2, 2.0, 2.0), AddEmptyGrid) {}
};

TEST_F(EmptyGrid, HasNoLinesAndNoResults) {
    // The added grid without lines has index 1; grid 0 still holds the normal lines.
    CProcessedLineMng& manager = Load(1);
    manager.DoInitialSetup();
    EXPECT_TRUE(manager.m_sliceList.IsEmpty());
    EXPECT_EQ(manager.GetMaxResolution().value, 0.0);
    // The common depth is a minimum over the lines, so without a line it comes out as INT_MAX
    // metres, while the maxima come out as 0. A caller has to check for an empty grid before using
    // this depth.
    EXPECT_EQ(manager.GetMaxDepth(0.1).value, double(INT_MAX));
    EXPECT_EQ(manager.GetMaxDepth(0.1).unit, KTQ::eMeter);
    EXPECT_EQ(manager.GetMaxTime().value, 0.0);
    EXPECT_EQ(manager.GetMaxTime().unit, KTQ::eNanosecond);
    EXPECT_EQ(manager.GetMaxSampleCount(), 0);
    EXPECT_EQ(manager.GetGPRParam(), nullptr);
    EXPECT_EQ(manager.GetProcessedLine(0, eAnyLine), nullptr);
    EXPECT_FALSE(manager.ReportLoadErrors());
    EXPECT_TRUE(manager.RemoveTempFiles());

    // Both estimates are made to look necessary, so only the lack of lines can hold them back.
    // Afterwards the gain is still invalid and still due, and the old equalization limit of 50
    // stands.
    params().AutoGain.Valid = false;
    params().AutoGainDue = true;
    int busy = 0;
    manager.EstimateAutoGainParams(busy);
    manager.EstimateAmpEqParams(busy);
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(params().AutoGain.Valid);
    EXPECT_TRUE(params().AutoGainDue);
    EXPECT_EQ(params().AmpEqMaxGain, 50.0);
}

TEST_F(ManagerFixture, LevelLabelsFollowTheSteps) {
    CProcessedLineMng& manager = Load();
    struct Entry {
        int level;
        const char* label;
    };
    // The lists are in display order, not in order of level number: gain is level 8 but follows
    // background subtraction, because it is applied to that result and not to the migrated one.
    const struct {
        const char* what;
        std::function<void(SProcessParams&)> change;
        std::vector<Entry> levels;
    } cases[] = {
        {"all steps",
         [](SProcessParams&) {},
         {{0, "Raw Data"},
          {1, "Dewow"},
          {2, "Dewow + Bgr. Subtraction"},
          {8, "Dewow + Bgr. Subtraction + Gain (Recommended)"},
          {3, "Dewow + Bgr. Subtraction + Migration"},
          {4, "Dewow + Bgr. Subtraction + Migration + Envelope"},
          {5, "Dewow + Bgr. Subtraction + Migration + Envelope + Amplitude Equalization"},
          {6, "Depth Slice Processing"}}},
        {"background without dewow",
         [](SProcessParams& p) {
             // Without dewow, background subtraction drops out and takes migration, envelope and
             // equalization with it, though their flags are still on. Gain then applies to the raw
             // data. The slice level is listed even with slicing switched off.
             p.Dewow = false;
             p.SliceProcessing = false;
         },
         {{0, "Raw Data"}, {8, "Raw Data + Gain (Recommended)"}, {6, "Depth Slice Processing"}}},
        {"no velocity",
         [](SProcessParams& p) {
             // Velocity 0 removes migration and the envelope and equalization behind it, while
             // dewow and background subtraction remain. The slice level stays in the list.
             p.GPRVelocity = KTQ::SMeasure(0.0, KTQ::eMeterPerNanosecond);
             p.Gain = false;
             p.SliceByTime = true;
         },
         {{0, "Raw Data"}, {1, "Dewow"}, {2, "Dewow + Bgr. Subtraction"}, {6, "Depth Slice Processing"}}},
        {"envelope only",
         [](SProcessParams& p) {
             // The envelope does not depend on migration when a velocity is set: with migration
             // off it builds on dewow, and its label names only the steps that really ran.
             p.BackgroundSubtraction = p.Migration = p.AmplitudeEqualization = p.Gain = false;
         },
         {{0, "Raw Data"}, {1, "Dewow"}, {4, "Dewow + Envelope"}, {6, "Depth Slice Processing"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy, so the switches of one do not leak into the next and the
        // document keeps all steps on.
        SProcessParams p = params();
        c.change(p);
        manager.DetermineProcessingLevels(&p);
        ASSERT_EQ(manager.m_levelList.GetSize(), static_cast<int>(c.levels.size()));
        for (int i = 0; i < manager.m_levelList.GetSize(); ++i) {
            EXPECT_EQ(manager.m_levelList[i].level, c.levels[i].level) << i;
            EXPECT_EQ(manager.m_levelList[i].label, c.levels[i].label) << i;
        }
    }
    // Null takes the document's own parameters.
    params().Gain = false;
    // The full list has eight entries; switching gain off in the document removes one, which shows
    // that null really read the document.
    manager.DetermineProcessingLevels(nullptr);
    EXPECT_EQ(manager.m_levelList.GetSize(), 7);
}

// Time slices 4 ns thick; with time zero at sample 20 and 0.4 ns a sample, 140, 128 and 134
// samples give 12, 10 and 11 slices.
class UnevenLines : public ManagerFixture {
protected:
    UnevenLines()
        : ManagerFixture(PlainGrid(3, 0, 2.0, 2.0), [](std::string& t) {
              // For 140 samples, (140 - 20) x 0.4 ns is 48 ns, or 12 slices. For 128 it is 43.2
              // ns, or 10.8, and for 134 it is 45.6 ns, or 11.4. The incomplete slice at the end
              // is not counted.
              EditLine(t, "XLINE00", "samples=\"128\"", "samples=\"140\"");
              EditLine(t, "XLINE02", "samples=\"128\"", "samples=\"134\"");
          }) {
        // With slicing by time on, the thickness of 4 counts as nanoseconds although its unit says
        // metres. These lines run after the base constructor and override its 0.25 m.
        params().SliceByTime = true;
        params().SliceThickness = KTQ::SMeasure(4.0, KTQ::eMeter);
        // Set far beyond the data, so that the length of the lines limits the number of slices and
        // not the depth setting.
        params().MaxSliceDepth = KTQ::SMeasure(1000.0, KTQ::eMeter);
    }
};

TEST_F(UnevenLines, SliceListIsCutToTheShortestLine) {
    CProcessedLineMng& manager = Load();
    std::vector<int> counts;
    // Null asks for the count alone; passing an array, as below, also fetches the ranges.
    ForEachLine([&](Line& line) { counts.push_back(line.GetAvailableSlices(nullptr)); });
    ASSERT_EQ(counts, (std::vector<int>{12, 10, 11}));
    manager.DoInitialSetup();
    CArray<Line::SSliceInfo> last;
    manager.GetProcessedLine(2, eXLine)->GetAvailableSlices(&last);
    // Ten is the count of the middle line, so the cut takes the smallest count and not that of the
    // first or last line. The ranges are compared with the third line, which offers 11: its first
    // ten must agree with the grid's list.
    ASSERT_EQ(manager.m_sliceList.GetSize(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(manager.m_sliceList[i].timeRange.x, last[i].timeRange.x) << i;
        EXPECT_DOUBLE_EQ(manager.m_sliceList[i].depthRange.y, last[i].depthRange.y) << i;
    }
    // Slicing switched off: no list, whatever the lines offer.
    params().SliceProcessing = false;
    // The list built above is still there, so the call has to empty it and not merely skip
    // building a new one.
    manager.GetAvailableSlices();
    EXPECT_TRUE(manager.m_sliceList.IsEmpty());
}

TEST_F(UnevenLines, ExtremesOverAllLines) {
    CProcessedLineMng& manager = Load();
    // Sample count, time and the statistics block follow the longest line, so the block has room
    // for 140 samples even though one line has only 128.
    EXPECT_EQ(manager.GetMaxSampleCount(), 140);
    EXPECT_EQ(Length(manager.GetSampleStats()), 140);
    // Last sample 139 of the longest line: (139 + 1 - 20) x 0.4 ns.
    EXPECT_NEAR(manager.GetMaxTime().value, 48.0, 1e-9);
    EXPECT_NEAR(manager.GetMaxResolution().value, 0.125, 1e-12);
    // The depth every line reaches is that of the shortest one.
    const Line* shortest = manager.GetProcessedLine(1, eXLine);
    // The depth goes the other way and follows the middle line with 128 samples. The second check
    // makes sure that the longest line reaches deeper, since equal depths would prove nothing.
    EXPECT_NEAR(manager.GetMaxDepth(0.1).value, shortest->GetMaxDepth(0.1).value, 1e-12);
    EXPECT_LT(manager.GetMaxDepth(0.1).value, manager.GetProcessedLine(0, eXLine)->GetMaxDepth(0.1).value);
}

TEST_F(ManagerFixture, VelocityZeroBuildsNoSliceList) {
    params().GPRVelocity = KTQ::SMeasure(0.0, KTQ::eMeterPerNanosecond);
    CProcessedLineMng& manager = Load();
    manager.DoInitialSetup();
    EXPECT_TRUE(manager.m_sliceList.IsEmpty());
    params().GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    // The same manager builds the list once a velocity is set, without loading again: 1 m in steps
    // of 0.25 m gives 4 slices.
    manager.DoInitialSetup();
    EXPECT_EQ(manager.m_sliceList.GetSize(), 4);
}

TEST_F(ManagerFixture, ReportLoadErrorsFindsAnUnreadableLine) {
    CProcessedLineMng& manager = Load();
    EXPECT_FALSE(manager.ReportLoadErrors());
    // The check for errors has the side effect of reading the raw data, which then stays in
    // memory.
    ForEachLine([](Line& line) { EXPECT_TRUE(line.IsInMemory(Line::eRaw)); });
    const fs::path raw = project.survey.path("YLINE01.DT1");
    // One missing byte is enough to make the file unreadable.
    fs::resize_file(raw, fs::file_size(raw) - 1);
    // The document now holds a new manager, so the earlier reference must not be used any more and
    // the checks below ask the document for the current one.
    Load();
    EXPECT_TRUE(doc.GetLineManager()->ReportLoadErrors());
    // Every line is tried: the one that failed is named with its file.
    const auto& unreadable = doc.GetLineManager()->GetUnreadableLines();
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_STREQ(unreadable[0].name, "YLINE01");
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file's path. The rest of the text is left open.
    EXPECT_EQ(std::string(unreadable[0].problem).rfind(raw.string() + ": ", 0), 0u) << unreadable[0].problem;
    // YLINE01 is the last line, and the readable ones before it keep their raw data despite the
    // failure.
    ForEachLine([](Line& line) {
        EXPECT_EQ(line.IsInMemory(Line::eRaw), std::string(line.GetLineInfo().name) != "YLINE01");
    });
}

TEST_F(ManagerFixture, GridAverageTraceAveragesTheLinesOnce) {
    CProcessedLineMng& manager = Load();
    int busy = 0;
    const BrixDataPtr* average = manager.GetAvgTrace(busy);
    ASSERT_NE(average, nullptr);
    EXPECT_EQ(busy, 5); // one dewow level per line
    ASSERT_EQ(Length(average), 128);
    // The dewow levels were made only for the average and are dropped from memory again.
    ForEachLine([](Line& line) { EXPECT_FALSE(line.IsInMemory(Line::eDewow)); });
    for (int s = 0; s < 128; ++s) {
        // The grid's trace is the mean of the lines' own average traces, so each line weighs the
        // same whatever its number of traces. The sum is kept in 64 bits and the integer division
        // cuts toward zero: a sum of -7 over 5 lines gives -1.
        int64_t sum = 0;
        ForEachLine([&](Line& line) { sum += At<int16_t>(line.GetAverageTrace(), s); });
        EXPECT_EQ(At<int16_t>(average, s), static_cast<int16_t>(sum / 5)) << s;
    }
    busy = 0;
    // The second request returns the same block and makes no level, so the result is kept by the
    // manager.
    EXPECT_EQ(manager.GetAvgTrace(busy), average);
    EXPECT_EQ(busy, 0);
}

// Found unreadable on the way, as before the opening's check: the line is left out.
TEST_F(ManagerFixture, GridAverageTraceLeavesOutALineThatCannotBeRead) {
    const fs::path raw = project.survey.path("XLINE01.DT1");
    // Taken before the file is changed, since the new size is derived from it.
    const auto size = fs::file_size(raw);
    int busy = 0;
    // Copies the values out, because the trace belongs to a manager that the next load replaces.
    // It reads them as adjacent 16-bit samples.
    const auto samples = [](const BrixDataPtr* trace) {
        const auto* first = reinterpret_cast<const int16_t*>(trace->view.base);
        return std::vector<int16_t>(first, first + Length(trace));
    };
    const std::vector<int16_t> whole = samples(Load().GetAvgTrace(busy));
    // A byte too many makes a line unreadable just as a missing one does.
    fs::resize_file(raw, size + 1);
    CProcessedLineMng& manager = Load();
    // The average is requested without a call to ReportLoadErrors first, so this request itself
    // has to find the bad line.
    const BrixDataPtr* trace = manager.GetAvgTrace(busy);
    ASSERT_NE(trace, nullptr);
    std::vector<std::string> readable;
    for (const CProcessedGridLine* line : manager.ReadableLines())
        readable.push_back(line->GetLineInfo().name.GetString());
    EXPECT_EQ(readable, (std::vector<std::string>{"XLINE00", "XLINE02", "YLINE00", "YLINE01"}));
    // The remaining four lines must give a different average; an equal one would mean that XLINE01
    // still counted or that the old result was reused.
    EXPECT_NE(samples(trace), whole);
}

TEST_F(ManagerFixture, GainEstimateFillsTheDocumentAndDropsTheLevelsAbove) {
    CProcessedLineMng& manager = Load();
    // The gain starts out invalid and due, so that the estimate has a reason to run. On success it
    // sets both flags the other way.
    params().AutoGain.Valid = false;
    params().AutoGainDue = true;
    int busy = 0;
    manager.EstimateAutoGainParams(busy);
    EXPECT_GT(busy, 0);
    EXPECT_TRUE(params().AutoGain.Valid);
    EXPECT_FALSE(params().AutoGainDue);
    // The estimate also becomes the gain in use, replacing the start value of 2.0 from the
    // fixture.
    EXPECT_EQ(params().ActiveGain.Start_Gain, params().AutoGain.Start_Gain);
    ForEachLine([](Line& line) {
        EXPECT_FALSE(line.IsInMemory(Line::eBgrSub));
        EXPECT_TRUE(line.IsValid(Line::eDewow));
        // These levels may have been made with the old gain and must be made again, while dewow
        // lies below the estimate and stays valid.
        for (const int l : {3, 4, 5, 6, 7, 8})
            EXPECT_FALSE(line.IsValid(static_cast<Line::EProcessLevel>(l))) << l;
    });
}

TEST_F(ManagerFixture, AmplitudeEstimateRunsOnlyWhileDue) {
    CProcessedLineMng& manager = Load();
    // State carries over from row to row. The first row finds the estimate due and runs it, the
    // second relies on the mark that run left behind, and the third sets the mark by hand.
    const struct {
        bool done;
        bool runs;
    } cases[] = {{false, true}, {false, false}, {true, false}};
    // The first run marks the values current, so the second finds nothing to do.
    for (const auto& c : cases) {
        if (c.done)
            manager.SetAmpEqAutoDone(true);
        // Starts from 0 in each round, because a count above 0 is the sign that the estimate ran.
        int busy = 0;
        manager.EstimateAmpEqParams(busy);
        EXPECT_EQ(busy > 0, c.runs);
    }
    // Due again: every line kept the statistics of the envelope level it made, so none makes
    // it again; what is made from it is made again with the new values.
    manager.SetAmpEqAutoDone(false);
    int busy = 0;
    manager.EstimateAmpEqParams(busy);
    EXPECT_EQ(busy, 0);
    ForEachLine([](Line& line) {
        EXPECT_FALSE(line.IsInMemory(Line::eEnvelope));
        // Migration lies below the envelope and does not depend on the equalization values, so it
        // survives. Levels 5, 6 and 7 do depend on them.
        EXPECT_TRUE(line.IsValid(Line::eMigr));
        for (const int l : {5, 6, 7})
            EXPECT_FALSE(line.IsValid(static_cast<Line::EProcessLevel>(l))) << l;
    });
    // A line whose envelope level went stale makes it again, from the raw data up without
    // temporary files: four levels.
    manager.SetAmpEqAutoDone(false);
    // Only this one line goes stale, so the others add nothing to the count. The four are dewow,
    // background subtraction, migration and envelope, levels 1 to 4.
    manager.GetProcessedLine(0, eXLine)->InvalidateData(Line::eEnvelope);
    manager.EstimateAmpEqParams(busy);
    EXPECT_EQ(busy, 4);
}

// A block of statistics records, one per sample index, with the given extremes.
struct StatsBlock {
    // The block is cleared before it is allocated and released by the destructor, so each object
    // owns its memory alone.
    explicit StatsBlock(const std::vector<std::pair<double, double>>& extremes) {
        BrixClear(&block);
        BrixAlloc(&block, sizeof(SCDPPrc_DataStatsMode), static_cast<int>(extremes.size()), 1, 1, 1);
        for (std::size_t i = 0; i < extremes.size(); ++i) {
            At<SCDPPrc_DataStatsMode>(&block, int(i)).minimum = extremes[i].first;
            At<SCDPPrc_DataStatsMode>(&block, int(i)).maximum = extremes[i].second;
            // The same marker value in each record; merging must leave it alone, which the test
            // checks at the end.
            At<SCDPPrc_DataStatsMode>(&block, int(i)).sum = 7.0;
        }
    }
    ~StatsBlock() { BrixRelease(&block); }
    // A copy would hold the same memory and release it a second time.
    StatsBlock(const StatsBlock&) = delete;
    StatsBlock& operator=(const StatsBlock&) = delete;
    BrixDataPtr block;
};

TEST(ProcessedLineMngStats, MergeKeepsTheWiderExtremesOverTheCommonLength) {
    // In the first case the target's zeros count as real extremes: merging {0, 0} with {2, 9}
    // gives {0, 9}, not {2, 9}. In the second the source is shorter, so the last two records stay
    // as they were. In the third it is longer, and its record of -100 to 100 is ignored instead of
    // lengthening the target.
    const struct {
        std::vector<std::pair<double, double>> target, source, expected;
    } cases[] = {
        {{{0, 0}, {0, 0}}, {{-5, 3}, {2, 9}}, {{-5, 3}, {0, 9}}},
        {{{-9, 1}, {-1, 1}, {0, 0}}, {{-5, 3}}, {{-9, 3}, {-1, 1}, {0, 0}}},
        {{{-2, 2}}, {{-1, 1}, {-100, 100}}, {{-2, 2}}},
    };
    for (const auto& c : cases) {
        StatsBlock target(c.target);
        StatsBlock source(c.source);
        CProcessedLineMng::MergeSampleStats(&target.block, &source.block);
        // The expected list is as long as the target, so the loop stays within the block, and the
        // records past the common length are checked too.
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& r = At<SCDPPrc_DataStatsMode>(&target.block, int(i));
            EXPECT_EQ(r.minimum, c.expected[i].first) << i;
            EXPECT_EQ(r.maximum, c.expected[i].second) << i;
            EXPECT_EQ(r.sum, 7.0) << i;
        }
    }
}

} // namespace
