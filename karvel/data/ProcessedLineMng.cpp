/*
 * Owns the X and Y survey lines of one grid and runs the work that spans them: loading, parameter
 * changes, level processing and the estimates drawn from many lines at once. LoadDataSet has to
 * fill the two line lists first, and DoInitialSetup then takes the parameter snapshot that
 * UpdateParameters later compares with the document to decide which levels to drop. Levels are
 * made through MakeLevelOfLines, on several threads when there is more than one line and thread. A
 * line job that needs a result of the whole grid only records that need and gives up; the result
 * is then made outside the jobs and the waiting lines start again.
 */
#include "karvel/data/ProcessedLineMng.h"

#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/LevelKey.h"
#include "karvel/data/LineJobs.h"
#include "karvel/data/ProcessingDocument.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/Measures.h"

#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "Tarnex3/ICdpDataSource.h"
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/Rounding.h"
#include "platform/gui/AfxMessageBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Level = CProcessedGridLine::EProcessLevel;

constexpr int kGainDigits = 2;

// A velocity within kMeasureTolerance of zero counts as not set. Migration, envelope and
// equalisation levels as well as the slice list are offered only when this holds.
bool HasVelocity(const SProcessParams& p) {
    return std::fabs(p.GPRVelocity.value) >= kMeasureTolerance;
}

bool SameMeasure(const KTQ::SMeasure& a, const KTQ::SMeasure& b) {
    return KTQ::CMeasure::Equals(a, b, kMeasureTolerance);
}

// A difference of exactly the tolerance already counts as a change, and so does a NaN on either
// side, because the comparison is then false.
bool SameDouble(double a, double b) {
    return std::fabs(a - b) < kMeasureTolerance;
}

// All three values must agree. They share one precision, so a change in any of them is judged
// alike when UpdateParameters decides whether gain levels are dropped.
bool SameGain(const SGainParams& a, const SGainParams& b) {
    return KTQ::DEquals(a.Media_Attenuation, b.Media_Attenuation, kGainDigits) &&
           KTQ::DEquals(a.Start_Gain, b.Start_Gain, kGainDigits) &&
           KTQ::DEquals(a.Maximum_Gain, b.Maximum_Gain, kGainDigits);
}

// Codes from 1 up index the table, so its order must follow the numbering: code 3 reads texts[2],
// "Invalid Antenna separation". The two named codes are tested before the table, and a code
// outside 1 to 8 gets the general text.
const char* LoadErrorText(int code) {
    if (code == CProcessedGridLine::eBadTraceStep)
        return "Invalid Trace Step";
    if (code == CProcessedGridLine::eBadPositions)
        return "Invalid Line Positions";
    static const char* const texts[] = {
        "Error Retrieving XML Line Information",
        "Error Retrieving XML File Information",
        "Invalid Antenna separation",
        "Invalid Trace Sample Count",
        "Invalid Frequency",
        "Invalid Time between samples",
        "Invalid Time Zero Point",
        "Collected GPR Parameters does not match with the other File parameters",
    };
    if (code < 1 || code > static_cast<int>(std::size(texts)))
        return "Error Loading Data Set";
    return texts[code - 1];
}

// Sort key for LoadLines. The call delivers three positions, of which only the one across the line
// direction matters here.
double AcrossPosition(const CProcessedGridLine* line) {
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    line->GetStartEndPositions(start, end, cross, false);
    return cross;
}

// Both axis bounds are inclusive, hence the 1: first 0 and last 511 give 512. An unallocated block
// has length 0, so loops over it do nothing.
int BlockLength(const BrixDataPtr* p) {
    if (!p->block)
        return 0;
    return p->view.axis[0].last - p->view.axis[0].first + 1;
}

} // namespace

CProcessedLineMng::CProcessedLineMng(IProcessingDocument* doc, CQsfGprDataFiles* dataFiles, int gridIndex)
    : m_pDoc(doc), m_pDataFiles(dataFiles), m_gridIndex(gridIndex) {
    KVL_TRACE();
    m_paramCache.Clear();
    // Both blocks are cleared before any use because the destructor releases them whether or not
    // they were ever allocated.
    BrixClear(&m_avgTrace);
    BrixClear(&m_sampleStats);
    INIAccess* ini = GetAppIniAccess();
    // The estimate needs a positive ratio and step; a step below the smallest would search for ever.
    m_ampEqMaxGainRatio = ini ? ini->ReadIni("Processing", "AmpEqMaxGainRatio", 0.5, 0.001, 32767.0) : 0.5;
    // The fallback without INI access repeats the default handed to ReadIni, so both paths start
    // from the same setting; keep the two numbers equal when changing one.
    m_ampEqPrecision = ini ? ini->ReadIni("Processing", "AmpEqPrecision", 0.01, 0.001, 10.0) : 0.01;
    m_ampEqSlope = ini ? ini->ReadIni("Processing", "AmpEqSlope", 0.0, -32767.0, 32767.0) : 0.0;
}

// The files go first because each line removes its own, so the lines must still exist at that
// point. With the keep flag set nothing is removed and no question appears.
CProcessedLineMng::~CProcessedLineMng() {
    if (!(GetAppTempFilesFlags() & IAppServices::kTempFilesKeep))
        RemoveTempFilesAsking();
    DeleteLines();
    BrixRelease(&m_avgTrace);
    BrixRelease(&m_sampleStats);
}

// A first attempt that works stays silent; the success message appears only after a failed attempt
// and a retry. Any answer but Yes ends the loop with the remaining files in place. Each retry asks
// the lines again from the first one, so lines already done are asked once more.
void CProcessedLineMng::RemoveTempFilesAsking() {
    if (RemoveTempFiles())
        return;
    for (;;) {
        KVL_TRACE();
        const int answer = AfxMessageBox("An error occured while attempting to remove intermediate files.\n"
                                         "The files could not be removed. Would you like to retry?\n"
                                         "Answering no will close the application without saving.",
                                         MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES)
            return;
        if (RemoveTempFiles())
            break;
    }
    KVL_TRACE();
    AfxMessageBox("Intermediate files have been removed successfuly.\n", MB_OK | MB_ICONINFORMATION);
}

// Returns copies of the pointers, X lines before Y lines; the lists keep ownership. The pointers
// are valid until DeleteLines runs.
std::vector<CProcessedGridLine*> CProcessedLineMng::AllLines() const {
    std::vector<CProcessedGridLine*> all(m_xLines.GetData(), m_xLines.GetData() + m_xLines.GetSize());
    all.insert(all.end(), m_yLines.GetData(), m_yLines.GetData() + m_yLines.GetSize());
    return all;
}

// A snapshot: a line can turn out unreadable while its data is being loaded, so callers ask again
// after making a level instead of reusing an older result.
std::vector<CProcessedGridLine*> CProcessedLineMng::ReadableLines() const {
    std::vector<CProcessedGridLine*> lines = AllLines();
    std::erase_if(lines, [](const CProcessedGridLine* line) { return line->IsUnreadable(); });
    return lines;
}

int CProcessedLineMng::GetReadableLineCount(ELineType type) const {
    int count = 0;
    for (int i = 0; i < GetLineCount(type); ++i)
        count += GetProcessedLine(i, type)->IsUnreadable() ? 0 : 1;
    return count;
}

// The index counts readable lines only. With lines A, B and C, B unreadable, index 1 is lowered to
// 0 at A, left alone at B and matched at C. An index past the last readable line gives null, as
// does eAnyLine, whose line count is 0.
CProcessedGridLine* CProcessedLineMng::GetReadableLine(int index, ELineType type) const {
    for (int i = 0; i < GetLineCount(type); ++i) {
        CProcessedGridLine* line = GetProcessedLine(i, type);
        if (!line->IsUnreadable() && index-- == 0)
            return line;
    }
    return nullptr;
}

// The lists are emptied along with the objects, so a second call finds nothing left to delete.
void CProcessedLineMng::DeleteLines() {
    for (CProcessedGridLine* line : AllLines())
        delete line;
    m_xLines.RemoveAll();
    m_yLines.RemoveAll();
}

// On failure the reason is in error and the lines read so far stay in the lists. X lines load
// before Y lines, and a failing X line means that no Y line is tried.
bool CProcessedLineMng::LoadDataSet(CString projectPath, CString& error) {
    KVL_TRACE();
    if (!m_pDataFiles) {
        error = "QSF XML File not Loaded/Initialized";
        return false;
    }
    if (!m_pDataFiles->GetDataBlock()) {
        error = "QSF XML DataBlock not available";
        return false;
    }
    if (!LoadLines(projectPath, eXLine, m_xLines, error) || !LoadLines(projectPath, eYLine, m_yLines, error))
        return false;
    // The key combines the raw level keys of all lines in list order, so it can be taken only
    // after both lists are complete and sorted.
    CLevelKey recordings("grid");
    for (const CProcessedGridLine* line : AllLines())
        recordings.Text("line", line->LevelKey(Level::eRaw));
    m_recordingsKey = recordings.Digest();
    // The old block is released before a new one is sized for the longest trace of the grid.
    // Without any samples it stays empty.
    BrixRelease(&m_sampleStats);
    const int samples = GetMaxSampleCount();
    if (samples > 0)
        BrixAlloc(&m_sampleStats, sizeof(SCDPPrc_DataStatsMode), samples, 1, 1, 1);
    return true;
}

// The slice builder walks each list in increasing across position, whatever order the project
// file gives.
bool CProcessedLineMng::LoadLines(const CString& projectPath, ELineType type,
                                  CArray<CProcessedGridLine*>& lines, CString& error) {
    KTQ::CQsfDataBlockInterface_V110* block = m_pDataFiles->GetDataBlock();
    const int count = block->GetLineCount(m_gridIndex, type);
    for (int i = 0; i < count; ++i) {
        auto* line = new CProcessedGridLine(m_pDoc, this, block, m_gridIndex, i, type);
        // The line enters the list before it is loaded, so that one whose loading fails is still
        // owned and is freed by DeleteLines.
        lines.Add(line);
        const int code = line->LoadLineInfo(projectPath);
        if (code != 0) {
            error = LoadErrorText(code);
            if (!line->GetProblem().IsEmpty())
                error += CString(": ") + line->GetProblem();
            return false;
        }
    }
    CProcessedGridLine** first = lines.GetData();
    // Lines with the same across position keep the order of the project file, as the sort is
    // stable.
    std::stable_sort(first, first + lines.GetSize(),
                     [](const CProcessedGridLine* a, const CProcessedGridLine* b) {
                         return AcrossPosition(a) < AcrossPosition(b);
                     });
    return true;
}

// Read on the first request and then shared by later callers through the reference.
const CProcessedGridLine::KeptLevels& CProcessedLineMng::GetKeptLevels() {
    if (!m_keptLevels)
        m_keptLevels = CProcessedGridLine::ReadKeptLevels();
    return *m_keptLevels;
}

// Returns true when at least one line failed, the reverse of the load functions. Asking for the
// raw level is what loads a line's data; the names and reasons are gathered for every failing
// line, not just the first.
bool CProcessedLineMng::ReportLoadErrors() {
    KVL_TRACE();
    m_unreadableLines.clear();
    int busySteps = 0;
    for (CProcessedGridLine* line : AllLines()) {
        if (!line->GetProcessedData(Level::eRaw, busySteps))
            m_unreadableLines.push_back({line->GetLineInfo().name, line->GetRawDataError()});
    }
    return !m_unreadableLines.empty();
}

void CProcessedLineMng::DoInitialSetup() {
    KVL_TRACE();
    // With the snapshot taken here, the next UpdateParameters sees only changes made after setup
    // and does not drop levels needlessly.
    m_paramCache = *m_pDoc->GetProcessParams();
    DetermineProcessingLevels(nullptr);
    if (HasVelocity(*m_pDoc->GetProcessParams()))
        GetAvailableSlices();
}

// Null means the document's own parameters; passing others lists the levels they would give. The
// label grows with each step, so every entry names the chain that leads to it.
void CProcessedLineMng::DetermineProcessingLevels(const SProcessParams* params) {
    KVL_TRACE();
    const SProcessParams& p = params ? *params : *m_pDoc->GetProcessParams();
    auto append = [this](Level level, const CString& label) {
        CProcessedGridLine::SProcessLevelInfo info;
        info.level = level;
        info.label = label;
        m_levelList.Add(info);
    };
    m_levelList.RemoveAll();
    CString label = "Raw Data";
    append(Level::eRaw, label);
    if (p.Dewow) {
        // Assigned and not appended: the chain starts as "Dewow", without "Raw Data" in front.
        // Background subtraction is offered only on top of it.
        label = "Dewow";
        append(Level::eDewow, label);
    }
    if (p.BackgroundSubtraction && p.Dewow) {
        label += " + Bgr. Subtraction";
        append(Level::eBgrSub, label);
    }
    // The gain text goes into this entry alone and not into label. With dewow, background
    // subtraction, gain and migration on, the entry after the gain therefore reads "Dewow + Bgr.
    // Subtraction + Migration".
    if (p.Gain)
        append(Level::eSecGain, label + " + Gain (Recommended)");
    if (p.SliceProcessing && HasVelocity(p)) {
        if (p.Migration) {
            label += " + Migration";
            append(Level::eMigr, label);
        }
        if (p.Envelope) {
            label += " + Envelope";
            append(Level::eEnvelope, label);
        }
        if (p.AmplitudeEqualization) {
            label += " + Amplitude Equalization";
            append(Level::eAmpEq, label);
        }
    }
    append(Level::eReduction, "Depth Slice Processing");
}

// The list is cut to the smallest count any readable line reports, so that a slice in it exists in
// all of them: counts of 12, 9 and 10 leave at most 9 entries. With no readable line the limit
// stays at INT_MAX and the list stays empty.
void CProcessedLineMng::GetAvailableSlices() {
    KVL_TRACE();
    m_sliceList.RemoveAll();
    if (!m_pDoc->GetProcessParams()->SliceProcessing)
        return;
    int smallest = INT_MAX;
    for (const CProcessedGridLine* line : ReadableLines())
        smallest = std::min(smallest, line->GetAvailableSlices(&m_sliceList));
    while (m_sliceList.GetSize() > smallest)
        m_sliceList.RemoveAt(m_sliceList.GetUpperBound());
}

void CProcessedLineMng::InvalidateAll(Level level) {
    for (CProcessedGridLine* line : AllLines())
        line->InvalidateData(level);
}

// Each group of parameters is compared with the snapshot and drops the levels it affects. The
// amplitude equalisation estimate is drawn from the envelope level, so changes to dewow,
// background subtraction, migration or envelope also clear m_ampEqAutoDone and have it estimated
// again.
void CProcessedLineMng::UpdateParameters() {
    KVL_TRACE();
    const SProcessParams& now = *m_pDoc->GetProcessParams();
    // A reference to the cache, not a copy: the cache may be overwritten only after the last
    // comparison, or every later check would find no change.
    const SProcessParams& was = m_paramCache;

    if (now.Dewow != was.Dewow) {
        InvalidateAll(Level::eDewow);
        m_ampEqAutoDone = false;
    }

    // The dewow switch counts too, since this level builds on it. The local value matters only
    // while local subtraction is on; editing it otherwise drops nothing.
    const bool bgrChanged =
        now.BackgroundSubtraction != was.BackgroundSubtraction || now.Dewow != was.Dewow ||
        now.BackgroundSubtractionLocal != was.BackgroundSubtractionLocal ||
        (now.BackgroundSubtractionLocal && !SameMeasure(now.BgrSubLocalValue, was.BgrSubLocalValue));
    if (bgrChanged) {
        // Without dewow the level below holds no average trace yet; make it again with one.
        const bool bgrOnWithoutDewow = now.BackgroundSubtraction && !was.BackgroundSubtraction && !now.Dewow;
        InvalidateAll(bgrOnWithoutDewow ? Level::eDewow : Level::eBgrSub);
        m_ampEqAutoDone = false;
    }

    // Also while the gain is off, so that switching it on never shows a level made with old values.
    const SGainParams& cachedGain = now.User_Gain ? was.ActiveGain : was.AutoGain;
    if (!SameGain(now.ActiveGain, cachedGain))
        InvalidateAll(Level::eSecGain);

    if (now.AmplitudeEqualization != was.AmplitudeEqualization ||
        now.AmplitudeEqualizationUser != was.AmplitudeEqualizationUser ||
        !SameDouble(now.AmplitudeAttenuation, was.AmplitudeAttenuation) ||
        !SameDouble(now.AmpEqStartGain, was.AmpEqStartGain) ||
        !SameDouble(now.AmpEqMaxGain, was.AmpEqMaxGain)) {
        InvalidateAll(Level::eAmpEq);
        m_ampEqAutoDone = false;
    }

    // Velocity is an input of migration, so a new value counts like switching migration itself. It
    // appears again in the slice check below.
    if (now.Migration != was.Migration || !SameMeasure(now.GPRVelocity, was.GPRVelocity)) {
        InvalidateAll(Level::eMigr);
        m_ampEqAutoDone = false;
    }

    if (now.Envelope != was.Envelope) {
        InvalidateAll(Level::eEnvelope);
        m_ampEqAutoDone = false;
    }

    if (!SameMeasure(now.SliceResolution, was.SliceResolution))
        InvalidateAll(Level::eReduction);

    if (now.SliceByTime != was.SliceByTime || now.SliceProcessing != was.SliceProcessing ||
        !SameMeasure(now.SliceThickness, was.SliceThickness) ||
        !SameDouble(now.SliceOverlap, was.SliceOverlap) || !SameMeasure(now.GPRVelocity, was.GPRVelocity) ||
        !SameMeasure(now.MaxSliceDepth, was.MaxSliceDepth)) {
        InvalidateAll(Level::eSlice);
        // The chosen slice may no longer match the new slicing, so the document selects again once
        // the old slices are dropped.
        m_pDoc->ReselectSlice();
    }

    m_paramCache = *m_pDoc->GetProcessParams();
    DetermineProcessingLevels(nullptr);
}

int CProcessedLineMng::GetLineCount(ELineType type) const {
    KVL_TRACE();
    if (type == eXLine)
        return m_xLines.GetSize();
    if (type == eYLine)
        return m_yLines.GetSize();
    return 0;
}

// For eAnyLine the index is ignored and the first X line is returned, or the first Y line when
// there are no X lines. An index out of range gives null.
CProcessedGridLine* CProcessedLineMng::GetProcessedLine(int index, ELineType type) const {
    KVL_TRACE();
    if (type == eAnyLine) {
        if (!m_xLines.IsEmpty())
            return m_xLines[0];
        return m_yLines.IsEmpty() ? nullptr : m_yLines[0];
    }
    const CArray<CProcessedGridLine*>* lines = nullptr;
    if (type == eXLine)
        lines = &m_xLines;
    else if (type == eYLine)
        lines = &m_yLines;
    if (!lines || index < 0 || index >= lines->GetSize())
        return nullptr;
    return (*lines)[index];
}

// The first line stands for the whole grid here. Null means that the grid has no lines, and the
// estimates use this as their test before they start.
const CProcessedGridLine::SGPRParam* CProcessedLineMng::GetGPRParam() const {
    KVL_TRACE();
    const CProcessedGridLine* first = GetProcessedLine(0, eAnyLine);
    return first ? first->GetGPRParam() : nullptr;
}

// Averages the lines' own average traces into one for the grid; a trace already made is returned
// at once. Null means either that it could not be made or, inside a line job, that the job has to
// wait for it.
BrixDataPtr* CProcessedLineMng::GetAvgTrace(int& busySteps) {
    KVL_TRACE();
    if (m_avgTrace.block)
        return &m_avgTrace;
    // A job works on one line and cannot wait for all the others, so it leaves a note of its need.
    // MakeLevelOfLines reads the note and calls this method again outside the jobs.
    if (SLineJob* job = CurrentLineJob()) {
        job->need = EGridNeed::eAverageTrace;
        return nullptr;
    }
    // Only each line's own average trace is wanted of its dewow level. A line found unreadable
    // on the way is left out, and the others are asked again.
    std::vector<CProcessedGridLine*> lines = ReadableLines();
    while (!MakeLevelOfLines(Level::eDewow, lines, true, true, busySteps)) {
        std::vector<CProcessedGridLine*> readable = ReadableLines();
        // Trying again makes sense only if a line has dropped out. If 10 lines fail and 9 are
        // still readable, the 9 are tried; if those fail and 9 remain readable, the cause lies
        // elsewhere and the search ends.
        if (readable.size() == lines.size())
            return nullptr;
        lines = std::move(readable);
    }
    const int samples = GetMaxSampleCount();
    if (samples < 1 || lines.empty())
        return nullptr;
    // The sums need 32 bits, since two samples of 30000 already exceed the 16-bit range. A count
    // is kept for each sample position. The calls with 0 collect the lines, and the last one with
    // 1 writes the average.
    BrixDataPtr sum;
    BrixDataPtr count;
    BrixClear(&sum);
    BrixClear(&count);
    BrixAlloc(&m_avgTrace, sizeof(int16_t), samples, 1, 1, 1);
    BrixAlloc(&sum, sizeof(int32_t), samples, 1, 1, 1);
    BrixAlloc(&count, sizeof(int32_t), samples, 1, 1, 1);
    for (CProcessedGridLine* line : lines)
        averageCDP(line->GetAverageTrace(), &sum, &count, 0);
    averageCDP(&m_avgTrace, &sum, &count, 1);
    BrixRelease(&sum);
    BrixRelease(&count);
    return &m_avgTrace;
}

// Estimates gain parameters from the extremes of a level over all readable lines. The grid must
// have at least one line, as the parameters of the first are used unchecked; both callers test
// this beforehand.
Sec2GainParam CProcessedLineMng::EstimateSec2(Level level, int& busySteps, double gainRatio,
                                              double targetSlope, double attenuationStep) {
    const CProcessedGridLine::SGPRParam* param = GetGPRParam();
    ICdpDataSource::SEGprParam gpr{};
    gpr.traceDistance = Metres(param->traceStep);
    gpr.timeZero = param->timeZeroSample;
    gpr.samplingInterval = KTQ::CMeasure::ConvertTo(param->samplingInterval, KTQ::eNanosecond).value;
    gpr.frequency = param->frequency;
    gpr.antennaSeparation = Metres(param->antennaSeparation);

    // A line keeps the statistics of a level it made; the levels made from it stay unless
    // the line did not make them itself. The others make the level again.
    std::vector<CProcessedGridLine*> lacking;
    for (CProcessedGridLine* line : ReadableLines()) {
        if (line->GetLevelStats(level)) {
            line->InvalidateUnmade(level);
            continue;
        }
        line->InvalidateData(level);
        lacking.push_back(line);
    }
    // The data of the level is dropped line by line to save memory, as only the statistics are
    // wanted. One failing line does not stop the rest.
    MakeLevelOfLines(level, lacking, true, false, busySteps);
    // A fresh block keeps extremes of an earlier estimate, perhaps of another level, out of this
    // one.
    BrixRelease(&m_sampleStats);
    BrixAlloc(&m_sampleStats, sizeof(SCDPPrc_DataStatsMode), GetMaxSampleCount(), 1, 1, 1);
    // A line that failed adds nothing.
    for (CProcessedGridLine* line : ReadableLines()) {
        if (const BrixDataPtr* stats = line->GetLevelStats(level))
            MergeSampleStats(&m_sampleStats, const_cast<BrixDataPtr*>(stats));
    }
    Sec2GainParam result{};
    CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, gainRatio, 0.1, targetSlope, attenuationStep,
                                              &m_sampleStats, 90, 250);
    return result;
}

// Works from the background subtraction level, the input of the gain. Inside a line job it only
// notes the need, and the document's gains stay as they were until MakeReady calls it again.
void CProcessedLineMng::EstimateAutoGainParams(int& busySteps) {
    if (!GetGPRParam())
        return;
    if (SLineJob* job = CurrentLineJob()) {
        job->need = EGridNeed::eGainEstimate;
        return;
    }
    const Sec2GainParam gain = EstimateSec2(Level::eBgrSub, busySteps, 0.5, 0.0, 0.01);
    // Every gain level is made again with the new values.
    InvalidateAll(Level::eSecGain);
    m_pDoc->SetAutoGainParams(gain.attenuation, gain.startGain, gain.maxGain);
}

// The flag keeps every equalised line from starting the estimate anew; UpdateParameters clears it
// when an input changes. It is tested before the job check, so that restarted jobs go straight on
// once the estimate is there.
void CProcessedLineMng::EstimateAmpEqParams(int& busySteps) {
    if (m_ampEqAutoDone || !GetGPRParam())
        return;
    if (SLineJob* job = CurrentLineJob()) {
        job->need = EGridNeed::eAmpEqEstimate;
        return;
    }
    const Sec2GainParam gain =
        EstimateSec2(Level::eEnvelope, busySteps, m_ampEqMaxGainRatio, m_ampEqSlope, m_ampEqPrecision);
    // Every equalised level is made again with the new values.
    InvalidateAll(Level::eAmpEq);
    m_pDoc->SetAmpEqParams(gain.attenuation, gain.startGain, gain.maxGain);
    m_ampEqAutoDone = true;
}

// Widens the target's range at each sample, so -120 to 300 merged with -200 to 250 gives -200 to
// 300. Only minimum and maximum are merged. Samples beyond the shorter block are left alone, which
// lets lines of different trace lengths share one target.
void CProcessedLineMng::MergeSampleStats(BrixDataPtr* target, BrixDataPtr* source) {
    const int n = std::min(BlockLength(target), BlockLength(source));
    for (int i = 0; i < n; ++i) {
        auto* to =
            reinterpret_cast<SCDPPrc_DataStatsMode*>(target->view.base + i * target->view.axis[0].stride);
        const auto* from = reinterpret_cast<const SCDPPrc_DataStatsMode*>(source->view.base +
                                                                          i * source->view.axis[0].stride);
        to->minimum = std::min(to->minimum, from->minimum);
        to->maximum = std::max(to->maximum, from->maximum);
    }
}

// Unreadable lines count as well, so blocks of this size have room for the trace of any line.
// Without lines the result is 0, and callers must not average anything.
int CProcessedLineMng::GetMaxSampleCount() const {
    int largest = 0;
    for (const CProcessedGridLine* line : AllLines())
        largest = std::max(largest, line->GetGPRParam()->samplesPerTrace);
    return largest;
}

// Compared in metres because lines may use different units, but returned in the unit of the line
// it came from. Zero metres means that no line gave a larger value.
KTQ::SMeasure CProcessedLineMng::GetMaxResolution() const {
    KVL_TRACE();
    KTQ::SMeasure result(0.0, KTQ::eMeter);
    for (const CProcessedGridLine* line : AllLines()) {
        const KTQ::SMeasure resolution = line->GetMaxResolution();
        if (Metres(resolution) > Metres(result))
            result = resolution;
    }
    return result;
}

// Returns the smallest of the lines' maximum depths, so that the depth is reached by every
// readable line: 4 m, 3 m and 5 m give 3 m. With no readable line the result stays at INT_MAX
// metres, which callers must be ready for.
KTQ::SMeasure CProcessedLineMng::GetMaxDepth(double velocity) {
    KVL_TRACE();
    KTQ::SMeasure result(INT_MAX, KTQ::eMeter);
    // Every line's raw data is loaded (on as many threads as processing uses), whether it can be
    // read or not: what cannot is told later, line by line.
    int busySteps = 0;
    const std::vector<CProcessedGridLine*> lines = AllLines();
    MakeLevelOfLines(Level::eRaw, lines, false, false, busySteps);
    for (CProcessedGridLine* line : ReadableLines()) {
        const KTQ::SMeasure depth = line->GetMaxDepth(velocity);
        if (Metres(depth) < Metres(result))
            result = depth;
    }
    return result;
}

// Takes the longest line, where GetMaxDepth takes the shallowest. The end value is used as
// nanoseconds without conversion.
KTQ::SMeasure CProcessedLineMng::GetMaxTime() const {
    KTQ::SMeasure result(0.0, KTQ::eNanosecond);
    for (const CProcessedGridLine* line : AllLines()) {
        double end = 0.0;
        line->GetTimeRange(&end, nullptr);
        result.value = std::max(result.value, end);
    }
    return result;
}

bool CProcessedLineMng::RemoveTempFiles() {
    KVL_TRACE();
    // After the first failure no further line is asked.
    for (CProcessedGridLine* line : AllLines())
        if (!line->RemoveTempFiles())
            return false;
    return true;
}

// Keeps the finished data in the lines and gives up at the first failure.
bool CProcessedLineMng::MakeLevel(Level level, const std::vector<CProcessedGridLine*>& lines,
                                  int& busySteps) {
    KVL_TRACE();
    return MakeLevelOfLines(level, lines, false, true, busySteps);
}

// Sets up no line jobs, so a line that needs a grid result has it made within its own call.
// Without stopAtFailure the remaining lines are still tried, but the result is false all the same.
bool CProcessedLineMng::MakeOneByOne(Level level, const std::vector<CProcessedGridLine*>& lines,
                                     bool dropAfter, bool stopAtFailure, int& busySteps) {
    bool ok = true;
    for (CProcessedGridLine* line : lines) {
        if (!line->GetProcessedData(level, busySteps)) {
            ok = false;
            if (stopAtFailure)
                return false;
            continue;
        }
        if (dropAfter)
            line->DeleteData(level);
    }
    return ok;
}

bool CProcessedLineMng::MakeLevelOfLines(Level level, const std::vector<CProcessedGridLine*>& lines,
                                         bool dropAfter, bool stopAtFailure, int& busySteps) {
    // With one thread or a single line, jobs would bring nothing, so the lines are made in turn.
    const int threads = CLineJobs::ThreadCount(m_threads);
    if (threads < 2 || lines.size() < 2)
        return MakeOneByOne(level, lines, dropAfter, stopAtFailure, busySteps);
    std::vector<CProcessedGridLine*> pending = lines;
    // Remembers which grid results were made in this call. Each pass must add a new one or leave
    // the loop, which keeps lines from waiting for the same result for ever.
    std::set<EGridNeed> madeReady;
    bool ok = true;
    while (!pending.empty()) {
        std::vector<SLineJob> jobs(pending.size());
        for (size_t i = 0; i < pending.size(); ++i) {
            jobs[i].line = pending[i];
            jobs[i].level = level;
            jobs[i].dropAfter = dropAfter;
        }
        CLineJobs::Run(jobs, threads, stopAtFailure, busySteps);
        // Lines that wait for the grid stopped before they made anything; they start again
        // once the first one's wait is over.
        std::vector<CProcessedGridLine*> waiting;
        EGridNeed need = EGridNeed::eNone;
        for (const SLineJob& job : jobs) {
            if (job.ok)
                continue;
            if (job.need == EGridNeed::eNone) {
                ok = false;
                if (stopAtFailure)
                    break;
                continue;
            }
            // Only the first waiting line's need is met in a pass. If one line waits for the
            // average trace and a later one for the gain estimate, both start again after the
            // trace is made, and the second reports its need in the next pass.
            if (waiting.empty())
                need = job.need;
            waiting.push_back(job.line);
        }
        if (waiting.empty())
            break;
        // A result made ready that is still awaited (a document that keeps its gains
        // unestimated) is left to each line in turn, as on one thread.
        if (madeReady.count(need))
            return MakeOneByOne(level, waiting, dropAfter, stopAtFailure, busySteps) && ok;
        madeReady.insert(need);
        // This may come back into MakeLevelOfLines for a lower level, as the average trace does
        // for dewow; the inner call has its own pending list and its own set of results.
        if (!MakeReady(need, busySteps))
            return false;
        pending = waiting;
    }
    return ok;
}

// Must run outside a line job, or the calls would only note the need again. The estimates return
// true even when they changed nothing; a line that still waits afterwards is caught by madeReady
// and handled in turn.
bool CProcessedLineMng::MakeReady(EGridNeed need, int& busySteps) {
    switch (need) {
    case EGridNeed::eAverageTrace:
        return GetAvgTrace(busySteps) != nullptr;
    case EGridNeed::eAmpEqEstimate:
        EstimateAmpEqParams(busySteps);
        return true;
    case EGridNeed::eGainEstimate:
        EstimateAutoGainParams(busySteps);
        return true;
    default:
        return true;
    }
}
