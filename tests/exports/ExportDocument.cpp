#include "ExportDocument.h"

#include "common/SlicedSurvey.h"
#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/data/Slice.h"
#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyGenerator.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <cstdlib>
#include <filesystem>

std::unique_ptr<TempFolder> ExportDocument::s_folder;

namespace {

SurveyGen::SurveyOptions MakeOptions() {
    SurveyGen::SurveyOptions o;
    o.name = "site";
    o.date = "2024-05-17T10:00:00";
    o.xLines = 3;
    o.yLines = 2;
    o.traces = 61;
    o.step = 0.05;
    o.samples = 256;
    o.gps = true;
    o.rotationDegrees = 30.0;
    o.fiducials = 2;
    return o;
}

} // namespace

StandInPlanView::StandInPlanView(CKVLDoc& doc) : m_doc(doc) {
    gpsDraw.SetGPSInfo(&doc.m_GPSInfo);
}

void StandInPlanView::SelectSlice(int slice, bool) {
    selected.push_back(slice);
    m_slice = slice;
    m_doc.SelectSlice(this, slice);
    // Each selection starts with a new image, dropped when drawing fails, so that GetSliceImage()
    // gives null and not the picture of the slice before.
    m_image = std::make_unique<KTQCBitmap>();
    if (drawFails || !m_doc.GetSlice()->DrawSlice(slice, m_image.get(), nullptr))
        m_image.reset();
}

const SurveyGen::SurveyOptions& ExportDocument::Options() {
    static SurveyGen::SurveyOptions options = MakeOptions();
    return options;
}

std::string ExportDocument::Survey(const std::string& name) {
    return (s_folder->dir() / "survey" / name).string();
}

void ExportDocument::SetUpTestSuite() {
    s_folder = std::make_unique<TempFolder>();
    const std::filesystem::path colmap = s_folder->dir() / "COLMAP";
    std::filesystem::create_directory(colmap);
    std::filesystem::copy_file(std::filesystem::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP/jet.cmp",
                               colmap / "jet.cmp");
    setenv("KARVEL_PROGRAM_DIR", s_folder->dir().c_str(), 1);
    // A copy, because Options() is shared by all tests; the output folder belongs to this suite's
    // run alone.
    SurveyGen::SurveyOptions options = Options();
    options.outputDir = (s_folder->dir() / "survey").string();
    SurveyGen::SurveyGenerator::write(options);
}

void ExportDocument::TearDownTestSuite() {
    s_folder.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void ExportDocument::SetUp() {
    doc = std::make_unique<CKVLDoc>();
    OpenSlicedSurvey(*doc, Survey("site.qsf"));
    // A fatal assertion in a helper ends only the helper, so without this check the setup would go
    // on with a survey that did not open.
    if (HasFatalFailure())
        return;

    // The survey's local frame on the globe: its origin and its turn.
    const SurveyGen::GeoReference geo(Options().originLat, Options().originLon, Options().rotationDegrees);
    double easting = 0.0, northing = 0.0;
    geo.toUtm(0.0, 0.0, easting, northing);
    SGPSConfiguration& c = doc->m_pLocalWorldSettings->Configuration;
    c.mode = 1;
    c.referenceKind = 1;
    c.zone[0] = c.zone[1] = geo.zone();
    c.zoneLetter[0] = c.zoneLetter[1] = 'T';
    c.shiftX = easting;
    c.shiftY = northing;
    // The configuration takes the turn with the opposite sign: the survey's 30 degrees are entered
    // as -30.
    c.rotation = -Options().rotationDegrees;
    doc->m_GPSInfo.SetConfiguration(&c);
    const SurveyGen::SurveyLayout layout(Options());
    for (const SurveyGen::LinePlan& line : layout.lines())
        CGPSDataSample().AddLine(&doc->m_GPSInfo, 0, line.number, Options().traces,
                                 (line.name + ".DT1").c_str());

    m_plan = std::make_unique<StandInPlanView>(*doc);
    plan = m_plan.get();
    doc->AddView(plan);
    plan->gpsDraw.LoadLinePositions(doc->m_QsfGprDataFiles.GetDataBlock(), KTQ::SMeasure(1.0, KTQ::eMeter));
    plan->gpsDraw.UpdateTransform(true);
    // Every test starts with slice 1 shown. The record is cleared afterwards so that it holds only
    // what the test itself selects.
    plan->SelectSlice(1, true);
    plan->selected.clear();
}

void ExportDocument::TearDown() {
    if (doc && plan) {
        // An MFC document deletes itself when its last view goes; doc owns it here, so it would be
        // deleted twice. The plan is still null when the setup stopped early.
        doc->m_bAutoDelete = FALSE;
        doc->RemoveView(plan);
    }
    doc.reset();
}
