/*
 * Writes a synthetic survey to a temporary folder, opens it as a project, renders its slices and
 * checks that the pipe and the plate show up where the options put them. The expected positions
 * are read from the same options that drive the generator, so they follow its defaults. Each step
 * uses the result of the one before, and an ASSERT ends the test as soon as one fails.
 */
#include "SliceFixture.h"

#include "common/PnmReader.h"
#include "tools/survey-gen/SurveyGenerator.h"
#include "tools/survey-render/SliceRender.h"

#include <algorithm>

namespace {

// The slice with the largest value among those that reach into [from, to] metres deep.
const SliceFigures* BrightestBetween(const std::vector<SliceFigures>& figures, double from, double to) {
    // Stays null when no slice overlaps the range, which callers must check. On equal maxima the
    // strict comparison keeps the earlier slice. The result points into the caller's vector, so it
    // lasts only while that vector is left unchanged.
    const SliceFigures* best = nullptr;
    for (const SliceFigures& f : figures)
        if (f.depthTo > from && f.depthFrom < to && (!best || f.maxValue > best->maxValue))
            best = &f;
    return best;
}

TEST_F(SliceFixture, GeneratedSurveyShowsThePipeAndThePlateBrightest) {
    SurveyGen::SurveyOptions options;
    options.outputDir = (program.dir() / "survey").string();
    options.date = "2024-05-17T10:00:00";
    const SurveyGen::PipeOptions pipe = *options.pipe;
    const SurveyGen::PlateOptions plate = *options.plate;
    const std::string project = SurveyGen::SurveyGenerator::write(options).projectPath;

    SurveyProject survey;
    std::string error;
    ASSERT_TRUE(survey.Open(project, SurveySettings{}, error)) << error;
    std::vector<SliceFigures> figures;
    ASSERT_TRUE(SliceRender::RenderAll(survey, (program.dir() / "slices").string(), figures, error)) << error;

    const SliceFigures* atPipe = BrightestBetween(figures, pipe.depth, pipe.depth + 0.2);
    ASSERT_NE(atPipe, nullptr);
    EXPECT_GT(atPipe->maxValue, 0);
    EXPECT_NEAR(atPipe->brightestX, pipe.x, 0.3) << "slice " << atPipe->slice;

    const SliceFigures* atPlate = BrightestBetween(figures, plate.depth, plate.depth + 0.2);
    ASSERT_NE(atPlate, nullptr);
    EXPECT_GT(atPlate->maxValue, 0);
    EXPECT_GE(atPlate->brightestX, plate.x0 - 0.3) << "slice " << atPlate->slice;
    EXPECT_LE(atPlate->brightestX, plate.x1 + 0.3) << "slice " << atPlate->slice;
    EXPECT_GE(atPlate->brightestY, plate.y0 - 0.3) << "slice " << atPlate->slice;
    EXPECT_LE(atPlate->brightestY, plate.y1 + 0.3) << "slice " << atPlate->slice;

    // The plan map as another reader sees it: one pixel per cell.
    const DecodedImage image = DecodeWith("pngtopam", atPlate->png);
    EXPECT_EQ(image.width, atPlate->raster.nx);
    EXPECT_EQ(image.height, atPlate->raster.ny);
}

} // namespace
