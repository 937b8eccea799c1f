/*
 * Runs generated survey files through the real import and compares every trace with the position
 * the generator planned for it. The generator writes the files to a temporary folder, and a layout
 * and geo reference built from the same options supply the expected values. For each line the GPS
 * files of its recordings are imported first, then the line's position file, all into one
 * CGPSInfo. The comparison follows once both kinds are in.
 */
#include "common/TempFolder.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSFileRead.h"
#include "karvel/GPSINFO/CGPSInfo.h"
#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyGenerator.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <gtest/gtest.h>

namespace {

// A turned survey with a reversed line and a line split over two recordings: every recording's
// GPS file (numbering its own traces from 1, placed at the recording's first trace of the line)
// and every line's position file give each trace its generated position.
TEST(GeneratedSurveyImport, EveryTraceGetsItsGeneratedPositionAndElevation) {
    TempFolder folder;
    SurveyGen::SurveyOptions options;
    options.outputDir = folder.dir().string();
    options.date = "2024-05-17T10:00:00";
    options.xLines = 3;
    options.yLines = 2;
    options.traces = 41;
    options.step = 0.125;
    options.samples = 64;
    options.gps = true;
    options.positions = true;
    // A turned survey makes easting and northing each depend on both x and y, so swapped axes or a
    // wrong sign cannot go unnoticed.
    options.rotationDegrees = 30.0;
    SurveyGen::SurveyGenerator::write(options);

    // The layout must be built from the very options passed to the writer, or the expected
    // positions would belong to another survey.
    const SurveyGen::SurveyLayout layout(options);
    const SurveyGen::GeoReference geo(options.originLat, options.originLon, options.rotationDegrees);
    SGPSConfiguration c;
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    for (const SurveyGen::LinePlan& line : layout.lines()) {
        SCOPED_TRACE(line.name);
        const std::string base = (folder.dir() / line.name).string();
        for (const SurveyGen::FilePlan& file : line.files) {
            KTQ::CStr error;
            const std::string gps = (folder.dir() / (file.name + ".GPS")).string();
            // The recording's first trace counts from 0 in the plan but from 1 in the import,
            // hence the + 1.
            const CGPSFileRead read = CGPSFileRead::Read(gps.c_str(), options.traces,
                                                         info.GetConversionModel(), file.firstTrace + 1);
            // The import returns how many traces it placed. For a split line that is the
            // recording's own share, not the line's 41.
            EXPECT_EQ(CGPSDataSample().ImportGPSRead(&info, read, gps.c_str(), 0, line.number, options.traces,
                                                     error),
                      file.traceCount);
            EXPECT_STREQ(error, "");
        }
        // This import reports success as 0, unlike the GPS import, which returns a count.
        EXPECT_EQ(CGPSDataSample().ImportPositionFile(&info, (base + ".CTP").c_str(), 0, line.number,
                                                      options.traces),
                  0);
        for (int k = 0; k < options.traces; ++k) {
            double x = 0.0, y = 0.0, easting = 0.0, northing = 0.0;
            line.position(k, options.step, x, y);
            geo.toUtm(x, y, easting, northing);
            // The plan's k starts at 0 and trace numbers at 1. The imported positions are read
            // from slot 1.
            const CGPSInfo::STracePosition& p = info.FindTracePosition(0, line.number, k + 1)->positions[1];
            EXPECT_EQ(p.zone, geo.zone());
            EXPECT_NEAR(p.x, easting, 0.001) << k;
            EXPECT_NEAR(p.y, northing, 0.001) << k;
            // The ground elevation is expected in both z and value, within 0.6 mm; the plane
            // coordinates may differ by 1 mm.
            EXPECT_NEAR(p.z, layout.groundElevation(x, y), 0.0006) << k;
            EXPECT_NEAR(p.value, layout.groundElevation(x, y), 0.0006) << k;
        }
    }
}

} // namespace
