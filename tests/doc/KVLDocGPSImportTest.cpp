// Importing the lines' GPS and position files while a project opens.

#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every line record of the GPS information by its file name: its trace count.
std::map<std::string, int> TraceCounts(CKVLDoc& doc) {
    std::map<std::string, int> counts;
    for (const CGPSInfo::SGridRecord& grid : doc.m_GPSInfo.GetGrids())
        for (const CGPSInfo::SLineRecord& line : grid.lines) {
            EXPECT_EQ(line.traces.size(), std::size_t(line.traceCount)) << line.fileName;
            counts[line.fileName] = line.traceCount;
        }
    return counts;
}

TEST(KVLDocGPSImport, RecordsAreSizedByWhatTheRawDataHoldsNeverByTheProjectsCount) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    options.positions = true;
    options.splitLine.clear();
    SurveyFolder survey(options);
    const fs::path project = survey.summary().projectPath;
    // Every record of XLINE01 claims 100 million traces; its raw file holds 41.
    std::string text = readText(project);
    const std::size_t from = text.find("<Line name=\"XLINE01\"");
    const std::size_t to = text.find("</Line>", from);
    ASSERT_NE(from, std::string::npos);
    for (std::size_t at = text.find("traces=\"41\"", from); at < to; at = text.find("traces=\"41\"", at))
        text.replace(at, 11, "traces=\"100000000\"");
    std::ofstream(project, std::ios::binary | std::ios::trunc) << text;

    CKVLDoc doc;
    doc.m_projectPath = project.c_str();
    ASSERT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(project.c_str()), 1);
    doc.ImportLineGPSData();

    const std::map<std::string, int> counts = TraceCounts(doc);
    ASSERT_EQ(counts.size(), std::size_t(options.xLines + options.yLines));
    for (const auto& [name, traces] : counts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(traces, name == "XLINE01" ? 0 : options.traces);
    }
    // The other lines' files were imported.
    EXPECT_TRUE(doc.m_GPSInfo.HasGPSData());
    EXPECT_TRUE(doc.m_GPSInfo.HasPositionData());
}

// A line recorded in two files has a GPS file per recording, each numbering its traces from 1:
// the second file's fixes land on the line's traces after the first file's, and neither file's
// held fix covers the other's traces.
TEST(KVLDocGPSImport, EachRecordingOfASplitLinePlacesItsOwnTraces) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    SurveyFolder survey(options);
    ASSERT_TRUE(fs::exists(survey.path(options.splitLine + "_B.GPS")));
    CKVLDoc doc;
    doc.m_projectPath = survey.summary().projectPath.c_str();
    ASSERT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(doc.m_projectPath), 1);
    doc.ImportLineGPSData();

    const SurveyGen::SurveyLayout layout(options);
    const SurveyGen::GeoReference geo(options.originLat, options.originLon, options.rotationDegrees);
    for (const SurveyGen::LinePlan& line : layout.lines()) {
        if (line.name != options.splitLine)
            continue;
        for (int k = 0; k < options.traces; ++k) {
            double x = 0.0, y = 0.0, easting = 0.0, northing = 0.0;
            line.position(k, options.step, x, y);
            geo.toUtm(x, y, easting, northing);
            const CGPSInfo::STraceRecord* record = doc.m_GPSInfo.FindTracePosition(0, line.number, k + 1);
            ASSERT_NE(record, nullptr) << k;
            EXPECT_NEAR(record->positions[1].x, easting, 0.001) << k;
            EXPECT_NEAR(record->positions[1].y, northing, 0.001) << k;
        }
    }
}

} // namespace
