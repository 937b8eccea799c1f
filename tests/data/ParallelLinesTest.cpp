#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "StartedApp.h"
#include "SurveyFolder.h"
#include "common/DepthSlices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

// Every step on, background and gains estimated over the grid.
void AllOn(SProcessParams& p) {
    UseDepthSlices(p, 3.0);
    p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
    p.AmplitudeEqualization = p.Gain = true;
}

// Nothing estimated over the grid: local background and the user's gains.
void LineByLine(SProcessParams& p) {
    AllOn(p);
    p.BackgroundSubtractionLocal = true;
    p.BgrSubLocalValue = KTQ::SMeasure(1.0, KTQ::eMeter);
    p.User_Gain = p.AmplitudeEqualizationUser = true;
    p.ActiveGain = SGainParams{2.0, 3.0, 400.0, true};
    p.AmplitudeAttenuation = 1.5;
    p.AmpEqStartGain = 2.0;
    p.AmpEqMaxGain = 300.0;
}

SurveyGen::SurveyOptions EightLines() {
    SurveyGen::SurveyOptions o = SurveyFolder::smallOptions();
    o.xLines = 5;
    o.yLines = 3;
    return o;
}

// Everything a run leaves that anyone can see: each line's levels, the estimates, the busy
// steps begun and the temporary files with their bytes.
struct RunResult {
    std::map<std::string, std::vector<char>> levels;
    std::map<std::string, std::vector<char>> files;
    double gains[6] = {};
    int busySteps = 0;
    bool sliceOk = false;
    bool gainOk = false;
};

std::vector<char> Bytes(const BrixDataPtr* data) {
    if (!data || !data->block)
        return {};
    return {data->block->buffer, data->block->buffer + data->block->bytes};
}

// A survey of its own (the temporary files of two runs must not meet) processed with the given
// number of worker threads: the slice level of every line, then the gain level of every line.
RunResult Process(int threads, const std::function<void(SProcessParams&)>& setup = AllOn,
                  const std::function<void(SurveyFolder&)>& spoil = {}) {
    SurveyFolder folder(EightLines());
    if (spoil)
        spoil(folder);
    CQsfGprDataFiles files;
    EXPECT_EQ(files.LoadQsfXmlFile(folder.summary().projectPath.c_str()), 1);
    CKVLDoc doc;
    setup(*doc.GetProcessParams());
    RunResult result;
    {
        CProcessedLineMng manager(&doc, &files, 0);
        manager.SetThreadCount(threads);
        CString error;
        EXPECT_TRUE(manager.LoadDataSet(folder.summary().projectPath.c_str(), error)) << error.GetString();
        const std::vector<Line*> lines = manager.AllLines();
        result.sliceOk = manager.MakeLevel(Line::eSlice, lines, result.busySteps);
        result.gainOk = manager.MakeLevel(Line::eSecGain, lines, result.busySteps);
        for (size_t i = 0; i < lines.size(); ++i) {
            for (const Line::EProcessLevel l : {Line::eSlice, Line::eSecGain}) {
                if (lines[i]->IsValid(l) && lines[i]->IsInMemory(l))
                    result.levels[std::to_string(i) + " " + Line::LevelTag(l)] =
                        Bytes(lines[i]->GetProcessedData(l, result.busySteps));
            }
        }
        const fs::path temp = folder.dir() / "temp";
        for (const auto& entry : fs::directory_iterator(temp))
            result.files[entry.path().filename().string()] = readBytes(entry.path());
    }
    const SProcessParams& p = *doc.GetProcessParams();
    const double gains[] = {p.AutoGain.Media_Attenuation, p.AutoGain.Start_Gain, p.AutoGain.Maximum_Gain,
                            p.AmplitudeAttenuation,       p.AmpEqStartGain,      p.AmpEqMaxGain};
    std::memcpy(result.gains, gains, sizeof gains);
    return result;
}

void ExpectSameRun(const RunResult& one, const RunResult& many) {
    EXPECT_EQ(one.sliceOk, many.sliceOk);
    EXPECT_EQ(one.gainOk, many.gainOk);
    EXPECT_EQ(one.busySteps, many.busySteps);
    EXPECT_EQ(std::memcmp(one.gains, many.gains, sizeof one.gains), 0);
    ASSERT_EQ(one.levels.size(), many.levels.size());
    for (const auto& [name, bytes] : one.levels) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(many.levels.count(name));
        EXPECT_TRUE(bytes == many.levels.at(name));
    }
    ASSERT_EQ(one.files.size(), many.files.size());
    for (const auto& [name, bytes] : one.files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(many.files.count(name));
        // A level's key names its survey's own recordings (path, time of change): only there.
        if (name.find("Key]") != std::string::npos)
            continue;
        EXPECT_TRUE(bytes == many.files.at(name));
    }
}

// Lines made side by side give what one thread gives, byte for byte, with the same busy steps
// and the same temporary files, whichever levels the temporary-file word caches.
TEST(ParallelLines, SameAsOneThreadForEveryTemporaryFileWord) {
    for (const int word : {0, 3, 7}) {
        SCOPED_TRACE(word);
        const StartedApp app(word);
        ASSERT_TRUE(app.started());
        const RunResult one = Process(1);
        const RunResult many = Process(4);
        EXPECT_TRUE(one.sliceOk);
        EXPECT_TRUE(one.gainOk);
        EXPECT_EQ(one.levels.size(), 16u);
        ExpectSameRun(one, many);
    }
}

// A line whose raw file is cut short stops the run where one thread stops it: the lines before
// it made, and those made side by side beyond it made alike.
TEST(ParallelLines, ABrokenLineStopsTheRunAsOnOneThread) {
    const StartedApp app(7);
    ASSERT_TRUE(app.started());
    const auto cut = [](SurveyFolder& folder) {
        const fs::path raw = folder.path("XLINE03.DT1");
        fs::resize_file(raw, fs::file_size(raw) - 1);
    };
    const RunResult one = Process(1, LineByLine, cut);
    const RunResult many = Process(4, LineByLine, cut);
    EXPECT_FALSE(one.sliceOk);
    EXPECT_FALSE(many.sliceOk);
    for (const char* made : {"0 Slice", "1 Slice", "2 Slice"}) {
        SCOPED_TRACE(made);
        ASSERT_TRUE(one.levels.count(made));
        ASSERT_TRUE(many.levels.count(made));
        EXPECT_TRUE(one.levels.at(made) == many.levels.at(made));
    }
    EXPECT_FALSE(many.levels.count("3 Slice"));
    for (const auto& [name, bytes] : one.files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(many.files.count(name));
        // A level's key names its survey's own recordings (path, time of change): only there.
        if (name.find("Key]") != std::string::npos)
            continue;
        EXPECT_TRUE(bytes == many.files.at(name));
    }
}

// A level made once is not made again when the estimates over the grid need it: with every
// level cached, each line makes each of its levels once.
TEST(ParallelLines, EveryCachedLevelIsMadeOnce) {
    const StartedApp app(7);
    ASSERT_TRUE(app.started());
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const RunResult run = Process(threads);
        // Eight lines, levels 1 to 8 each.
        EXPECT_EQ(run.busySteps, 8 * 8);
    }
}

} // namespace
