/*
 * Loads recorded field lines into a document, ties the grid to UTM through two receiver positions,
 * exports one slice as KMZ and compares the line ends in the KML with PROJ's conversion of the
 * receiver's own fixes. The GPS import has to come before the tie, since the reference points are
 * read from the imported records, and the tie before the export. Command line tools unpack and
 * query the archive, so the check does not lean on the exporter's own code.
 */
#include "ExportDocument.h"
#include "Tool.h"

#include "common/Cs2cs.h"
#include "common/FieldProject.h"
#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/QsfGprLines.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/HelpErrorPrompt.h"
#include "platform/gui/ShellExecute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// The real field lines of grid "isola" with their receivers' GPS files. The survey is tied to
// the world by two reference points, the receiver's positions at the first and the last trace
// of XLINEA0: the export's path of that line then runs exactly between those UTM positions as
// PROJ converts them. The other lines lie where the project file's straight layout puts them,
// which is not where they were recorded, so they are only required to lie in the field.
TEST(FieldKmz, TheReferenceLineRunsBetweenItsReceiverPositions) {
    TempFolder program;
    std::filesystem::create_directory(program.dir() / "COLMAP");
    std::filesystem::copy_file(std::filesystem::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP/jet.cmp",
                               program.dir() / "COLMAP/jet.cmp");
    setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
    const FieldProject field;
    CKVLDoc doc;
    ASSERT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(field.projectPath().c_str()), 1);
    // p refers to the document's own parameters, so these assignments, and the bounds that
    // GetDataBounds stores in p.DataLimit below, take effect in the document without being set
    // back.
    SProcessParams& p = *doc.GetProcessParams();
    p.Dewow = p.SliceProcessing = true;
    p.XY_Slice = 2;
    p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(1.0, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(1.0, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(2.0, KTQ::eMeter);
    p.InterpolationLimit = KTQ::SMeasure(30.0, KTQ::eMeter);
    CQsfGprLines geometry;
    ASSERT_TRUE(
        geometry.GetDataBounds(p.DataLimit, doc.m_QsfGprDataFiles.GetDataBlock(), CQsfGprLines::Outer, 0));
    doc.GetViewSettings()->DisplayUnit = KTQ::eMeter;
    SViewSettings::SetColourMapName(doc.GetViewSettings()->Slice_Colour_Map, "jet.cmp");
    auto* lines = new CProcessedLineMng(&doc, &doc.m_QsfGprDataFiles, 0);
    doc.SetLineManager(lines);
    CString error;
    ASSERT_TRUE(lines->LoadDataSet(field.projectPath().c_str(), error)) << error.GetString();
    lines->DoInitialSetup();
    doc.CreateBuilders();

    SGPSConfiguration& c = doc.m_pLocalWorldSettings->Configuration;
    doc.m_GPSInfo.SetConfiguration(&c);
    int number = 0;
    for (const FieldProject::Line& line : FieldProject::Lines()) {
        if (line.grid != "isola")
            continue;
        const std::string base = (field.dir() / line.grid / line.name).string();
        // The line is added under its number first, with its trace count, and the GPS file is then
        // imported for that same number. Numbers run from 0 over the lines of this grid alone, and
        // the checks further down use them to find the records again.
        CGPSDataSample().AddLine(&doc.m_GPSInfo, 0, number, line.traces, (line.name + ".DT1").c_str());
        KTQ::CStr text;
        ASSERT_GT(CGPSDataSample().ImportGPSFile(&doc.m_GPSInfo, (base + ".GPS").c_str(), 0, number,
                                                 line.traces, text),
                  0);
        ++number;
    }
    const FieldProject::Line& reference = FieldProject::Lines()[0]; // XLINEA0, forwards along y = 0
    const CGPSInfo::SLineRecord& recorded = *doc.m_GPSInfo.FindLine(0, 0, -1);
    c.mode = 1;
    c.twoPointDefinition = true;
    c.referenceKind = 1;
    c.zone[0] = c.zone[1] = 32;
    c.zoneLetter[0] = c.zoneLetter[1] = 'T';
    const CGPSInfo::STracePosition& first = recorded.traces.front().positions[1];
    const CGPSInfo::STracePosition& last = recorded.traces.back().positions[1];
    // GPS_UTM takes the northing before the easting, hence y before x.
    c.referencePoints[0] = {0.0, 0.0, GPS_UTM{first.y, first.x, 32, 'T'}};
    // A line of n traces has n - 1 steps between its ends: 101 traces would put the second point
    // at 100 times kTraceStep.
    c.referencePoints[1] = {(reference.traces - 1) * FieldProject::kTraceStep, 0.0,
                            GPS_UTM{last.y, last.x, 32, 'T'}};
    // The configuration was first set before the import; it is set again now that the zone and the
    // reference points are filled in.
    doc.m_GPSInfo.SetConfiguration(&c);

    StandInPlanView plan(doc);
    doc.AddView(&plan);
    plan.gpsDraw.SetExtents(p.DataLimit);
    plan.gpsDraw.LoadLinePositions(doc.m_QsfGprDataFiles.GetDataBlock(), KTQ::SMeasure(1.0, KTQ::eMeter));
    plan.gpsDraw.UpdateTransform(true);
    plan.SelectSlice(0, true);

    // ShellExecute reports success with a value above 32, so 42 passes for a started viewer while
    // nothing is launched. Install hands back the previous handler, which is put in place again
    // after the export.
    const auto shell = ShellExecuteProvider::Install(
        [](const char*, const char*, const char*, const char*, int) { return 42; });
    TempFolder out;
    const std::string archive = (out.dir() / "isola.kmz").string();
    doc.ExportKMZ(archive.c_str(), true);
    ShellExecuteProvider::Install(shell);
    // An MFC document deletes itself when its last view is removed, unless m_bAutoDelete is off.
    // This one lives on the stack, so the flag must be cleared before RemoveView.
    doc.m_bAutoDelete = FALSE;
    doc.RemoveView(&plan);
    unsetenv("KARVEL_PROGRAM_DIR");

    ASSERT_EQ(RunTool({"unzip", "-tq", archive}).status, 0);
    const std::string kml = out.Write("isola.kml", RunTool({"unzip", "-p", archive, "isola.kml"}).output);
    ASSERT_EQ(RunTool({"xmllint", "--noout", kml}).status, 0);

    // Where the receiver was at each line's first and last trace, in longitude and latitude.
    std::vector<std::pair<double, double>> utm;
    for (int line = 0; line < number; ++line) {
        const CGPSInfo::SLineRecord& record = *doc.m_GPSInfo.FindLine(0, line, -1);
        for (const CGPSInfo::STraceRecord* trace : {&record.traces.front(), &record.traces.back()})
            utm.emplace_back(trace->positions[1].x, trace->positions[1].y);
    }
    const auto track = RunCs2cs(ProjUtm(32, false, "WGS84"), ProjLongLat("WGS84"), utm);
    ASSERT_EQ(track.size(), utm.size());
    const std::string paths =
        "//*[local-name()='Folder'][*[local-name()='name']='Collected Lines']/*[local-name()='Placemark']";
    for (int line = 0; line < number; ++line) {
        SCOPED_TRACE(line);
        // XPath counts from 1, hence line + 1, and local-name() matches the elements whatever
        // their namespace.
        const std::string at = paths + "[" + std::to_string(line + 1) + "]//*[local-name()='coordinates']";
        std::istringstream coordinates(RunTool({"xmllint", "--xpath", "string(" + at + ")", kml}).output);
        double lon[2], lat[2], z;
        char comma;
        coordinates >> lon[0] >> comma >> lat[0] >> comma >> z >> lon[1] >> comma >> lat[1] >> comma >> z;
        for (int end = 0; end < 2; ++end) {
            const auto& fix = track[size_t(2 * line + end)];
            // Degrees become metres on a locally flat earth: a degree of longitude shrinks with
            // the cosine of the latitude. At 45 degrees, 0.001 degree is about 79 m eastwards and
            // 111 m northwards, which is precise enough for a limit of 300 m.
            const double metres =
                std::hypot((lon[end] - fix.first) * 111320.0 * std::cos(lat[end] * std::numbers::pi / 180.0),
                           (lat[end] - fix.second) * 110540.0);
            // Only the reference line has to match its fixes exactly; 1e-8 degree is about a
            // millimetre on the ground.
            if (line == 0) {
                EXPECT_NEAR(lon[end], fix.first, 1e-8) << end;
                EXPECT_NEAR(lat[end], fix.second, 1e-8) << end;
            }
            EXPECT_LT(metres, 300.0) << "end " << end;
        }
    }
}

} // namespace
