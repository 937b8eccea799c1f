/*
 * Generates a small survey with GPS and position files on disk, loads its project, and walks the
 * planned lines in step with the data block. The plan is worked out a second time from the
 * survey's options, so three sources meet here: the plan, the block and the files. For a line the
 * checks go from its entry to its files, then to a file's settings, positions and fiducials.
 */
#include "LoadedProject.h"
#include "SurveyFolder.h"

#include "tools/survey-gen/SurveyLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using KTQ::CQsfDataBlockInterface;

// Each line of a generated survey, its recordings and their GPS and position files, read back
// through the data block and compared with the generator's own plan and the files on disk.
TEST(GeneratedSurvey, EveryLineAndFileMatchesThePlanAndTheDisk) {
    auto options = SurveyFolder::smallOptions();
    options.gps = true;
    options.positions = true;
    const SurveyFolder survey(options);
    const LoadedProject project(survey.summary().projectPath);
    ASSERT_TRUE(project.block) << project.error.GetString();
    auto& block = *project.block;
    const SurveyGen::SurveyLayout layout(survey.options());

    ASSERT_EQ(block.GetGridCount(), 1);
    // A type of -1 counts lines of both types, while 2 and 3 pick those along x and along y.
    ASSERT_EQ(block.GetLineCount(0, -1), static_cast<int>(layout.lines().size()));
    EXPECT_EQ(block.GetLineCount(0, 2), options.xLines);
    EXPECT_EQ(block.GetLineCount(0, 3), options.yLines);
    EXPECT_EQ(block.GetLineCount(-1, -1), block.GetLineCount(0, -1));

    // Indexed by type, of which 2 and 3 are used. The block numbers lines within their type, so if
    // two x lines are followed by a y line, the lookups are 0 and 1 of type 2, then 0 of type 3.
    int inType[4] = {0, 0, 0, 0};
    for (const SurveyGen::LinePlan& plan : layout.lines()) {
        SCOPED_TRACE(plan.name);
        const int type = plan.alongX ? 2 : 3;
        const int line = inType[type]++;
        CQsfDataBlockInterface::SLineInfo info;
        ASSERT_TRUE(block.FindLineInfo(&info, line, 0, type, 0));
        EXPECT_STREQ(info.name, plan.name.c_str());
        EXPECT_EQ(info.line, plan.number);
        EXPECT_EQ(info.grid, 0);

        // The recordings, then the GPS entry for the whole line (named after its first recording,
        // whose GPS file is there) and its position file (named after the line).
        const int gpr = static_cast<int>(plan.files.size());
        ASSERT_EQ(block.GetFileCount(line, 0, type, 1), gpr + 2);
        int traces = 0;
        for (int f = 0; f < gpr + 2; ++f) {
            const SurveyGen::FilePlan whole{f == gpr ? plan.files.front().name : plan.name, 0,
                                            options.traces};
            const SurveyGen::FilePlan& recording = f < gpr ? plan.files[f] : whole;
            const char* kind = f < gpr ? "GPR" : f == gpr ? "GPS" : "CTP";
            CQsfDataBlockInterface::SFileInfo file;
            ASSERT_TRUE(block.GetFileInfo(&file, f, line, type, 0, 1));
            EXPECT_STREQ(file.name, recording.name.c_str());
            EXPECT_STREQ(file.type, kind);
            EXPECT_EQ(block.IsGPRData(file.type), f < gpr);
            EXPECT_EQ(file.traces, recording.traceCount);
            EXPECT_EQ(file.samples, options.samples);
            EXPECT_EQ(file.settings->timeZeroSample,
                      plan.otherTimeZero ? options.otherTimeZero : options.timeZero);
            EXPECT_DOUBLE_EQ(
                file.settings->AntennaSeparation(file.settings->transmitter, file.settings->receiver),
                options.separation);

            // A recording has the type GPR but lies on disk as DT1; the other two types are their
            // own extensions.
            const std::string extension = f < gpr ? "DT1" : kind;
            const auto path = survey.path(std::string(file.name.GetString()) + "." + extension);
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            if (f >= gpr)
                continue;
            traces += file.traces;
            // A trace takes 128 bytes plus two for each sample, so 10 traces of 100 samples make
            // 3280 bytes.
            EXPECT_EQ(std::filesystem::file_size(path),
                      static_cast<std::uintmax_t>(file.traces) * (128u + 2u * file.samples));

            // The reversed line's first record lies at the larger coordinate.
            ASSERT_EQ(file.positionCount, 2);
            const double first = plan.alongX ? file.positions[0].x : file.positions[0].y;
            const double last = plan.alongX ? file.positions[1].x : file.positions[1].y;
            EXPECT_EQ(first > last, plan.reversed);
            EXPECT_EQ(file.positions[1].fraction, 1.0);

            int fiducials = 0;
            KTQ::CQsfDataBlock_V110::CDataFile::SFidComment comment;
            // Fiducials are asked for by index until one is refused, so the final index is their
            // number.
            while (block.GetFidComment(&comment, 0, line, f, fiducials, type, 0))
                ++fiducials;
            EXPECT_EQ(fiducials, options.fiducials);
        }
        // Summed over the recordings only; the GPS and CTP entries skip the sum, as they cover the
        // whole line again.
        EXPECT_EQ(traces, options.traces);
    }
}

} // namespace
