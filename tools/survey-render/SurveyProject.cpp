#include "tools/survey-render/SurveyProject.h"

#include "karvel/data/QsfGprLines.h"

namespace {

constexpr int kGrid = 0;

} // namespace

SurveyProject::~SurveyProject() {
    // The builder reads the manager, and the manager's lines read the project's data files.
    m_slice.reset();
    m_doc.SetLineMng(nullptr);
}

const SKVLSettings& SurveyProject::Settings() const {
    // The document's processing parameters are the first part of its whole settings record.
    return *static_cast<const SKVLSettings*>(m_doc.GetProcessParams());
}

void SurveyProject::ApplySettings(const SurveySettings& settings) {
    SProcessParams& p = *m_doc.GetProcessParams();
    p.Dewow = true;
    p.BackgroundSubtraction = true;
    p.Migration = true;
    p.Envelope = true;
    p.AmplitudeEqualization = true;
    p.SliceProcessing = true;
    p.SliceByTime = false;
    p.SliceOverlap = 0.0;
    p.XY_Slice = settings.xySlice;
    p.AmplitudeAttenuation = 1.0;
    p.AmpEqStartGain = 1.0;
    p.AmpEqMaxGain = 2000.0;
    p.GPRVelocity = KTQ::SMeasure(settings.velocity, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(settings.cell, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(settings.thickness, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(settings.maxDepth, KTQ::eMeter);
    p.InterpolationLimit = KTQ::SMeasure(settings.limit, KTQ::eMeter);
    p.DataLimitType = CQsfGprLines::Outer;
    SViewSettings& v = *m_doc.GetViewSettings();
    v.Slice_Contrast = 0;
    v.Slice_Sensitivity = 100;
    SViewSettings::SetColourMapName(v.Slice_Colour_Map, settings.colourMap.c_str());
    v.CrossSection_Contrast = 0;
    v.CrossSection_Sensitivity = 100;
    SViewSettings::SetColourMapName(v.CrossSection_Colour_Map, settings.crossSectionColourMap.c_str());
}

bool SurveyProject::Open(const std::string& projectPath, const SurveySettings& settings, std::string& error) {
    if (m_files.LoadQsfXmlFile(projectPath.c_str()) != 1) {
        error = "the project file cannot be read: " + projectPath + ": " + m_files.GetLoadError().GetString();
        return false;
    }
    ApplySettings(settings);
    SProcessParams& p = *m_doc.GetProcessParams();
    CQsfGprLines geometry;
    if (!geometry.GetDataBounds(p.DataLimit, m_files.GetDataBlock(), CQsfGprLines::Outer, kGrid)) {
        error = "the grid has no data rectangle";
        return false;
    }
    if (settings.limit <= 0.0) {
        KTQ::SMeasure separation;
        if (geometry.GetAvgLineSeparation(separation, m_files.GetDataBlock(), kGrid))
            p.InterpolationLimit = KTQ::SMeasure(1.5 * separation.value, separation.unit);
    }
    m_doc.SetLineMng(new CProcessedLineMng(&m_doc, &m_files, kGrid));
    CProcessedLineMng& lines = Lines();
    CString message;
    if (!lines.LoadDataSet(projectPath.c_str(), message)) {
        error = message.GetString();
        return false;
    }
    if (lines.ReportLoadErrors()) {
        error = "the raw data of a line cannot be read";
        if (!lines.GetLoadProblem().IsEmpty())
            error += std::string(": ") + lines.GetLoadProblem().GetString();
        return false;
    }
    if (settings.maxDepth <= 0.0)
        p.MaxSliceDepth = lines.GetMaxDepth(0.0);
    lines.DoInitialSetup();
    m_slice = std::make_unique<CSlice>(&lines, &Settings());
    return true;
}
