/*
 * Runs generated and real survey lines through CProcessedGridLine and checks the parameters,
 * conversions, sample bytes, busy-step counts, temporary files and failure codes that come out. A
 * typical test has a survey on disk, loads its project into a data block, builds a line over that
 * block and a document, calls LoadLineInfo and then asks for levels with GetProcessedData.
 * Settings are changed through the shared document and take effect on a line that is already
 * loaded. Fixtures with an application object add the level cache in the survey's temp folder. The
 * failure tests edit the project text first, using small functions that can be combined.
 */
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/KVL.h"

#include "GeneratedProject.h"
#include "StartedApp.h"
#include "SurveyFolder.h"
#include "common/DepthSlices.h"
#include "common/FieldProject.h"
#include "common/FileSizeLimit.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

// A trace record is a 128-byte header followed by two bytes per sample, so 128 samples give 128 +
// 256 = 384 bytes. The tests use this both to turn a file size into a trace count and to compare
// whole records, header included.
constexpr int kRecordBytes(int samples) {
    return 128 + 2 * samples;
}

// A generated survey opened as the document would: the project's data block and a document
// whose processing settings slice at 0.25 m down to 1 m.
class LineFixture : public ::testing::Test {
protected:
    // The survey must exist on disk before its project can be loaded, so it is built in the
    // initializer list and the loading waits for the body. The check is an EXPECT because the
    // ASSERT macros return from the function, which a constructor does not allow.
    explicit LineFixture(SurveyGen::SurveyOptions options = SurveyFolder::smallOptions()) : survey(options) {
        EXPECT_EQ(files.LoadQsfXmlFile(projectPath().c_str()), 1);
        UseDepthSlices(*doc.GetProcessParams(), 1.0);
    }

    std::string projectPath() const { return survey.summary().projectPath; }
    // The data block is fetched on each call, so a line made after the project was loaded again
    // works on the new block. The line is not loaded yet; tests that expect a failure code start
    // here and call LoadLineInfo themselves.
    std::unique_ptr<Line> Make(int line, ELineType type) {
        return std::make_unique<Line>(&doc, nullptr, files.GetDataBlock(), 0, line, type);
    }
    // A load that fails is reported, but the line is still returned and the calling test runs on.
    std::unique_ptr<Line> Load(int line, ELineType type) {
        auto l = Make(line, type);
        EXPECT_EQ(l->LoadLineInfo(projectPath().c_str()), Line::eLoadOk);
        return l;
    }
    // The .DT1 files of a line, in project order.
    std::vector<fs::path> RawFiles(const Line& line) {
        // The project may list files of other kinds for a line; those are skipped, so the index in
        // the result can differ from the file's index in the project.
        std::vector<fs::path> out;
        KTQ::CQsfDataBlockInterface_V110* block = files.GetDataBlock();
        const KTQ::CQsfDataBlockInterface::SLineInfo info = line.GetLineInfo();
        // The two calls order their arguments differently: the count takes 0 before the line's
        // type, the file query takes it after the type.
        for (int f = 0; f < block->GetFileCount(info.line, 0, info.type, 1); ++f) {
            KTQ::CQsfDataBlockInterface::SFileInfo file;
            block->GetFileInfo(&file, f, info.line, info.type, 0, 1);
            if (KTQ::CQsfDataBlockInterface_V110::IsGPRData(file.type))
                out.push_back(survey.dir() / (std::string(file.name.GetString()) + ".DT1"));
        }
        return out;
    }
    // With the error code, a temp folder that does not exist yet gives an empty set instead of an
    // exception. Names are returned without their folder, ready to compare with a list of expected
    // names.
    std::set<std::string> TempFiles() const {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(survey.dir() / "temp", ec))
            out.insert(e.path().filename().string());
        return out;
    }

    // Members are destroyed in reverse order, so the document and the loaded project go before the
    // survey they came from.
    SurveyFolder survey;
    CQsfGprDataFiles files;
    CKVLDoc doc;
};

// Axis 0 runs over the traces and its stride is counted in bytes, so the result points at the
// start of a trace's record. The trace number is widened before the multiplication to keep large
// offsets out of int arithmetic.
const char* Record(const BrixDataPtr* data, int trace) {
    return data->view.base + static_cast<ptrdiff_t>(trace) * data->view.axis[0].stride;
}

// Small survey: X lines XLINE00, XLINE01 (positions reversed), XLINE02 (two recordings).
TEST_F(LineFixture, PlainLineTakesItsParametersAndTraceIndices) {
    auto line = Load(0, eXLine);
    const Line::SGPRParam& p = *line->GetGPRParam();
    EXPECT_EQ(p.samplesPerTrace, 128);
    EXPECT_DOUBLE_EQ(p.timeZeroSample, 20.0);
    EXPECT_DOUBLE_EQ(p.samplingInterval.value, 0.4);
    EXPECT_EQ(p.samplingInterval.unit, KTQ::eNanosecond);
    // The separation comes from the transmitter and receiver positions in the settings, so it is
    // compared with a tolerance where values taken over directly are compared as equal doubles.
    EXPECT_NEAR(p.antennaSeparation.value, 0.15, 1e-12);
    EXPECT_DOUBLE_EQ(p.frequency, 500.0);
    EXPECT_DOUBLE_EQ(p.unused.value, 0.0);
    EXPECT_EQ(line->GetTraceCount(), 41);
    EXPECT_FALSE(line->IsReversed());
    const auto& pos = line->GetPositions();
    ASSERT_GE(pos.GetSize(), 2);
    // Trace indices count from zero, so 41 traces end at index 40.
    EXPECT_DOUBLE_EQ(pos[0].traceIndex, 0.0);
    EXPECT_DOUBLE_EQ(pos[pos.GetUpperBound()].traceIndex, 40.0);
    EXPECT_EQ(line->GetTempBasePath(), (survey.dir() / "temp" / "small").string());
    EXPECT_TRUE(fs::is_directory(survey.dir() / "temp"));
}

// Values worked out by hand from dt 0.4 ns, time zero at sample 20, separation 0.15 m and
// 0.1 m/ns.
TEST_F(LineFixture, ConversionsCountFromTimeZero) {
    auto line = Load(0, eXLine);
    // Time zero is given as sample 20 counted from one, which is index 19. Index 29 is therefore
    // 10 intervals of 0.4 ns later, 4 ns.
    EXPECT_DOUBLE_EQ(line->SampleIdx2Time(19.0), 0.0);
    EXPECT_DOUBLE_EQ(line->SampleIdx2Time(29.0), 4.0);
    EXPECT_DOUBLE_EQ(line->Time2SampleIdx(4.0), 29.0);
    // Depth allows for the two antennas standing apart. The direct wave needs 0.15 / 0.2998 = 0.50
    // ns through air, so 4 ns after time zero is a flight time of 4.50 ns. Half the path is 0.1 *
    // 4.50 / 2 = 0.225 m, and sqrt(0.225^2 - 0.075^2) gives 0.212 m.
    EXPECT_NEAR(line->SampleIdx2Depth(29.0, 0.1), 0.21215038754424229, 1e-9);
    EXPECT_NEAR(line->Time2Depth(4.0, 0.0), 0.21215038754424229, 1e-9); // document's velocity
    // The way back: 2 * sqrt(0.5^2 + 0.075^2) / 0.1 is a flight time of 10.11 ns, less 0.50 ns
    // gives 9.61 ns after time zero, and 19 + 9.61 / 0.4 gives index 43.03.
    EXPECT_NEAR(line->Depth2SampleIdx(0.5, 0.1), 43.02882033844514, 1e-9);
    EXPECT_NEAR(line->Depth2Time(0.5, 0.1), 9.611528135378057, 1e-9);
    // This depth belongs to 43.6 ns after time zero, 109 intervals, while the time range checked
    // below ends after 108 intervals.
    EXPECT_NEAR(line->GetMaxDepth(0.1).value, 2.203741434317971, 1e-9);
    // The start values are the wrong way round on purpose of the check: outputs left untouched
    // would fail. GetTimeRange takes the end first and the start second.
    double start = 1.0;
    double end = 0.0;
    line->GetTimeRange(&end, &start);
    EXPECT_DOUBLE_EQ(start, -7.6);
    EXPECT_DOUBLE_EQ(end, (127 + 1 - 20) * 0.4);
    // Before the direct wave: a negative flight time, or exactly 0 with a separation.
    EXPECT_EQ(line->Time2Depth(-10.0, 0.1), -DBL_MAX);
    // A flight time of 0 gives a half path of 0, shorter than half the separation, so no depth
    // exists and -DBL_MAX stands for that.
    EXPECT_EQ(FlightTime2DepthChecked(0.0, 0.1, 0.15), -DBL_MAX);
    EXPECT_NEAR(FlightTime2ZeroTime(ZeroTime2FlightTime(3.0, 0.15), 0.15), 3.0, 1e-12);
}

// Slice ranges are laid out in depth and then converted to time, so converting a slice's end time
// back must return its end depth. Passing velocity 0 to Time2Depth selects the document's
// velocity.
TEST_F(LineFixture, SlicesFollowThicknessOverlapAndVelocity) {
    auto line = Load(0, eXLine);
    SProcessParams& p = *doc.GetProcessParams();
    CArray<Line::SSliceInfo> slices;
    ASSERT_EQ(line->GetAvailableSlices(&slices), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(slices[i].depthRange.x, 0.25 * i, 1e-12);
        EXPECT_NEAR(slices[i].depthRange.y, 0.25 * (i + 1), 1e-12);
        EXPECT_EQ(slices[i].timeRange.unit, KTQ::eNanosecond);
        EXPECT_NEAR(line->Time2Depth(slices[i].timeRange.y, 0.0), slices[i].depthRange.y, 1e-9);
    }
    // With 50 percent overlap the slices start every 0.125 m. The last one that still ends at 1 m
    // starts at 0.75 m, and 0.75 / 0.125 + 1 = 7 slices.
    p.SliceOverlap = 50.0;
    ASSERT_EQ(line->GetAvailableSlices(&slices), 7);
    EXPECT_NEAR(slices[6].depthRange.x, 0.75, 1e-12);
    // Each row spoils one setting: no thickness, a negative one, an overlap that leaves a step of
    // zero, and no velocity. As a document setting, velocity 0 means no slices, unlike the 0
    // passed to Time2Depth.
    const struct {
        double thickness, overlap, velocity;
    } none[] = {{0.0, 0.0, 0.1}, {-0.25, 0.0, 0.1}, {0.25, 100.0, 0.1}, {0.25, 0.0, 0.0}};
    for (const auto& c : none) {
        // All three settings are written for every row, so nothing is carried over from the row
        // before or from the 50 percent overlap above.
        p.SliceThickness.value = c.thickness;
        p.SliceOverlap = c.overlap;
        p.GPRVelocity.value = c.velocity;
        // A null array asks for the count alone.
        EXPECT_EQ(line->GetAvailableSlices(nullptr), 0)
            << c.thickness << " " << c.overlap << " " << c.velocity;
    }
}

TEST_F(LineFixture, SplitLineJoinsBothRecordings) {
    auto line = Load(2, eXLine);
    const std::vector<fs::path> raw = RawFiles(*line);
    ASSERT_EQ(raw.size(), 2u);
    // The trace counts are taken from the sizes of the files on disk, which makes them independent
    // of what the line itself reports.
    const int n1 = static_cast<int>(fs::file_size(raw[0]) / kRecordBytes(128));
    const int n2 = static_cast<int>(fs::file_size(raw[1]) / kRecordBytes(128));
    EXPECT_EQ(line->GetTraceCount(), n1 + n2);
    const auto& pos = line->GetPositions();
    // Indices run on through the joined line, so the second recording begins at index n1.
    // Comparing a double with an int is exact here because trace numbers are small whole numbers.
    bool secondStart = false;
    for (int i = 0; i < pos.GetSize(); ++i)
        secondStart |= pos[i].traceIndex == n1;
    EXPECT_TRUE(secondStart);

    int busy = 0;
    const BrixDataPtr* data = line->GetProcessedData(Line::eRaw, busy);
    ASSERT_NE(data, nullptr);
    // Reading the raw level is not counted as a busy step.
    EXPECT_EQ(busy, 0);
    const std::vector<char> second = readBytes(raw[1]);
    // Comparing the first and last record of the second file shows that it was appended at the
    // right place and in full, headers included.
    EXPECT_EQ(std::memcmp(Record(data, n1), second.data(), kRecordBytes(128)), 0);
    EXPECT_EQ(std::memcmp(Record(data, n1 + n2 - 1), second.data() + second.size() - kRecordBytes(128),
                          kRecordBytes(128)),
              0);
}

// A line recorded backwards is turned round in both its position points and its samples, so trace
// 0 in memory is the last record of the file. If only one of the two were mirrored, samples would
// be drawn at the wrong end of the line.
TEST_F(LineFixture, ReversedLineMirrorsPointsAndTraces) {
    auto line = Load(1, eXLine);
    ASSERT_TRUE(line->IsReversed());
    const auto& pos = line->GetPositions();
    EXPECT_DOUBLE_EQ(pos[0].traceIndex, 40.0);
    EXPECT_DOUBLE_EQ(pos[pos.GetUpperBound()].traceIndex, 0.0);
    // Recorded from 5 m back to 0 m with a step of 0.125 m.
    EXPECT_NEAR(pos[0].position.x, -0.125, 1e-12);
    // The ends lie 40 steps of 0.125 m apart, which is 5 m, and each is one step below the nominal
    // 0 m and 5 m.
    EXPECT_NEAR(pos[pos.GetUpperBound()].position.x, 4.875, 1e-12);
    EXPECT_EQ(line->GetMaxResolution().value, 0.0);
    int busy = 0;
    const BrixDataPtr* data = line->GetProcessedData(Line::eRaw, busy);
    ASSERT_NE(data, nullptr);
    const std::vector<char> raw = readBytes(RawFiles(*line).back());
    EXPECT_EQ(std::memcmp(Record(data, 0), raw.data() + raw.size() - kRecordBytes(128), kRecordBytes(128)),
              0);
    // The other end: trace 40 in memory is the first record of the file.
    EXPECT_EQ(std::memcmp(Record(data, 40), raw.data(), kRecordBytes(128)), 0);
}

// One byte too many is refused as well as one too few, and the slice level fails with the raw
// level it is built from. Once the size is right again the same line object delivers data, so a
// failed read is not remembered.
TEST_F(LineFixture, RawFileOfTheWrongSizeGivesNoData) {
    for (const int delta : {1, -1}) {
        auto line = Load(0, eXLine);
        const fs::path raw = RawFiles(*line).front();
        const auto size = fs::file_size(raw);
        // The size is unsigned, so adding -1 wraps round and still gives size - 1.
        fs::resize_file(raw, size + delta);
        int busy = 0;
        EXPECT_EQ(line->GetProcessedData(Line::eRaw, busy), nullptr) << delta;
        EXPECT_EQ(line->GetProcessedData(Line::eSlice, busy), nullptr) << delta;
        fs::resize_file(raw, size);
        EXPECT_NE(line->GetProcessedData(Line::eRaw, busy), nullptr) << delta;
    }
}

TEST_F(LineFixture, RequestsForceRemakingAndCountBusySteps) {
    auto line = Load(0, eXLine);
    int busy = 0;
    const BrixDataPtr* slice = line->GetProcessedData(Line::eSlice, busy);
    ASSERT_NE(slice, nullptr);
    // Levels 1 to 7, from dewow to slice, count one step each.
    EXPECT_EQ(busy, 7);
    // The slice level holds one value per reduced trace and slice.
    EXPECT_EQ(slice->view.axis[0].last + 1, 21); // (5 m + 0.125 m) / 0.25 m, rounded
    EXPECT_EQ(slice->view.axis[1].last + 1, 4);
    // Eight bytes per trace are four slices of two bytes.
    EXPECT_EQ(slice->view.axis[0].stride, 8);
    // The levels made on the way are dropped from memory once the slice level exists, so asking
    // for one of them later means making or reading it again.
    for (int l = 0; l < Line::eSlice; ++l)
        EXPECT_FALSE(line->IsInMemory(static_cast<Line::EProcessLevel>(l))) << l;
    busy = 0;
    // A level still in memory is returned through the same pointer and adds no busy step.
    EXPECT_EQ(line->GetProcessedData(Line::eSlice, busy), slice);
    EXPECT_EQ(busy, 0);
    // kForce is added to the level number and makes a level again even though it is in memory; all
    // seven steps are counted anew. The raw level cannot be forced and gives null, although a
    // plain request for it loads the file.
    EXPECT_NE(line->GetProcessedData(Line::eSlice + Line::kForce, busy), nullptr);
    EXPECT_EQ(busy, 7);
    EXPECT_EQ(line->GetProcessedData(Line::eRaw + Line::kForce, busy), nullptr);
    busy = 0;
    // The busy count is added to, not set, so it covers both requests below. The second request
    // costs three steps like the first: it is not answered from memory as the repeated slice
    // request was.
    doc.GetProcessParams()->AutoGainDue = true;
    ASSERT_NE(line->GetProcessedData(Line::eSecGain, busy), nullptr);
    ASSERT_NE(line->GetProcessedData(Line::eSecGain, busy), nullptr);
    EXPECT_EQ(busy, 3 + 3); // raw, dewow, background, gain; then gain alone again
}

// Invalidation goes up from the given level to everything built on it. Level 8, the gain, stays
// valid because it is built on the background level (2) and not on migration (3).
TEST_F(LineFixture, InvalidationKeepsTheLevelsBelow) {
    auto line = Load(0, eXLine);
    line->InvalidateData(Line::eMigr);
    // Nothing has been made at this point, so a valid level is one that has not been invalidated;
    // it need not have any data.
    for (const int l : {0, 1, 2, 8})
        EXPECT_TRUE(line->IsValid(static_cast<Line::EProcessLevel>(l))) << l;
    for (const int l : {3, 4, 5, 6, 7})
        EXPECT_FALSE(line->IsValid(static_cast<Line::EProcessLevel>(l))) << l;
    // Making a level again also makes it valid again.
    int busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eEnvelope, busy), nullptr);
    EXPECT_TRUE(line->IsValid(Line::eEnvelope));
}

TEST_F(LineFixture, LineWithoutPositionsFailsWithItsOwnCode) {
    // A Y line with its GPR file marked as something else has no position point.
    std::string text = readText(projectPath());
    // Search and replacement text are both five characters with their quotes, and the new text
    // does not match the search, so the loop moves on by itself.
    size_t at = 0;
    while ((at = text.find("\"GPR\"", at)) != std::string::npos)
        text.replace(at, 5, "\"XYZ\"");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the project is loaded again.
    std::ofstream(projectPath(), std::ios::trunc) << text;
    ASSERT_EQ(files.LoadQsfXmlFile(projectPath().c_str()), 1);
    EXPECT_EQ(Make(0, eYLine)->LoadLineInfo(projectPath().c_str()), Line::eNoPositions);
    EXPECT_EQ(Make(9, eYLine)->LoadLineInfo(projectPath().c_str()), Line::eNoLineInfo);
}

// With an application object the cache is on (temporary-file word 3) with the per-level keys of
// a settings file in the temporary folder.
class CachedLine : public LineFixture {
protected:
    // The settings file lies beside the temp folder, not inside it, so it does not show up in
    // TempFiles.
    CachedLine() { app.GetIniAccess()->Initialize((survey.dir() / "kvl.ini").c_str(), false); }
    // The busy indicator belongs to the application, so it is ended in the destructor's body,
    // while that member still exists.
    ~CachedLine() override { app.GetBusyIndicator()->End(-1); }
    CKVLApp app;
};

// The two requests together pass through every level, yet files appear for just three of them,
// each with a key file that carries the same name plus "Key".
TEST_F(CachedLine, DefaultKeysCacheMigrationSliceAndGain) {
    auto line = Load(0, eXLine);
    int busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eSlice, busy), nullptr);
    ASSERT_NE(line->GetProcessedData(Line::eSecGain, busy), nullptr);
    // The steps counted by the requests are still open on the application's busy indicator and are
    // handed back here.
    app.GetBusyIndicator()->End(busy);
    EXPECT_EQ(TempFiles(),
              (std::set<std::string>{"small-0-X-0[Migr].tmp", "small-0-X-0[Slice].tmp",
                                     "small-0-X-0[SecGain].tmp", "small-0-X-0[MigrKey].tmp",
                                     "small-0-X-0[SliceKey].tmp", "small-0-X-0[SecGainKey].tmp"}));
    // 21 reduced traces times 4 slices times 2 bytes is 168 bytes, so the file holds values
    // without a header of its own.
    EXPECT_EQ(fs::file_size(survey.dir() / "temp" / "small-0-X-0[Slice].tmp"), 21u * 4u * 2u);

    // A cached level is read back without processing; invalidation removes its file only.
    line->DeleteData(Line::eSlice);
    busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eSlice, busy), nullptr);
    EXPECT_EQ(busy, 0);
    line->InvalidateData(Line::eSlice);
    EXPECT_EQ(TempFiles().count("small-0-X-0[Slice].tmp"), 0u);
    EXPECT_EQ(TempFiles().count("small-0-X-0[SliceKey].tmp"), 0u);
    EXPECT_EQ(TempFiles().count("small-0-X-0[Migr].tmp"), 1u);
    EXPECT_TRUE(line->RemoveTempFiles());
    EXPECT_TRUE(TempFiles().empty());
}

// The loop also sets the key of level 0, but the raw level gets no temporary file. The gain level
// is missing from the expected names because it is not requested here.
TEST_F(CachedLine, EveryKeyOnCachesEveryLevelAboveRaw) {
    for (int l = 0; l < Line::kLevelCount; ++l)
        app.GetIniAccess()->WriteLogical("General", ("TempFiles" + std::to_string(l)).c_str(), true);
    auto line = Load(0, eXLine);
    int busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eSlice, busy), nullptr);
    app.GetBusyIndicator()->End(busy);
    std::set<std::string> expected = {"small-0-X-0[AVGTRACE].tmp"};
    for (const char* tag : {"Dewow", "BgrSub", "Migr", "Envelo", "AmpEq", "Reduc", "Slice"}) {
        expected.insert(std::string("small-0-X-0[") + tag + "].tmp");
        expected.insert(std::string("small-0-X-0[") + tag + "Key].tmp");
    }
    EXPECT_EQ(TempFiles(), expected);
}

// The cached file is compared with the raw file by time of change. The memory copy is dropped
// first, since otherwise the second request would be answered without looking at the file.
TEST_F(CachedLine, CachedLevelOlderThanARawFileIsMadeAgain) {
    auto line = Load(0, eXLine);
    int busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eMigr, busy), nullptr);
    line->DeleteData(Line::eMigr);
    const fs::path raw = RawFiles(*line).front();
    // Five seconds is well above the time resolution of common filesystems, so the raw file counts
    // as newer without any waiting.
    fs::last_write_time(raw, fs::last_write_time(survey.dir() / "temp" / "small-0-X-0[Migr].tmp") +
                                 std::chrono::seconds(5));
    busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eMigr, busy), nullptr);
    app.GetBusyIndicator()->End(busy);
    // Dewow, background and migration are run again; the count was reset before the second
    // request.
    EXPECT_EQ(busy, 3);
}

// The cache's folder fills up: as a small filesystem of its own (when mounting is permitted)
// or as a file size limit. Each stops the cache of the application's run.
class FullCache : public CachedLine, public ::testing::WithParamInterface<bool> {};

TEST_P(FullCache, ALevelFileThatCannotBeWrittenStopsTheCacheOnceAndLeavesNoPart) {
    const bool filesystem = GetParam();
    const fs::path temp = survey.dir() / "temp";
    // The folder must exist before a filesystem can be mounted on it.
    fs::create_directories(temp);
    // Ten pages: the first line's migrated and slice levels fit, its gain level does not.
    if (filesystem && ::mount("tmpfs", temp.c_str(), "tmpfs", 0, "size=40k") != 0)
        GTEST_SKIP() << "mounting a filesystem is not permitted here";
    std::optional<FileSizeLimit> limit;
    // A full level of 41 traces with 128 two-byte samples takes at least 10496 bytes, more than
    // this limit allows for one file.
    if (!filesystem)
        limit.emplace(8000);
    // The message box gets its answer from the script, so the run does not wait for a user.
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    int busy = 0;
    // Four lines with two levels each give many chances to write. Every request must still return
    // data, because a cache that cannot be written only costs time.
    for (ELineType type : {eXLine, eYLine})
        for (int i = 0; i < 2; ++i) {
            auto line = Load(i, type);
            EXPECT_NE(line->GetProcessedData(Line::eSlice, busy), nullptr);
            EXPECT_NE(line->GetProcessedData(Line::eSecGain, busy), nullptr);
        }
    app.GetBusyIndicator()->End(busy);
    limit.reset();
    // The names are read before unmounting, which would hide them. The first ASSERT comes after
    // unmounting, so a failed check cannot leave the filesystem mounted.
    const std::set<std::string> left = TempFiles();
    if (filesystem)
        ::umount2(temp.c_str(), MNT_DETACH);
    // One box for four lines shows that the cache is switched off after the first failure and not
    // tried again.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("cannot write its processed data to the temporary files in\n" +
                                         temp.string() + "/\n"),
              std::string::npos)
        << boxes.Shown()[0].text;
    // What stays is whole: each level file with its key, a migrated level of every trace; and
    // nothing was cached after the first failure.
    for (const std::string& name : left) {
        SCOPED_TRACE(name);
        // A key's name is turned into its level's name, "[MigrKey].tmp" into "[Migr].tmp". The
        // five characters cut off below are "].tmp", which gives the key's name back, so both
        // halves of each pair are looked up whichever one is found.
        const size_t key = name.find("Key]");
        const std::string level = key == std::string::npos ? name : name.substr(0, key) + "].tmp";
        EXPECT_TRUE(left.count(level));
        EXPECT_TRUE(left.count(level.substr(0, level.size() - 5) + "Key].tmp"));
        EXPECT_EQ(name.rfind("small-0-X-0[", 0), 0u);
    }
    // Under the file size limit the migrated level is itself too large, so it is expected on the
    // small filesystem alone.
    if (filesystem) {
        EXPECT_EQ(left.count("small-0-X-0[Migr].tmp"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, FullCache, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SmallFilesystem" : "FileSizeLimit"; });

// ---- failure codes of loading a line ----

// Sets an attribute in the text of one element; key is the attribute's name, or the element's
// opening and the name ("<Receiver x") where the name is not unique.
void SetAttribute(std::string& element, const std::string& key, const std::string& value) {
    // The first match in the text is changed, and a name that is the tail of another attribute's
    // name would match there too. A missing attribute throws, so a test cannot go on with a
    // project that was never changed.
    const std::size_t at = element.find(key + "=\"");
    if (at == std::string::npos)
        throw std::runtime_error("no attribute " + key);
    // Two characters are skipped after the name, the equals sign and the opening quote; the value
    // ends at the next quote.
    const std::size_t begin = at + key.size() + 2;
    element.replace(begin, element.find('"', begin) - begin, value);
}

// Sets an attribute of the n-th data file of a line.
void SetFileAttribute(std::string& project, const std::string& line, int file, const std::string& key,
                      const std::string& value) {
    // Files are counted from zero, starting at the line's own element. The search does not stop at
    // the end of the line, so the line must have at least file + 1 files.
    std::size_t at = project.find("<Line name=\"" + line + "\"");
    for (int n = 0; n <= file && at != std::string::npos; ++n)
        at = project.find("<File ", at + 1);
    if (at == std::string::npos)
        throw std::runtime_error("no file " + std::to_string(file) + " of " + line);
    // Working on a copy of this one element keeps the attribute search from running on into the
    // next file. The element's length is measured again in the unchanged project text when it is
    // put back.
    std::string element = project.substr(at, project.find('>', at) - at);
    SetAttribute(element, key, value);
    project.replace(at, project.find('>', at) - at, element);
}

using Changes = std::vector<std::pair<std::string, std::string>>;

// Gives the n-th file of a line its own settings block: the generated block S1 with changes.
std::function<void(std::string&)> OwnSettings(const Changes& changes, const std::string& line = "XLINE00",
                                              int file = 0) {
    // Everything is captured by value because the returned function runs after the arguments are
    // gone.
    return [=](std::string& project) {
        const std::size_t begin = project.find("<Settings id=\"S1\"");
        const std::size_t end = project.find("</Settings>", begin) + std::strlen("</Settings>");
        std::string block = project.substr(begin, end - begin);
        SetAttribute(block, "id", "Own");
        for (const auto& [key, value] : changes)
            SetAttribute(block, key, value);
        // The copy goes in after S1, and the file is looked up only then, so no earlier text
        // position is used after the insertion. Other files keep S1. The id is always "Own", so
        // one project can take one such block.
        project.insert(end, "\n" + block);
        SetFileAttribute(project, line, file, "settings", "Own");
    };
}

std::function<void(std::string&)> FileAttribute(const std::string& line, int file, const std::string& key,
                                                const std::string& value) {
    return [=](std::string& project) { SetFileAttribute(project, line, file, key, value); };
}

// Unknown elements are ignored: renamed, the line's position records are gone.
void NoPositions(std::string& project, const std::string& line) {
    EditLine(project, line, "<Position ", "<Unused ");
}

// Both edits work on the same text in turn, so the second sees what the first has changed.
std::function<void(std::string&)> Both(std::function<void(std::string&)> a,
                                       std::function<void(std::string&)> b) {
    return [=](std::string& project) {
        a(project);
        b(project);
    };
}

TEST_F(LineFixture, RawFilesAreCheckedBeforeAnythingIsAllocatedForThem) {
    // A hundred million traces at a step that fits the line's 2 m: 38 GB if it were believed.
    GeneratedProject huge(
        SurveyFolder::smallOptions(),
        Both(OwnSettings({{"traceStep", "2e-8"}}), FileAttribute("XLINE00", 0, "traces", "100000000")));
    // The line uses the fixture's document but the other project's data block. Loading succeeds
    // because 100000000 steps of 2e-8 m span just 2 m, so it is the size of the raw file that must
    // give the trace count away: 41 records of 384 bytes are 15744 bytes.
    Line line(&doc, nullptr, huge.files.GetDataBlock(), 0, 0, eXLine);
    ASSERT_EQ(line.LoadLineInfo(huge.survey.summary().projectPath.c_str()), Line::eLoadOk);
    int busy = 0;
    EXPECT_EQ(line.GetProcessedData(Line::eRaw, busy), nullptr);
    EXPECT_EQ(std::string(line.GetRawDataError()),
              (huge.survey.dir() / "XLINE00.DT1").string() +
                  ": 15744 bytes, fewer than the 100000000 traces of 384 bytes the project names");

    // Opening a pipe for reading would block until someone writes to it, so the kind of file has
    // to be checked before it is opened. The real file is kept aside and put back for the header
    // check below.
    auto pipeLine = Load(0, eXLine);
    const fs::path raw = RawFiles(*pipeLine).front();
    fs::rename(raw, raw.string() + ".kept");
    ASSERT_EQ(mkfifo(raw.c_str(), 0600), 0);
    EXPECT_EQ(pipeLine->GetProcessedData(Line::eRaw, busy), nullptr) << "a pipe is never waited on";
    EXPECT_EQ(std::string(pipeLine->GetRawDataError()), raw.string() + ": not a regular file");
    fs::remove(raw);
    fs::rename(raw.string() + ".kept", raw);

    // The third trace's header names another sample count.
    auto headerLine = Load(0, eXLine);
    {
        std::fstream file(raw, std::ios::in | std::ios::out | std::ios::binary);
        const float named = 127.0f;
        // Two records of 384 bytes are skipped, then 8 bytes of the third header, where the sample
        // count stands as a float. The message counts traces from one, so index 2 is reported as
        // trace 3. The inner block closes the file before the line reads it.
        file.seekp(2 * kRecordBytes(128) + 8);
        file.write(reinterpret_cast<const char*>(&named), sizeof named);
    }
    EXPECT_EQ(headerLine->GetProcessedData(Line::eRaw, busy), nullptr);
    EXPECT_EQ(std::string(headerLine->GetRawDataError()),
              raw.string() + ": trace 3 names 127 samples, the project 128");
}

// The extension must be looked for in the file name alone. A search over the whole path would find
// the dot in "site.2024" and cut the path there, putting the temp folder in the wrong place.
TEST_F(LineFixture, AProjectWithoutExtensionInAFolderWithADotKeepsItsFolder) {
    const fs::path folder = survey.dir() / "site.2024";
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(survey.dir())) {
        // The new folder lies inside the one being listed; the test for regular files leaves it
        // where it is.
        if (entry.is_regular_file())
            fs::rename(entry.path(), folder / entry.path().filename());
    }
    const std::string project = (folder / "survey").string();
    fs::rename(folder / fs::path(projectPath()).filename(), project);
    ASSERT_EQ(files.LoadQsfXmlFile(project.c_str()), 1);
    auto line = Make(0, eXLine);
    ASSERT_EQ(line->LoadLineInfo(project.c_str()), Line::eLoadOk);
    EXPECT_EQ(std::string(line->GetTempBasePath()), (folder / "temp" / "survey").string());
    EXPECT_TRUE(fs::is_directory(folder / "temp"));
    int busy = 0;
    EXPECT_NE(line->GetProcessedData(Line::eRaw, busy), nullptr);
}

// At 2e-6 MHz, which is 2 Hz, one period lasts 5e8 ns, or 1.25e9 samples of 0.4 ns. A window of
// that length must be held within the 128 samples of a trace.
TEST_F(LineFixture, AFrequencyNearZeroKeepsTheEnvelopeWindowInsideTheTrace) {
    GeneratedProject slow(SurveyFolder::smallOptions(), OwnSettings({{"frequencyMHz", "2e-6"}}));
    Line line(&doc, nullptr, slow.files.GetDataBlock(), 0, 0, eXLine);
    ASSERT_EQ(line.LoadLineInfo(slow.survey.summary().projectPath.c_str()), Line::eLoadOk);
    SProcessParams& p = *doc.GetProcessParams();
    p.Dewow = false;
    p.Envelope = true;
    int busy = 0;
    const BrixDataPtr* envelope = line.GetProcessedData(Line::eEnvelope, busy);
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->view.axis[0].last + 1, 41);
}

TEST_F(LineFixture, NoSlicesForThicknessesBelowASampleOrVelocitiesBelowZero) {
    auto line = Load(0, eXLine);
    SProcessParams& p = *doc.GetProcessParams();
    ASSERT_EQ(line->GetAvailableSlices(nullptr), 4);
    // A million slices would fit into 1 m at this thickness, far more than a trace has samples to
    // fill them.
    p.SliceThickness.value = 1e-6;
    EXPECT_EQ(line->GetAvailableSlices(nullptr), 0) << "more slices than the 128 samples of a trace";
    // The thickness is restored first, so the negative velocity alone is responsible for the next
    // result.
    p.SliceThickness.value = 0.25;
    p.GPRVelocity.value = -0.1;
    EXPECT_EQ(line->GetAvailableSlices(nullptr), 0);
    p.Migration = true;
    int busy = 0;
    // Migration needs a usable velocity as well and gives null instead of data.
    EXPECT_EQ(line->GetProcessedData(Line::eMigr, busy), nullptr);
}

// XLINE00 has one file, XLINE02 two; the checks of a file run in the order of the codes, every
// file's checks before the line's positions are looked at.
TEST(LoadLineInfoCodes, FirstFailingCheckGivesTheCode) {
    // With both antennas at x = 0 the separation is 0.
    const Changes noSeparation = {{"<Transmitter x", "0"}, {"<Receiver x", "0"}};
    const auto noPositions = [](std::string& p) { NoPositions(p, "XLINE00"); };
    const auto noPositionsSplit = [](std::string& p) { NoPositions(p, "XLINE02"); };
    // Each case edits a fresh project and names the line to load and the code expected. Cases with
    // two faults fix the order of the checks. A file's own values are checked before it is
    // compared with the first file, so frequency 0 wins over a differing time zero. The comparison
    // includes units: 12.5 cm is a mismatch with 0.125 m. With the usual step, 100000000 traces
    // would span 12500 km, hence the positions code.
    const struct {
        const char* what;
        std::function<void(std::string&)> edit;
        int line;
        int code;
    } cases[] = {
        {"line beyond the grid", {}, 7, Line::eNoLineInfo},
        {"antennas at one place", OwnSettings(noSeparation), 0, Line::eBadSeparation},
        {"no samples", FileAttribute("XLINE00", 0, "samples", "0"), 0, Line::eBadSampleCount},
        {"no frequency", OwnSettings({{"frequencyMHz", "0"}}), 0, Line::eBadFrequency},
        {"no sampling interval", OwnSettings({{"samplingIntervalNs", "0"}}), 0, Line::eBadInterval},
        {"time zero before the first sample", OwnSettings({{"timeZeroSample", "-0.5"}}), 0,
         Line::eBadTimeZero},
        {"second file: other time zero", FileAttribute("XLINE02", 1, "settings", "S2"), 2,
         Line::eParamMismatch},
        {"second file: other sample count", FileAttribute("XLINE02", 1, "samples", "64"), 2,
         Line::eParamMismatch},
        {"second file: same step in another unit",
         OwnSettings({{"traceStep", "12.5"}, {"traceStepUnit", "cm"}}, "XLINE02", 1), 2,
         Line::eParamMismatch},
        {"no position records", noPositions, 0, Line::eNoPositions},
        // Two checks failing: the earlier one wins.
        {"no separation, no samples",
         Both(OwnSettings(noSeparation), FileAttribute("XLINE00", 0, "samples", "0")), 0,
         Line::eBadSeparation},
        {"no samples, no frequency",
         Both(OwnSettings({{"frequencyMHz", "0"}}), FileAttribute("XLINE00", 0, "samples", "0")), 0,
         Line::eBadSampleCount},
        {"no frequency, no interval", OwnSettings({{"frequencyMHz", "0"}, {"samplingIntervalNs", "0"}}), 0,
         Line::eBadFrequency},
        {"no interval, negative time zero",
         OwnSettings({{"samplingIntervalNs", "0"}, {"timeZeroSample", "-1"}}), 0, Line::eBadInterval},
        {"second file: no frequency and other time zero",
         OwnSettings({{"frequencyMHz", "0"}, {"timeZeroSample", "26"}}, "XLINE02", 1), 2,
         Line::eBadFrequency},
        {"second file differs, no position records",
         Both(FileAttribute("XLINE02", 1, "settings", "S2"), noPositionsSplit), 2, Line::eParamMismatch},
        {"no separation, no position records", Both(OwnSettings(noSeparation), noPositions), 0,
         Line::eBadSeparation},
        {"no trace step", OwnSettings({{"traceStep", "0"}}), 0, Line::eBadTraceStep},
        {"a negative trace step", OwnSettings({{"traceStep", "-0.125"}}), 0, Line::eBadTraceStep},
        {"a trace step of 1e300 m", OwnSettings({{"traceStep", "1e300"}}), 0, Line::eBadPositions},
        {"a position a thousand kilometres away",
         [](std::string& p) { EditLine(p, "XLINE00", "<Position x=\"0\"", "<Position x=\"-1e6\""); }, 0,
         Line::eBadPositions},
        {"a trace count the positions cannot hold", FileAttribute("XLINE00", 0, "traces", "100000000"), 0,
         Line::eBadPositions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GeneratedProject project(SurveyFolder::smallOptions(), c.edit);
        CKVLDoc doc;
        Line line(&doc, nullptr, project.files.GetDataBlock(), 0, c.line, eXLine);
        EXPECT_EQ(line.LoadLineInfo(project.survey.summary().projectPath.c_str()), c.code);
        // The newer checks name the line and the value.
        if (c.code >= Line::eBadTraceStep) {
            // The condition compares codes by number, so a new code that also fills GetProblem has
            // to come after eBadTraceStep in the enum to be covered here.
            EXPECT_NE(std::string(line.GetProblem()).find("line XLINE00: "), std::string::npos)
                << line.GetProblem();
        }
    }
}

// ---- the temporary files of each temporary-file word ----

class TempFileWord : public LineFixture,
                     public ::testing::WithParamInterface<std::pair<int, std::set<std::string>>> {
protected:
    // The reference below is bound to this member, so it has to stay declared after it.
    StartedApp started{GetParam().first};
    CKVLApp& app = started.app();
};

TEST_P(TempFileWord, LeavesTheFilesOfItsLevels) {
    // Checked first, since without a started application the word read in the next line would say
    // nothing about the cache.
    ASSERT_TRUE(started.started());
    ASSERT_EQ(app.GetTempFilesFlags(), GetParam().first);
    auto line = Load(0, eXLine);
    int busy = 0;
    ASSERT_NE(line->GetProcessedData(Line::eSlice, busy), nullptr);
    ASSERT_NE(line->GetProcessedData(Line::eSecGain, busy), nullptr);
    app.GetBusyIndicator()->End(busy);
    std::set<std::string> expected;
    for (const std::string& tag : GetParam().second) {
        expected.insert("small-0-X-0[" + tag + "].tmp");
        // Each level's file has its key beside it; the average trace travels with the dewow level.
        if (tag != "AVGTRACE")
            expected.insert("small-0-X-0[" + tag + "Key].tmp");
    }
    EXPECT_EQ(TempFiles(), expected);
}

const std::set<std::string> kEveryLevel = {"Dewow", "AVGTRACE", "BgrSub", "Migr",   "Envelo",
                                           "AmpEq", "Reduc",    "Slice",  "SecGain"};
// Word 2 leaves no file, just as 0 does, while 3 gives the default three levels and 7 gives all of
// them. The raw level is in none of the sets.
INSTANTIATE_TEST_SUITE_P(
    Words, TempFileWord,
    ::testing::Values(std::make_pair(0, std::set<std::string>{}), std::make_pair(2, std::set<std::string>{}),
                      std::make_pair(3, std::set<std::string>{"Migr", "Slice", "SecGain"}),
                      std::make_pair(7, kEveryLevel)),
    [](const auto& info) { return "Word" + std::to_string(info.param.first); });

// ---- the real field lines ----

TEST(FieldLines, LoadAsRawLevels) {
    const FieldProject project;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(project.projectPath().c_str()), 1);
    CKVLDoc doc;
    // Counts the lines met so far for each grid and direction. A new entry starts at 0, so the
    // first X line and the first Y line of a grid both get index 0.
    std::map<std::pair<std::string, char>, int> indices;
    int grid = -1;
    std::string gridName;
    for (const FieldProject::Line& l : FieldProject::Lines()) {
        SCOPED_TRACE(l.name);
        // The grid number goes up whenever the name changes, so the list must keep the lines of a
        // grid together and follow the project's order.
        if (l.grid != gridName) {
            gridName = l.grid;
            ++grid;
        }
        const ELineType type = l.type == 'X' ? eXLine : eYLine;
        Line line(&doc, nullptr, files.GetDataBlock(), grid, indices[{l.grid, l.type}]++, type);
        ASSERT_EQ(line.LoadLineInfo(project.projectPath().c_str()), Line::eLoadOk);
        const Line::SGPRParam& p = *line.GetGPRParam();
        EXPECT_EQ(p.samplesPerTrace, l.samples);
        EXPECT_DOUBLE_EQ(p.timeZeroSample, l.timeZero);
        EXPECT_DOUBLE_EQ(p.samplingInterval.value, l.intervalNs);
        EXPECT_DOUBLE_EQ(p.antennaSeparation.value, FieldProject::kSeparation);
        EXPECT_EQ(line.GetTraceCount(), l.traces);
        EXPECT_EQ(line.IsReversed(), l.backwards);

        int busy = 0;
        const BrixDataPtr* data = line.GetProcessedData(Line::eRaw, busy);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(busy, 0);
        const std::vector<char> raw = readBytes(project.RawFile(l));
        const int record = kRecordBytes(l.samples);
        // The size is checked before the comparison so that no record is read beyond the end of
        // the buffer. Widening before the multiplication keeps long recordings from overflowing
        // int.
        ASSERT_EQ(raw.size(), std::size_t(l.traces) * record);
        for (int t = 0; t < l.traces; ++t) {
            // For a line recorded backwards the records are taken from the end: with 100 traces,
            // trace 0 in memory is record 99 of the file.
            const int from = l.backwards ? l.traces - 1 - t : t;
            ASSERT_EQ(std::memcmp(Record(data, t), raw.data() + std::size_t(from) * record, record), 0) << t;
        }
    }
}

} // namespace
