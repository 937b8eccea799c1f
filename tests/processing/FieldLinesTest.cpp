#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

// The real field lines, linked into a project of our own format: the isola lines (1000 samples
// of 0.4 ns) and the cornino line (500 samples of 0.8 ns), 100 MHz antennas 1 m apart.
struct FieldLine {
    const char* folder;
    const char* name;
    const char* type;
    int traces;
    int samples;
};
const FieldLine kFieldLines[] = {
    {"isola", "XLINEA0", "X", 1246, 1000}, {"isola", "XLINEA1", "X", 1227, 1000},
    {"isola", "XLINEA2", "X", 1089, 1000}, {"isola", "YLINEA0", "Y", 195, 1000},
    {"isola", "YLINEA1", "Y", 441, 1000},  {"cornino", "yyline3", "Y", 391, 500}};

std::string WriteFieldProject(const fs::path& dir) {
    for (const char* folder : {"isola", "cornino"})
        fs::create_directory_symlink(fs::path(KARVEL_TEST_DATA_DIR) / "gpr-field" / folder, dir / folder);
    const fs::path path = dir / "field.qsf";
    std::ofstream project(path);
    project << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QsfProject version=\"1.10\"><Data>";
    for (const auto& [id, zero, interval] :
         {std::tuple{"isola", "76", "0.4"}, std::tuple{"cornino", "65", "0.8"}}) {
        project << "<Settings id=\"" << id << "\" timeZeroSample=\"" << zero << "\" samplingIntervalNs=\""
                << interval
                << "\" traceStep=\"0.25\" traceStepUnit=\"m\" frequencyMHz=\"100\" surveyMode=\"0\""
                   " positionUnit=\"m\"><Transmitter x=\"-0.5\" y=\"0\" z=\"0\"/><Receiver x=\"0.5\" y=\"0\""
                   " z=\"0\"/></Settings>";
    }
    project << "<Grid name=\"Field\"><Rotation x=\"1\" y=\"0\"/><Offset x=\"0\" y=\"0\" unit=\"m\"/>";
    int index = 0;
    int x = 0;
    int y = 0;
    for (const FieldLine& l : kFieldLines) {
        const bool alongX = std::string(l.type) == "X";
        const double length = 0.25 * (l.traces - 1);
        const double cross = 10.0 * (alongX ? y++ : x++);
        const double x1 = alongX ? length : cross;
        const double y1 = alongX ? cross : length;
        const double x0 = alongX ? 0.0 : cross;
        const double y0 = alongX ? cross : 0.0;
        project << "<Line name=\"" << l.name << "\" type=\"" << l.type << "\" index=\"" << index++
                << "\"><Start x=\"" << x0 << "\" y=\"" << y0 << "\" unit=\"m\"/><End x=\"" << x1 << "\" y=\""
                << y1 << "\" unit=\"m\"/><File name=\"" << l.folder << "/" << l.name
                << "\" type=\"GPR\" samples=\"" << l.samples << "\" traces=\"" << l.traces
                << "\" format=\"2\" settings=\"" << l.folder << "\"><Position x=\"" << x0 << "\" y=\"" << y0
                << "\" z=\"0\" fraction=\"0\" unit=\"m\"/>"
                << "<Position x=\"" << x1 << "\" y=\"" << y1 << "\" z=\"0\" fraction=\"1\" unit=\"m\"/>"
                << "</File></Line>";
    }
    project << "</Grid></Data></QsfProject>\n";
    return path.string();
}

// Every step on, background and gains estimated over the grid: each real line goes up to the
// slice level and the cross-section gain level.
TEST(FieldLines, EveryLevelOfEveryLine) {
    const TempFolder folder;
    const std::string path = WriteFieldProject(folder.dir());
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    CKVLDoc doc;
    SProcessParams& p = *doc.GetProcessParams();
    p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
    p.AmplitudeEqualization = p.Gain = p.SliceProcessing = true;
    p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(1.0, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(0.5, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(10.0, KTQ::eMeter);
    CProcessedLineMng manager(&doc, &files, 0);
    CString error;
    ASSERT_TRUE(manager.LoadDataSet(path.c_str(), error)) << error.GetString();
    int x = 0;
    int y = 0;
    for (const FieldLine& l : kFieldLines) {
        const bool alongX = std::string(l.type) == "X";
        CProcessedGridLine* line = manager.GetProcessedLine(alongX ? x++ : y++, alongX ? eXLine : eYLine);
        ASSERT_NE(line, nullptr) << l.name;
        int busy = 0;
        const BrixDataPtr* slices = line->GetProcessedData(Line::eSlice, busy);
        ASSERT_NE(slices, nullptr) << l.name;
        // One value per metre of line and per half metre of depth down to 10 m.
        EXPECT_EQ(slices->view.axis[0].last + 1, static_cast<int>(0.25 * l.traces + 0.5)) << l.name;
        EXPECT_EQ(slices->view.axis[1].last + 1, 20) << l.name;
        const BrixDataPtr* gained = line->GetProcessedData(Line::eSecGain, busy);
        ASSERT_NE(gained, nullptr) << l.name;
        EXPECT_EQ(gained->view.axis[0].last + 1, l.traces) << l.name;
    }
    EXPECT_TRUE(p.AutoGain.Valid);
}

} // namespace
