/*
 * Opens a project in a fixed order: colour maps, project file, settings, grid geometry, line
 * manager, raw data and at last the slice builder. The document's parameter record is the shared
 * state: the caller's settings are written into it, values left at 0 are then replaced by ones
 * derived from the grid or its lines, and the builder gets a pointer to that same record, not a
 * copy. Each step relies on those before it, and the first that fails ends the opening with a
 * message.
 */
#include "tools/survey-render/SurveyProject.h"

#include "karvel/data/CColorMap.h"
#include "karvel/data/QsfGprLines.h"
#include "karvel/doc/GridChoice.h"
#include "karvel/runtime/ProgramFolder.h"
#include "platform/win/MessageBoxProvider.h"
#include "platform/win/WinPath.h"

#include <filesystem>

namespace {

constexpr int kGrid = 0;

// A message box's text on one line of its own: without the line ends after it.
std::string Trimmed(std::string text) {
    // The test for empty comes first because back() on an empty string is undefined; a text of
    // nothing but line ends and spaces becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

SurveyProject::~SurveyProject() {
    // The builder reads the manager, and the manager's lines read the project's data files.
    m_slice.reset();
    // Members are destroyed in reverse order of declaration, so m_files would go before m_doc. The
    // manager holds a pointer to m_files and has to leave the document while the files still
    // exist.
    m_doc.SetLineManager(nullptr);
}

const SKVLSettings& SurveyProject::Settings() const {
    // The document's processing parameters are the first part of its whole settings record.
    return *static_cast<const SKVLSettings*>(m_doc.GetProcessParams());
}

// A limit or depth of 0 is stored as it stands, and Open puts the derived value over it later.
// This therefore has to run before those replacements, or it would undo them.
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

bool SurveyProject::ColourMapLoads(const std::string& name, std::string& error) {
    const CString path = ColourMapPath(name.c_str(), name.size());
    // The program would quietly take another map for a missing one.
    std::error_code code;
    const bool found = std::filesystem::is_regular_file(WinPath::Resolve(path.GetString()), code);
    // A missing file may set the code as well, so that case is let through to the "not found"
    // message below. Other codes, such as a denied access, are reported with the system's own
    // text.
    if (code && code != std::errc::no_such_file_or_directory) {
        error = "colour map " + name + " cannot be read: " + path.GetString() + ": " + code.message();
        return false;
    }
    if (!found) {
        error = "colour map " + name + " not found: " + path.GetString();
        return false;
    }
    std::string message;
    const MessageBoxProvider::Handler shown =
        MessageBoxProvider::Install([&message](HWND, const char* text, const char*, UINT) {
            message = text;
            return IDOK;
        });
    CColorMap map;
    const int result = map.Load(path.GetString(), nullptr);
    MessageBoxProvider::Install(shown);
    if (result == 0)
        return true;
    error = "colour map " + name + ": " + Trimmed(message);
    return false;
}

// The raw level of every line, so that a line that cannot be read is named before any work.
bool SurveyProject::ReadRawData(std::string& error) {
    // Indices start again at 0 for each direction; X lines are tried first, and the first
    // unreadable line ends the check.
    for (const ELineType type : {eXLine, eYLine}) {
        for (int i = 0; i < Lines().GetLineCount(type); ++i) {
            CProcessedGridLine* line = Lines().GetProcessedLine(i, type);
            int busySteps = 0;
            if (line->GetProcessedData(CProcessedGridLine::eRaw, busySteps))
                continue;
            error = std::string("line ") + line->GetLineInfo().name.GetString() + ": " +
                    line->GetRawDataError().GetString();
            return false;
        }
    }
    return true;
}

// After false the project may be only partly open. Lines() and Slice() dereference pointers that
// are set late in this function, so they may be used only after true.
bool SurveyProject::Open(const std::string& projectPath, const SurveySettings& settings, std::string& error) {
    // Both maps are tried, even if no cross-section has been asked for.
    for (const std::string& map : {settings.colourMap, settings.crossSectionColourMap}) {
        if (!ColourMapLoads(map, error))
            return false;
    }
    if (m_files.LoadQsfXmlFile(projectPath.c_str()) != 1) {
        error = projectPath + ": " + m_files.GetLoadError().GetString();
        return false;
    }
    ApplySettings(settings);
    SProcessParams& p = *m_doc.GetProcessParams();
    CQsfGprLines geometry;
    // The count is checked before any call below uses the grid's index.
    if (m_files.GetDataBlock()->GetGridCount() <= kGrid) {
        error = projectPath + ": the project holds no grid";
        return false;
    }
    const CString refusal = CGridChoice::Refusal(m_files.GetDataBlock(), kGrid);
    if (!refusal.IsEmpty()) {
        error = projectPath + ": " + Trimmed(refusal.GetString());
        return false;
    }
    if (!geometry.GetDataBounds(p.DataLimit, m_files.GetDataBlock(), CQsfGprLines::Outer, kGrid)) {
        error = projectPath + ": the first grid has no positioned line";
        return false;
    }
    if (settings.limit <= 0.0) {
        KTQ::SMeasure separation;
        if (geometry.GetAvgLineSeparation(separation, m_files.GetDataBlock(), kGrid))
            p.InterpolationLimit = KTQ::SMeasure(1.5 * separation.value, separation.unit);
    }
    // Has to come before Lines(), which dereferences the document's manager.
    m_doc.SetLineManager(new CProcessedLineMng(&m_doc, &m_files, kGrid));
    CProcessedLineMng& lines = Lines();
    CString message;
    if (!lines.LoadDataSet(projectPath.c_str(), message)) {
        error = message.GetString();
        return false;
    }
    if (!ReadRawData(error))
        return false;
    // The depth comes from the loaded lines, so it can't be settled together with the other
    // settings above.
    if (settings.maxDepth <= 0.0)
        p.MaxSliceDepth = lines.GetMaxDepth(0.0);
    lines.DoInitialSetup();
    // Built last, as it keeps working with the manager and the settings record; both have to
    // outlive it.
    m_slice = std::make_unique<CSlice>(&lines, &Settings());
    return true;
}
