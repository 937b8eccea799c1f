/*
 * Makes the processing levels of one grid line on demand, each from the level that kLevelRows
 * names as its source. LoadLineInfo comes first, since block sizes, positions and temporary file
 * names rest on it. GetProcessedData then returns a level from memory, from its cached file while
 * the key matches, or through ProcessData, which asks for the source in the same way, down to the
 * recordings. For each level m_valid says that it may be used or loaded, m_inMemory that its block
 * is filled, m_made that this object made it. InvalidateData clears a level and those made from
 * it.
 */
#include "karvel/data/ProcessedGridLine.h"

#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "karvel/data/BrixFileData.h"
#include "karvel/data/Dt1File.h"
#include "karvel/data/LevelKey.h"
#include "karvel/data/LineJobs.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/ProcessingDocument.h"
#include "karvel/data/ProjectTempPath.h"
#include "karvel/data/StepViews.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/Measures.h"
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/GprConversion.h"
#include "platform/gui/AfxMessageBox.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The header of a recorded trace precedes its samples in the block: 128 bytes are 64 words,
// numbered -64 to -1, so that word 0 is the first sample.
constexpr int kHeaderBytes = 128;
constexpr int kHeaderWords = kHeaderBytes / 2;
constexpr double kDewowWindow = 1.33;    // pulse widths
constexpr double kPulseWidthNs = 1500.0; // one pulse width in ns times the frequency in MHz

// A block that cannot be had is told; the step that needed it fails.
void OutOfMemory() {
    ShowLineMessage("Error allocating memory for CDP.");
}

// On a worker the line stopped for a grid-wide result that the calling thread makes.
bool WaitsForGrid() {
    const SLineJob* job = CurrentLineJob();
    return job && job->need != EGridNeed::eNone;
}

// More reduced traces than recorded ones, by this factor, come from positions, a trace step or a
// resolution that cannot be right.
constexpr double kMaxReducedPerTrace = 16.0;
// A line's span and its traces times its trace step may differ by this factor, plus a margin.
constexpr double kSpanFactor = 10.0;
constexpr double kSpanMarginM = 10.0;

// A missing file counts as removed.
bool RemoveFile(const CString& path) {
    return std::remove(path) == 0 || errno == ENOENT;
}

// The key file holds the key and nothing else; a short or failed write is a failure.
bool WriteKeyFile(const CString& path, const CString& key) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    // fclose writes out what is still buffered, so a full disk may show only there; it runs in any
    // case, or the file would stay open after a failed fputs.
    const bool written = std::fputs(key, file) >= 0;
    return std::fclose(file) == 0 && written;
}

// Only a regular file is read, never waited on.
CString ReadKeyFile(const CString& path) {
    // O_NONBLOCK keeps the open of a pipe without a writer from hanging; fstat then turns away all
    // but regular files.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return CString();
    struct stat info {};
    // Room for far more than the sixteen digits of a key, with one byte held back for the
    // terminating zero. A failed read gives an empty text, which matches no key.
    char text[64] = {};
    ssize_t n = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return CString(std::string(text, n > 0 ? size_t(n) : 0).c_str());
}

// A level file that cannot be written (a full disk) stops the cache for the rest of the run, so
// that the cache takes no more of the disk; the user hears of it once.
void StopCaching(const CString& folder, int error) {
    IAppServices* app = GetAppServices();
    if (!app || !app->StopLevelCache())
        return;
    CString text;
    text.Format("Karvel cannot write its processed data to the temporary files in\n%s\n(%s).\n"
                "Nothing more is cached until Karvel is closed; processed data are made again when "
                "needed.",
                folder.GetString(), std::strerror(error));
    ShowLineMessage(text);
}

using enum CProcessedGridLine::EProcessLevel;
using Level = CProcessedGridLine::EProcessLevel;
constexpr int kLevelCount = CProcessedGridLine::kLevelCount;
constexpr int kFromFiles = -1;

// What each processing level is: the tag of its temporary file, the level it is made from and
// whether its temporary file is kept by default.
struct SLevelRow {
    Level level;
    const char* tag;
    int source;
    bool cachedByDefault;
};

// clang-format off
constexpr SLevelRow kLevelRows[kLevelCount] = {
    // level     tag        made from    cached
    {eRaw,       "Raw",     kFromFiles,  false},
    {eDewow,     "Dewow",   eRaw,        false},
    {eBgrSub,    "BgrSub",  eDewow,      false},
    {eMigr,      "Migr",    eBgrSub,     true},
    {eEnvelope,  "Envelo",  eMigr,       false},
    {eAmpEq,     "AmpEq",   eEnvelope,   false},
    {eReduction, "Reduc",   eAmpEq,      false},
    {eSlice,     "Slice",   eReduction,  true},
    {eSecGain,   "SecGain", eBgrSub,     true},
};
// clang-format on

constexpr bool RowsInLevelOrder() {
    // LevelTag, SourceLevel and the stale lists index kLevelRows by level, so a row out of place
    // would give a level another's tag and source.
    for (int i = 0; i < kLevelCount; ++i) {
        if (kLevelRows[i].level != i)
            return false;
    }
    return true;
}
static_assert(RowsInLevelOrder());

// Levels in the order their temporary files are removed.
struct SLevelList {
    int count = 0;
    Level levels[kLevelCount] = {};
};

// The levels made from `level`, each followed by those made from it, later levels first.
constexpr void AddMadeFrom(SLevelList& list, Level level) {
    // Every level has one source, so it enters a list once and the array of kLevelCount entries
    // cannot overflow. For eBgrSub, StaleLevels gives eBgrSub, eSecGain, eMigr, eEnvelope, eAmpEq,
    // eReduction, eSlice.
    for (int l = kLevelCount - 1; l >= 0; --l) {
        if (kLevelRows[l].source != level)
            continue;
        list.levels[list.count++] = kLevelRows[l].level;
        AddMadeFrom(list, kLevelRows[l].level);
    }
}

// What goes stale when a level changes: the level and every level made from it. The raw level
// is read again from the files, never made, so it never goes stale itself.
constexpr SLevelList StaleLevels(Level level) {
    SLevelList list;
    if (level != eRaw)
        list.levels[list.count++] = level;
    AddMadeFrom(list, level);
    return list;
}

constexpr auto kStaleLevels = [] {
    std::array<SLevelList, kLevelCount> table{};
    for (int l = 0; l < kLevelCount; ++l)
        table[l] = StaleLevels(kLevelRows[l].level);
    return table;
}();

} // namespace

// The inputs every processing step sees.
struct CProcessedGridLine::SStep {
    const SProcessParams& params;
    BrixDataPtr& from;
    BrixDataPtr& to;
    // Set only for the background subtraction with the grid's average; null for the other steps.
    BrixDataPtr* gridTrace;
    const BrixAxisRange* statsRange;
    SCDPPrc_DataStatsMode stats;
};

// Half the path, velocity * time / 2, is the long side of a right triangle with half the
// separation as one short side; the depth is the other. At 0.1 m/ns, 10 ns and antennas 0.6 m
// apart: sqrt(0.25 - 0.09) = 0.4 m. -DBL_MAX marks a time too short to have come from any depth.
double FlightTime2DepthChecked(double time, double velocity, double separation) {
    if (time < 0.0)
        return -DBL_MAX;
    const double a = (separation / 2.0) * (separation / 2.0);
    const double b = (velocity * time / 2.0) * (velocity * time / 2.0);
    if (a > b)
        return -DBL_MAX;
    return std::sqrt(b - a);
}

// Zero time counts from the arrival of the direct wave through air, which takes separation / c:
// about 1 ns for antennas 0.3 m apart.
double FlightTime2ZeroTime(double time, double separation) {
    return time - separation / KTQ::SpeedOfLightInAir;
}

double ZeroTime2FlightTime(double time, double separation) {
    return time + separation / KTQ::SpeedOfLightInAir;
}

// zeroSample counts from 1 and index from 0, hence the + 1. With an interval of 0.5 ns and zero
// sample 11, index 10 is at 0 ns and index 14 at 2 ns.
double SampleIdx2ZeroTime(double index, double interval, double zeroSample) {
    return (index + 1.0 - zeroSample) * interval;
}

double ZeroTime2SampleIdx(double time, double interval, double zeroSample) {
    return zeroSample - 1.0 + time / interval;
}

// The sign follows the time: an index at or before flight time 0 never gives a positive depth, and
// a sample without a depth keeps -DBL_MAX.
double SampleIdx2DepthChecked(double index, double velocity, double separation, double interval,
                              double zeroSample) {
    const double t = KTQ::SampleIdx2FlightTime(index, separation, interval, zeroSample);
    const double d = FlightTime2DepthChecked(t, velocity, separation);
    if (t > 0.0)
        return d;
    return d < 0.0 ? d : -d;
}

void CProcessedGridLine::SGPRParam::Clear() {
    const KTQ::SMeasure zero(0.0, static_cast<KTQ::EUnitType>(0));
    unused = traceStep = samplingInterval = antennaSeparation = zero;
    samplesPerTrace = 0;
    timeZeroSample = 0.0;
    frequency = 0.0;
}

// SaveParameters takes a cleared set as the sign that no file has been read yet.
bool CProcessedGridLine::SGPRParam::IsClear() const {
    SGPRParam cleared;
    cleared.Clear();
    return *this == cleared;
}

bool CProcessedGridLine::SGPRParam::operator==(const SGPRParam& o) const {
    const auto same = [](const KTQ::SMeasure& a, const KTQ::SMeasure& b) {
        return a.value == b.value && a.unit == b.unit;
    };
    return same(unused, o.unused) && same(traceStep, o.traceStep) && samplesPerTrace == o.samplesPerTrace &&
           timeZeroSample == o.timeZeroSample && same(samplingInterval, o.samplingInterval) &&
           same(antennaSeparation, o.antennaSeparation) && frequency == o.frequency;
}

CProcessedGridLine::CProcessedGridLine(IProcessingDocument* doc, CProcessedLineMng* manager,
                                       KTQ::CQsfDataBlockInterface_V110* dataBlock, int grid, int line,
                                       ELineType type)
    : m_pDoc(doc), m_pLineMng(manager), m_pDataBlock(dataBlock), m_line(line), m_grid(grid), m_type(type) {
    KVL_TRACE();
    m_param.Clear();
    BrixClear(&m_averageTrace);
    const KeptLevels kept = manager ? manager->GetKeptLevels() : ReadKeptLevels();
    for (int i = 0; i < kLevelCount; ++i) {
        BrixClear(&m_levels[i]);
        BrixClear(&m_levelStats[i]);
        // Valid but not in memory: the first request tries the files before anything is made.
        m_valid[i] = true;
        m_inMemory[i] = false;
        m_made[i] = false;
        m_statsMade[i] = false;
        m_keepTemp[i] = kept[i];
    }
}

CProcessedGridLine::KeptLevels CProcessedGridLine::ReadKeptLevels() {
    INIAccess* ini = GetAppIniAccess();
    KeptLevels kept{};
    for (int i = 0; i < kLevelCount; ++i) {
        const bool byDefault = kLevelRows[i].cachedByDefault;
        CString key;
        // The keys are numbered by level, so TempFiles3 belongs to eMigr; moving a level in the
        // enum would shift the user's settings.
        key.Format("%s%d", "TempFiles", i);
        kept[i] = ini ? ini->ReadLogical("General", key, byDefault) : byDefault;
    }
    return kept;
}

CProcessedGridLine::~CProcessedGridLine() {
    BrixRelease(&m_averageTrace);
    for (int i = 0; i < kLevelCount; ++i) {
        DeleteData(static_cast<EProcessLevel>(i));
        // A level whose load failed holds a block that is not in memory.
        BrixRelease(&m_levels[i]);
        BrixRelease(&m_levelStats[i]);
    }
}

const char* CProcessedGridLine::LevelTag(EProcessLevel level) {
    return kLevelRows[level].tag;
}

int CProcessedGridLine::SourceLevel(EProcessLevel level) {
    return kLevelRows[level].source;
}

// Everything sized or placed by the line comes from here: parameters, positions, trace count and
// the block of the average trace. It stops at the first problem and returns its code; for some of
// them m_problem holds the numbers.
int CProcessedGridLine::LoadLineInfo(CString projectPath) {
    KVL_TRACE();
    SetupTempDir(projectPath);
    KTQ::CQsfDataBlockInterface::SLineInfo lineInfo;
    if (!m_pDataBlock || !m_pDataBlock->FindLineInfo(&lineInfo, m_line, m_grid, m_type, 0))
        return eNoLineInfo;
    m_fileCount = m_pDataBlock->GetFileCount(m_line, m_grid, m_type, 1);
    int traceOffset = 0;
    m_positions.RemoveAll();
    for (int f = 0; f < m_fileCount; ++f) {
        KTQ::CQsfDataBlockInterface::SFileInfo file;
        const EFileKind kind = LineFile(f, file);
        if (kind == eNoFile)
            return eNoFileInfo;
        if (kind != eGprFile)
            continue;
        const int c = SaveParameters(&file);
        if (c != eLoadOk)
            return c;
        const double step = Metres(m_param.traceStep);
        // The negated test refuses NaN too, for which every comparison is false.
        if (!(step > 0.0) || !std::isfinite(step)) {
            m_problem.Format("line %s: trace step %g m", LineName().GetString(), step);
            return eBadTraceStep;
        }
        for (int p = 0; p < file.positionCount; ++p) {
            const auto& point = file.positions[p];
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                m_problem.Format("line %s: position (%g, %g)", LineName().GetString(), point.x, point.y);
                return eBadPositions;
            }
            SPosition position;
            position.position = KTQ::S2DMeasure(point.x, point.y, point.unit);
            // Trace numbers run on across the files. After a first file of 300 traces, a point at
            // fraction 0.5 of a second one with 201 traces lies at 300 + 100 = trace 400.
            position.traceIndex = traceOffset + point.fraction * (file.traces - 1);
            m_positions.Add(position);
        }
        // Asked as a difference, since the sum itself would overflow.
        if (file.traces > INT_MAX - traceOffset) {
            m_problem.Format("line %s: more than %d traces", LineName().GetString(), INT_MAX);
            return eBadPositions;
        }
        traceOffset += file.traces;
    }
    m_traceCount = traceOffset;
    // Every position function reads the first and the last point.
    if (m_positions.GetSize() == 0)
        return eNoPositions;
    if (!SpanFitsTraces())
        return eBadPositions;
    // One value for each sample of a trace, filled by the dewow step or from that level's AVGTRACE
    // file.
    BrixAlloc(&m_averageTrace, 2, m_param.samplesPerTrace, 1, 1, 1);
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    GetStartEndPositions(start, end, cross, false);
    // A line recorded toward smaller coordinates is turned so that it ascends. Only the points
    // change here; m_reversed has LoadRawData turn the traces each time it reads them.
    if (start > end) {
        ReverseLinePoints();
        m_reversed = true;
    }
    return eLoadOk;
}

// The acquisition settings, the positions and each recording's size, times of change and
// identity on its disk.
CString CProcessedGridLine::RecordingKey() const {
    CLevelKey key("recordings");
    key.Exact("traceStep", m_param.traceStep.value).Integer("traceStepUnit", m_param.traceStep.unit);
    key.Integer("samples", m_param.samplesPerTrace).Exact("timeZeroSample", m_param.timeZeroSample);
    key.Exact("samplingInterval", m_param.samplingInterval.value);
    key.Exact("separation", m_param.antennaSeparation.value).Exact("frequency", m_param.frequency);
    key.Integer("traces", m_traceCount).Flag("reversed", m_reversed);
    for (int i = 0; i < m_positions.GetSize(); ++i) {
        const SPosition& p = m_positions[i];
        key.Exact("x", p.position.x).Exact("y", p.position.y).Integer("unit", p.position.unit);
        key.Exact("trace", p.traceIndex);
    }
    for (int f = 0; f < m_fileCount; ++f) {
        KTQ::CQsfDataBlockInterface::SFileInfo file;
        CString path;
        if (LineFile(f, file) != eGprFile || !RawFilePath(file, path))
            continue;
        key.Text("file", path).Integer("fileTraces", file.traces);
        struct stat info {};
        if (::stat(path, &info) != 0)
            continue;
        key.Integer("size", info.st_size);
        key.Integer("changed", info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
        // What copying a file with its time kept (cp -p, tar, unzip) cannot restore.
        key.Integer("inode", static_cast<long long>(info.st_ino));
        key.Integer("statusChanged", info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec);
    }
    return key.Digest();
}

// The key of a level holds the key of its source, so a change anywhere up the chain reaches every
// level below. A step that is switched off keeps its other values out: with Migration off, a new
// velocity leaves the cached eMigr level current.
CString CProcessedGridLine::LevelKey(EProcessLevel level) const {
    // The recordings as they are now: one replaced while the program runs is noticed too.
    if (level == eRaw)
        return RecordingKey();
    const SProcessParams& p = *m_pDoc->GetProcessParams();
    CLevelKey key(LevelTag(level));
    key.Text("from", LevelKey(static_cast<EProcessLevel>(SourceLevel(level))));
    switch (level) {
    case eDewow:
        // The line's average trace, made here, serves the background subtraction.
        key.Flag("Dewow", p.Dewow).Flag("BackgroundSubtraction", p.BackgroundSubtraction);
        break;
    case eBgrSub:
        key.Flag("BackgroundSubtraction", p.BackgroundSubtraction);
        key.Flag("BackgroundSubtractionLocal", p.BackgroundSubtractionLocal);
        if (p.BackgroundSubtraction && p.BackgroundSubtractionLocal)
            key.Measure("BgrSubLocalValue", p.BgrSubLocalValue);
        // The grid's average trace comes from every line's recordings.
        if (p.BackgroundSubtraction && !p.BackgroundSubtractionLocal && m_pLineMng)
            key.Text("grid", m_pLineMng->GetRecordingsKey());
        break;
    case eMigr:
        key.Flag("Migration", p.Migration);
        if (p.Migration)
            key.Measure("GPRVelocity", p.GPRVelocity);
        break;
    case eEnvelope:
        key.Flag("Envelope", p.Envelope);
        break;
    case eAmpEq:
        key.Flag("AmplitudeEqualization", p.AmplitudeEqualization);
        if (p.AmplitudeEqualization) {
            key.Number("AmplitudeAttenuation", p.AmplitudeAttenuation);
            key.Number("AmpEqStartGain", p.AmpEqStartGain).Number("AmpEqMaxGain", p.AmpEqMaxGain);
        }
        break;
    case eReduction:
        key.Measure("SliceResolution", p.SliceResolution);
        break;
    case eSlice:
        key.Flag("SliceByTime", p.SliceByTime).Measure("SliceThickness", p.SliceThickness);
        key.Number("SliceOverlap", p.SliceOverlap).Measure("MaxSliceDepth", p.MaxSliceDepth);
        // The slice ranges are converted between time and depth with the velocity, so it counts
        // even without migration.
        key.Measure("GPRVelocity", p.GPRVelocity);
        break;
    case eSecGain:
        key.Flag("Gain", p.Gain);
        if (p.Gain) {
            key.Number("Media_Attenuation", p.ActiveGain.Media_Attenuation);
            key.Number("Start_Gain", p.ActiveGain.Start_Gain)
                .Number("Maximum_Gain", p.ActiveGain.Maximum_Gain);
        }
        break;
    default:
        break;
    }
    return key.Digest();
}

// Positions that span far more or far less than the line's traces at its trace step cannot be
// right: the reduced level would be sized by them.
bool CProcessedGridLine::SpanFitsTraces() {
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    GetStartEndPositions(start, end, cross, false);
    const double span = std::fabs(end - start);
    const double step = Metres(m_param.traceStep);
    const double recorded = m_traceCount * step;
    // 1000 traces at 0.05 m record 50 m, and a span from 4 m to 510 m is let through. Written as
    // the case that passes, so that a NaN is refused.
    if (span <= kSpanFactor * recorded + kSpanMarginM && recorded <= kSpanFactor * span + kSpanMarginM)
        return true;
    m_problem.Format("line %s: its positions span %g m, but its %d traces at %g m cover %g m",
                     LineName().GetString(), span, m_traceCount, step, recorded);
    return false;
}

CString CProcessedGridLine::LineName() const {
    return GetLineInfo().name;
}

// The first recording sets the line's parameters and the later ones must equal them exactly, since
// one block holds all their traces with a single trace length and scale.
int CProcessedGridLine::SaveParameters(const KTQ::CQsfDataBlockInterface::SFileInfo* file) {
    KVL_TRACE();
    SGPRParam param;
    param.Clear();
    const bool first = m_param.IsClear();
    const KTQ::CQsfSettingsBlock_V110* settings = file->settings;
    // This check comes first: without settings the separation is 0, so the method leaves before
    // settings is followed below.
    param.antennaSeparation = CalculateAntennaSepatation(settings);
    if (param.antennaSeparation.value < kMeasureTolerance)
        return eBadSeparation;
    param.samplesPerTrace = file->samples;
    if (param.samplesPerTrace < 1)
        return eBadSampleCount;
    param.frequency = settings->frequency;
    if (param.frequency < kMeasureTolerance)
        return eBadFrequency;
    param.samplingInterval = KTQ::SMeasure(settings->samplingInterval, KTQ::eNanosecond);
    if (param.samplingInterval.value < kMeasureTolerance)
        return eBadInterval;
    param.timeZeroSample = settings->timeZeroSample;
    if (param.timeZeroSample < 0.0)
        return eBadTimeZero;
    param.traceStep = settings->traceStep;
    if (first) {
        m_param = param;
        return eLoadOk;
    }
    return m_param != param ? eParamMismatch : eLoadOk;
}

KTQ::SMeasure CProcessedGridLine::CalculateAntennaSepatation(const KTQ::CQsfSettingsBlock_V110* settings) {
    if (!settings)
        return KTQ::SMeasure(0.0, KTQ::eMeter);
    const auto& a = settings->transmitter;
    const auto& b = settings->receiver;
    const double d =
        std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    return KTQ::SMeasure(d, KTQ::eMeter);
}

KTQ::CQsfDataBlockInterface::SLineInfo CProcessedGridLine::GetLineInfo() const {
    KVL_TRACE();
    KTQ::CQsfDataBlockInterface::SLineInfo info;
    if (m_pDataBlock)
        m_pDataBlock->FindLineInfo(&info, m_line, m_grid, m_type, 0);
    return info;
}

// The coordinate that changes gives start and end, the other one the cross position; all three are
// 0 without points. The end of the reduced line is counted in whole cells: start 2 m, resolution
// 0.1 m and 100 reduced traces give 12 m.
void CProcessedGridLine::GetStartEndPositions(double& start, double& end, double& cross, bool reduced) const {
    KVL_TRACE();
    start = end = cross = 0.0;
    if (m_positions.GetSize() == 0)
        return;
    const KTQ::S2DMeasure p0 = KTQ::CMeasure::ConvertTo(m_positions[0].position, KTQ::eMeter);
    const KTQ::S2DMeasure pN =
        KTQ::CMeasure::ConvertTo(m_positions[m_positions.GetUpperBound()].position, KTQ::eMeter);
    if (std::fabs(p0.y - pN.y) < kMeasureTolerance) {
        start = p0.x;
        end = pN.x;
        cross = p0.y;
    } else {
        start = p0.y;
        end = pN.y;
        cross = p0.x;
    }
    // ReducedTraceCount calls back with reduced false, so the two do not recurse without end.
    if (reduced)
        end = start + Metres(m_pDoc->GetProcessParams()->SliceResolution) * ReducedTraceCount();
}

// The last trace covers one more step, so the length is end - start + trace step. From 0 to 9.9 m
// at 0.1 m with a resolution of 0.5 m: 10 / 0.5 = 20, and the added 0.5 rounds to the nearest
// count. 0 means that no reduced line can be made.
int CProcessedGridLine::ReducedTraceCount() const {
    KVL_TRACE();
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    GetStartEndPositions(start, end, cross, false);
    const double resolution = Metres(m_pDoc->GetProcessParams()->SliceResolution);
    if (resolution < kMeasureTolerance)
        return 0;
    const double count = std::fabs((end + Metres(m_param.traceStep) - start) / resolution) + 0.5;
    // The negated test turns NaN into 0 too, before the cast, which is undefined for it.
    if (!(count <= kMaxReducedPerTrace * std::max(m_traceCount, 1)))
        return 0;
    return static_cast<int>(count);
}

void CProcessedGridLine::ReverseLinePoints() {
    KVL_TRACE();
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    GetStartEndPositions(start, end, cross, false);
    // The ends come in metres but the points keep their stored unit, so ends and step are
    // converted to the unit of the first point.
    const KTQ::EUnitType unit = m_positions[0].position.unit;
    start = KTQ::CMeasure::ConvertTo(start, KTQ::eMeter, unit);
    end = KTQ::CMeasure::ConvertTo(end, KTQ::eMeter, unit);
    const double step = KTQ::CMeasure::ConvertTo(m_param.traceStep, unit).value;
    for (int i = 0; i < m_positions.GetSize(); ++i) {
        SPosition& p = m_positions[i];
        double& along = m_type == eXLine ? p.position.x : p.position.y;
        along = (start + end) - along - step;
        p.traceIndex = (m_traceCount - 1) - p.traceIndex;
    }
}

// The widest trace spacing found between two neighbouring points, in the points' unit. Points at
// 0, 1 and 3 m for traces 0, 10 and 20 give 0.15 over the whole line and 0.1 and 0.2 by segment,
// so 0.2.
KTQ::SMeasure CProcessedGridLine::GetMaxResolution() const {
    KVL_TRACE();
    const int n = m_positions.GetSize();
    if (n == 0)
        return KTQ::SMeasure(0.0, KTQ::eMeter);
    const SPosition& first = m_positions[0];
    const SPosition& last = m_positions[n - 1];
    KTQ::SMeasure result(0.0, last.position.unit);
    const auto along = [this](const SPosition& p) { return m_type == eXLine ? p.position.x : p.position.y; };
    const double di = last.traceIndex - first.traceIndex;
    if (di <= 0.0)
        return result;
    result.value = (along(last) - along(first)) / di;
    for (int i = 1; i < n; ++i) {
        const double step = m_positions[i].traceIndex - m_positions[i - 1].traceIndex;
        if (step <= 0.0)
            continue;
        const double value = (along(m_positions[i]) - along(m_positions[i - 1])) / step;
        if (value > result.value)
            result.value = value;
    }
    return result;
}

// samplesPerTrace is the index one past the last sample, so the depth is that of the trace's lower
// end.
KTQ::SMeasure CProcessedGridLine::GetMaxDepth(double velocity) const {
    KVL_TRACE();
    return KTQ::SMeasure(SampleIdx2Depth(m_param.samplesPerTrace, velocity), KTQ::eMeter);
}

// With null it only counts. A range of 2 m, a thickness of 0.5 m and 50 % overlap give (2 - 0.5) /
// 0.5 / 0.5 + 1 = 7 slices: 0 to 0.5, 0.25 to 0.75 and so on to 1.5 to 2. The list is emptied
// first, so a refusal leaves none.
int CProcessedGridLine::GetAvailableSlices(CArray<SSliceInfo>* slices) const {
    KVL_TRACE();
    CArray<SSliceInfo> local;
    CArray<SSliceInfo>& list = slices ? *slices : local;
    list.RemoveAll();
    const SProcessParams& params = *m_pDoc->GetProcessParams();
    // No velocity, or one below zero, places no slice.
    if (!(params.GPRVelocity.value >= kMeasureTolerance))
        return 0;
    double range = 0.0;
    double cap = 0.0;
    double thickness = 0.0;
    if (params.SliceByTime) {
        range = SampleIdx2Time(m_param.samplesPerTrace);
        cap = params.MaxSliceDepth.value;
        thickness = params.SliceThickness.value;
    } else {
        range = SampleIdx2Depth(m_param.samplesPerTrace, 0.0);
        cap = Metres(params.MaxSliceDepth);
        thickness = Metres(params.SliceThickness);
    }
    range = std::min(range, cap);
    const double overlap = params.SliceOverlap / 100.0;
    // A slice of no thickness, or one that overlaps its neighbour wholly, never ends the list.
    if (thickness <= 0.0 || overlap >= 1.0)
        return 0;
    const double count = (range - thickness) / thickness / (1.0 - overlap) + 1.0;
    // Slices thinner than the samples of a trace hold nothing new: more slices than samples
    // are refused.
    if (!(count >= 1.0) || count > m_param.samplesPerTrace)
        return 0;
    double from = 0.0;
    // A fraction of a slice at the bottom is dropped, so no slice reaches past the range.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const double to = from + thickness;
        SSliceInfo slice;
        if (params.SliceByTime) {
            slice.timeRange = KTQ::S2DMeasure(from, to, KTQ::eNanosecond);
            slice.depthRange = KTQ::S2DMeasure(Time2Depth(from, 0.0), Time2Depth(to, 0.0), KTQ::eMeter);
        } else {
            slice.depthRange = KTQ::S2DMeasure(from, to, KTQ::eMeter);
            slice.timeRange = KTQ::S2DMeasure(Depth2Time(from, 0.0), Depth2Time(to, 0.0), KTQ::eNanosecond);
        }
        list.Add(slice);
        from = to - thickness * overlap;
    }
    return list.GetSize();
}

// A velocity of about 0 asks for the document's, converted to metres per nanosecond;
// GetAvailableSlices passes 0.0 for that.
double CProcessedGridLine::Velocity(double velocity) const {
    if (std::fabs(velocity) >= kMeasureTolerance)
        return velocity;
    return KTQ::CMeasure::ConvertTo(m_pDoc->GetProcessParams()->GPRVelocity, KTQ::eMeterPerNanosecond).value;
}

double CProcessedGridLine::Time2SampleIdx(double time) const {
    KVL_TRACE();
    return ZeroTime2SampleIdx(time, m_param.samplingInterval.value, m_param.timeZeroSample);
}

double CProcessedGridLine::SampleIdx2Time(double index) const {
    KVL_TRACE();
    return SampleIdx2ZeroTime(index, m_param.samplingInterval.value, m_param.timeZeroSample);
}

double CProcessedGridLine::Time2Depth(double time, double velocity) const {
    KVL_TRACE();
    return SampleIdx2Depth(Time2SampleIdx(time), velocity);
}

double CProcessedGridLine::SampleIdx2Depth(double index, double velocity) const {
    KVL_TRACE();
    return SampleIdx2DepthChecked(index, Velocity(velocity), m_param.antennaSeparation.value,
                                  m_param.samplingInterval.value, m_param.timeZeroSample);
}

double CProcessedGridLine::Depth2SampleIdx(double depth, double velocity) const {
    KVL_TRACE();
    return KTQ::Depth2SampleIdx(depth, Velocity(velocity), m_param.antennaSeparation.value,
                                m_param.samplingInterval.value, m_param.timeZeroSample);
}

double CProcessedGridLine::Depth2Time(double depth, double velocity) const {
    KVL_TRACE();
    return SampleIdx2ZeroTime(Depth2SampleIdx(depth, velocity), m_param.samplingInterval.value,
                              m_param.timeZeroSample);
}

// Either pointer may be null. The end is the last sample's time, while GetAvailableSlices and
// GetMaxDepth reckon to one sample further.
void CProcessedGridLine::GetTimeRange(double* end, double* start) const {
    if (start)
        *start = SampleIdx2Time(0);
    if (end)
        *end = SampleIdx2Time(m_param.samplesPerTrace - 1);
}

// ---- processing levels and their temporary files ----

bool CProcessedGridLine::SetupTempDir(CString projectPath) {
    KVL_TRACE();
    const SProjectTempPath temp = ProjectTempPath(projectPath.GetString());
    m_basePath = temp.base.c_str();
    m_tempBasePath = (temp.folder + "/" + temp.name).c_str();
    std::error_code ec;
    // create_directory answers false for a folder that is already there as well as for a failure,
    // so false alone is no error.
    return std::filesystem::create_directory(temp.folder, ec);
}

CString CProcessedGridLine::GetTempFileName(const char* tag) const {
    CString name;
    name.Format("%s-%d-%s-%d[%s].tmp", m_tempBasePath.GetString(), m_grid, m_type == eXLine ? "X" : "Y",
                m_line, tag);
    return name;
}

CString CProcessedGridLine::GetTempFileName(EProcessLevel level) const {
    return GetTempFileName(LevelTag(level));
}

CString CProcessedGridLine::GetKeyFileName(EProcessLevel level) const {
    return GetTempFileName(CString(LevelTag(level)) + "Key");
}

// The raw level is the recordings themselves and gets no copy. For the others the cache must be
// on, and then either the level's own setting or the flag for all levels lets the file be kept.
bool CProcessedGridLine::CacheAllowed(EProcessLevel level) const {
    const int flags = GetAppTempFilesFlags();
    if (level == eRaw || !(flags & IAppServices::kTempFilesCache))
        return false;
    return m_keepTemp[level] || (flags & IAppServices::kTempFilesAll);
}

// Returns the level's block, owned by this object and freed again by DeleteData, or null. In order
// it tries the block in memory, the files, then ProcessData. A request above 15 carries kForce and
// has the level made even when a usable one exists.
BrixDataPtr* CProcessedGridLine::GetProcessedData(int request, int& busySteps) {
    const int level = request > 15 ? request - kForce : request;
    if (level < 0 || level >= kLevelCount)
        return nullptr;
    const auto L = static_cast<EProcessLevel>(level);
    const bool forced = level != request;
    // A due automatic gain makes the level stale without an invalidation, so neither the block nor
    // the file may be used.
    const bool gainDue = L == eSecGain && m_pDoc->GetProcessParams()->AutoGainDue;
    bool loadFailed = false;
    if (m_valid[L] && !m_inMemory[L] && !forced && !gainDue) {
        loadFailed = !LoadLevel(L);
        // Nothing is kept of a failed load: the level is made into a fresh block.
        if (loadFailed)
            BrixRelease(&m_levels[L]);
        if (L == eRaw)
            m_unreadable = loadFailed;
    }
    if (!m_valid[L] || loadFailed || forced || gainDue) {
        // The recordings can only be read, never made, so a failed, forced or invalid raw level
        // ends here.
        if (L == eRaw)
            return nullptr;
        if (!ProcessData(L, busySteps))
            return nullptr;
    }
    m_valid[L] = true;
    m_inMemory[L] = true;
    return &m_levels[L];
}

// Grid-wide results come before the source level: on a worker, a line that has to wait must stop
// before it has made anything. The source is asked for through GetProcessedData, which recurses up
// the chain until a level is in memory or can be read.
bool CProcessedGridLine::ProcessData(EProcessLevel level, int& busySteps) {
    if (level == eRaw)
        return true;
    if (!MayMake(level))
        return false;
    const SProcessParams& p = *m_pDoc->GetProcessParams();
    BrixDataPtr* gridTrace = nullptr;
    if (level == eBgrSub && p.BackgroundSubtraction && !p.BackgroundSubtractionLocal) {
        gridTrace = m_pLineMng ? m_pLineMng->GetAvgTrace(busySteps) : nullptr;
        if (!gridTrace)
            return false;
    }
    if (level == eAmpEq && p.AmplitudeEqualization && !p.AmplitudeEqualizationUser && m_pLineMng)
        m_pLineMng->EstimateAmpEqParams(busySteps);
    if (level == eSecGain && p.Gain && !p.User_Gain && !p.AutoGain.Valid && m_pLineMng)
        m_pLineMng->EstimateAutoGainParams(busySteps);
    if (WaitsForGrid())
        return false;
    const auto source = static_cast<EProcessLevel>(SourceLevel(level));
    BrixDataPtr* from = GetProcessedData(source, busySteps);
    if (!from)
        return false;
    // After the source, so that the busy steps begin in processing order, sources first.
    BeginLevelStep(busySteps);
    m_made[level] = false;
    m_statsMade[level] = false;
    if (!AllocateData(level))
        return false;
    // The statistics leave the 64 header words of each record out.
    BrixAxisRange statsRange[3] = {from->view.axis[0], from->view.axis[1], from->view.axis[2]};
    statsRange[1].first = 0;
    const int result = RunStep(level, *from, gridTrace, statsRange);
    // Frees the source's block whatever the result. The source stays valid and is read back or
    // made again when next asked for.
    DeleteData(source);
    if (result < 0) {
        // A failed step leaves nothing behind that could pass for the level.
        BrixRelease(&m_levels[level]);
        m_valid[level] = false;
        return false;
    }
    m_valid[level] = true;
    m_inMemory[level] = true;
    m_made[level] = true;
    // The envelope level has statistics after every successful make, the background subtraction
    // only with Gain on; for other levels GetLevelStats gives null.
    m_statsMade[level] = level == eEnvelope || (level == eBgrSub && p.Gain);
    // The result is not looked at: a level that could not be written is still usable in memory.
    SaveLevel(level);
    return true;
}

// Levels that cannot be made with the document's settings.
bool CProcessedGridLine::MayMake(EProcessLevel level) const {
    const SProcessParams& p = *m_pDoc->GetProcessParams();
    switch (level) {
    case eMigr:
        return p.GPRVelocity.value >= kMeasureTolerance;
    case eReduction:
        // AllocateData sizes the block by this count, so a count of 0 is stopped here.
        return Metres(p.SliceResolution) >= kMeasureTolerance && ReducedTraceCount() >= 1;
    case eSlice:
        return p.SliceProcessing && std::fabs(p.SliceResolution.value) >= kMeasureTolerance &&
               ReducedTraceCount() >= 1 && GetAvailableSlices(nullptr) >= 1;
    default:
        return true;
    }
}

// One step from the source block into the freshly allocated level block; the toolbox's result,
// negative when it failed.
int CProcessedGridLine::RunStep(EProcessLevel level, BrixDataPtr& from, BrixDataPtr* gridTrace,
                                const BrixAxisRange* statsRange) {
    using Step = int (CProcessedGridLine::*)(SStep&);
    // Indexed by level, so the order must be that of the enum; the raw level has no step.
    static constexpr Step steps[kLevelCount] = {
        nullptr,
        &CProcessedGridLine::StepDewow,
        &CProcessedGridLine::StepBgrSub,
        &CProcessedGridLine::StepMigration,
        &CProcessedGridLine::StepEnvelope,
        &CProcessedGridLine::StepAmpEq,
        &CProcessedGridLine::StepReduction,
        &CProcessedGridLine::StepSlice,
        &CProcessedGridLine::StepSecGain,
    };
    if (!steps[level])
        return 0;
    SStep step{*m_pDoc->GetProcessParams(), from, m_levels[level], gridTrace, statsRange, {}};
    SCDPPrc_InitStats(&step.stats);
    step.stats.flags = SCDPPrc_MinMax;
    step.stats.nExtremes = static_cast<uint8_t>(m_param.samplesPerTrace);
    step.stats.records = &m_levelStats[level];
    return (this->*steps[level])(step);
}

// The filter also runs when only the background subtraction is on, because it forms the average
// trace that the subtraction needs. With both off the level is a plain copy.
int CProcessedGridLine::StepDewow(SStep& s) {
    KVL_TRACE();
    if (!s.params.Dewow && !s.params.BackgroundSubtraction) {
        return CopyData(s.to, s.from) ? 0 : -1;
    }
    CStepViews views(s.from, s.to);
    BrixSeekEnd(&m_averageTrace, -1);
    const int result = CCdpProcessToolbox::CdpDewow(
        views.Out(), views.In(), m_averageTrace.block ? &m_averageTrace : nullptr, kDewowWindow,
        m_param.frequency, m_param.samplingInterval.value);
    views.Restore();
    // Without dewow the step only keeps the line's average trace.
    if (!s.params.Dewow && !CopyData(s.to, s.from))
        return -1;
    return result;
}

// Three ways: a plain copy, the mean over a window of this line's own traces, or the average trace
// of the whole grid, for which the window is 0.
int CProcessedGridLine::StepBgrSub(SStep& s) {
    KVL_TRACE();
    int result = 0;
    if (!s.params.BackgroundSubtraction) {
        result = CopyData(s.to, s.from) ? 0 : -1;
    } else if (s.params.BackgroundSubtractionLocal) {
        const int window = LocalWindow(s.from.view.axis[0]);
        CStepViews views(s.from, s.to);
        result = CCdpProcessToolbox::CdpBackgroundSubtract(views.Out(), views.In(), nullptr, window);
    } else {
        CStepViews views(s.from, s.to);
        result = CCdpProcessToolbox::CdpBackgroundSubtract(views.Out(), views.In(), s.gridTrace, 0);
    }
    if (result >= 0 && s.params.Gain)
        CDPPrc_compute_stats(&s.to, s.statsRange, &s.stats);
    return result;
}

int CProcessedGridLine::StepMigration(SStep& s) {
    KVL_TRACE();
    if (!s.params.Migration) {
        return CopyData(s.to, s.from) ? 0 : -1;
    }
    const double velocity = KTQ::CMeasure::ConvertTo(s.params.GPRVelocity, KTQ::eMeterPerNanosecond).value;
    CStepViews views(s.from, s.to);
    return CCdpProcessToolbox::CdpMigrate(views.Out(), views.In(), velocity, m_param.timeZeroSample,
                                          Metres(m_param.traceStep), m_param.samplingInterval.value);
}

int CProcessedGridLine::StepEnvelope(SStep& s) {
    KVL_TRACE();
    if (!s.params.Envelope) {
        CDPPrc_compute_stats(&s.from, s.statsRange, &s.stats);
        return CopyData(s.to, s.from) ? 0 : -1;
    }
    CStepViews views(s.from, s.to);
    return CCdpProcessToolbox::CdpEnvelope(views.Out(), views.In(), s.stats, EnvelopeWindow());
}

int CProcessedGridLine::StepAmpEq(SStep& s) {
    KVL_TRACE();
    if (!s.params.AmplitudeEqualization) {
        return CopyData(s.to, s.from) ? 0 : -1;
    }
    CStepViews views(s.from, s.to);
    return CCdpProcessToolbox::CdpSec2Gain(views.Out(), views.In(), s.params.AmplitudeAttenuation,
                                           s.params.AmpEqStartGain, s.params.AmpEqMaxGain,
                                           m_param.timeZeroSample, m_param.samplingInterval.value,
                                           m_param.frequency, nullptr);
}

// Samples only, traces first: neighbouring traces are averaged into the reduced ones.
int CProcessedGridLine::StepReduction(SStep& s) {
    KVL_TRACE();
    BrixDataPtr in;
    BrixClear(&in);
    // The axes are swapped only while the view is made and swapped back at once, since s.from is
    // the source level's own block and has to keep its order of traces and samples.
    BrixSwapAxes(&s.from, 0, 1);
    BrixTraceView(&in, 'T', &s.from);
    BrixSwapAxes(&s.from, 0, 1);
    BrixSwapAxes(&in, 0, 1);
    const int result = CCdpProcessToolbox::CdpAverageReduction(s.to, in, 0);
    BrixRelease(&in);
    return result;
}

int CProcessedGridLine::StepSlice(SStep& s) {
    KVL_TRACE();
    return Slice(&s.from, &s.to) ? 0 : -1;
}

int CProcessedGridLine::StepSecGain(SStep& s) {
    KVL_TRACE();
    if (!s.params.Gain) {
        return CopyData(s.to, s.from) ? 0 : -1;
    }
    const SGainParams& gain = s.params.ActiveGain;
    CStepViews views(s.from, s.to);
    return CCdpProcessToolbox::CdpSec2Gain(views.Out(), views.In(), gain.Media_Attenuation, gain.Start_Gain,
                                           gain.Maximum_Gain, m_param.timeZeroSample,
                                           m_param.samplingInterval.value, m_param.frequency, nullptr);
}

// Background window of the local subtraction: the local length in traces of this line.
int CProcessedGridLine::LocalWindow(const BrixAxisRange& traces) const {
    double start = 0.0;
    double end = 0.0;
    double cross = 0.0;
    GetStartEndPositions(start, end, cross, false);
    const double count = static_cast<double>(traces.last) - traces.first + 1;
    // 2 m of a 20 m line with 400 traces are 40 traces. A line of no length divides by zero, which
    // gives infinity or NaN and falls to the test below.
    const double window = Metres(m_pDoc->GetProcessParams()->BgrSubLocalValue) / (end - start) * count;
    // A line without length, or a window past the line, subtracts the mean of the whole line.
    if (std::isnan(window) || window > count)
        return static_cast<int>(count);
    // The cast comes after the tests: NaN or a number past int has no defined conversion.
    return window < 0.0 ? 0 : static_cast<int>(window);
}

// One transmitted pulse width in samples.
int CProcessedGridLine::EnvelopeWindow() const {
    // 250 MHz and 0.5 ns: the pulse lasts 1500 / 250 = 6 ns, which makes 12 samples.
    const double window = kPulseWidthNs / m_param.frequency / m_param.samplingInterval.value;
    // A window past the trace only spins: nothing beyond the trace's samples enters it.
    return window < m_param.samplesPerTrace ? static_cast<int>(window) : m_param.samplesPerTrace;
}

// The record length is noted before BrixDuplicate and both strides are set again after it, in the
// view and in the block's full range, so that the level keeps the layout that AllocateData gave
// it.
bool CProcessedGridLine::CopyData(BrixDataPtr& to, BrixDataPtr& from) {
    const int32_t recordBytes = to.view.axis[0].stride;
    if (!BrixDuplicate(&to, &from)) {
        OutOfMemory();
        return false;
    }
    to.view.axis[0].stride = recordBytes;
    to.view.axis[1].stride = 2;
    to.block->full.axis[0].stride = recordBytes;
    to.block->full.axis[1].stride = 2;
    return true;
}

// Each output value is the mean of one reduced trace over the samples from i0 up to, not
// including, i1. With zero sample 11 and an interval of 0.5 ns, a slice from 0 to 5 ns takes
// samples 10 to 19.
bool CProcessedGridLine::Slice(BrixDataPtr* reduced, BrixDataPtr* slices) {
    KVL_TRACE();
    CArray<SSliceInfo> list;
    GetAvailableSlices(&list);
    const Brix3DDataAxis& in = reduced->view;
    const Brix3DDataAxis& out = slices->view;
    const int traces = std::min(in.axis[0].last - in.axis[0].first, out.axis[0].last - out.axis[0].first) + 1;
    const int count = std::min<int>(list.GetSize(), out.axis[1].last - out.axis[1].first + 1);
    const int lastSample = in.axis[1].last;
    // Truncated toward zero, never before the first sample nor past the one after the last.
    const auto index = [&](double time) {
        return static_cast<int>(std::clamp(Time2SampleIdx(time), 0.0, lastSample + 1.0));
    };
    for (int s = 0; s < count; ++s) {
        const int i0 = index(list[s].timeRange.x);
        // A slice thinner than one sample still takes the one it starts in; only a slice that
        // starts past the last sample stays empty.
        int i1 = index(list[s].timeRange.y);
        if (i1 <= i0)
            i1 = std::min(i0 + 1, lastSample + 1);
        const int n = i1 - i0;
        for (int t = 0; t < traces; ++t) {
            const char* trace = in.base + static_cast<ptrdiff_t>(t) * in.axis[0].stride;
            // A 64-bit sum cannot overflow with 16-bit samples counted by an int.
            int64_t sum = 0;
            for (int i = i0; i < i1; ++i) {
                int16_t v = 0;
                std::memcpy(&v, trace + static_cast<ptrdiff_t>(i - in.axis[1].first) * in.axis[1].stride, 2);
                sum += v;
            }
            // A slice that holds no sample of the reduced data has the value 0.
            const auto value = static_cast<int16_t>(n > 0 ? sum / n : 0);
            std::memcpy(out.base + static_cast<ptrdiff_t>(t) * out.axis[0].stride +
                            static_cast<ptrdiff_t>(s) * out.axis[1].stride,
                        &value, 2);
        }
    }
    return true;
}

// Values out of range are ignored. A change of eMigr also makes eEnvelope, eAmpEq, eReduction and
// eSlice stale, but not eSecGain, which comes from eBgrSub.
void CProcessedGridLine::InvalidateData(EProcessLevel level) {
    KVL_TRACE();
    if (level < 0 || level >= kLevelCount)
        return;
    const SLevelList& stale = kStaleLevels[level];
    for (int i = 0; i < stale.count; ++i)
        Invalidate(stale.levels[i]);
}

// The block itself stays in memory until AllocateData or DeleteData frees it; with m_valid false,
// GetProcessedData no longer hands it out as it is.
void CProcessedGridLine::Invalidate(EProcessLevel level) {
    m_valid[level] = false;
    m_made[level] = false;
    m_statsMade[level] = false;
    RemoveTempFile(level);
}

// Drops what follows from `level` but was not made by this object, such as levels that came or
// could still come from cached files; levels made here, and `level` itself, stay.
void CProcessedGridLine::InvalidateUnmade(EProcessLevel level) {
    const SLevelList& stale = kStaleLevels[level];
    for (int i = 0; i < stale.count; ++i) {
        const EProcessLevel l = stale.levels[i];
        if (l != level && m_valid[l] && !m_made[l])
            Invalidate(l);
    }
}

const BrixDataPtr* CProcessedGridLine::GetLevelStats(EProcessLevel level) const {
    return m_statsMade[level] ? &m_levelStats[level] : nullptr;
}

// Frees the block and leaves m_valid alone, so the level can come back from its file. The block of
// a failed load does not count as in memory and is left for BrixRelease.
void CProcessedGridLine::DeleteData(EProcessLevel level) {
    KVL_TRACE();
    if (m_inMemory[level])
        BrixRelease(&m_levels[level]);
    m_inMemory[level] = false;
}

// Full levels have records of 64 header words and the samples: 512 samples give words -64 to 511,
// which are 576 words or 1152 bytes. The reduced levels have no header and start at word 0; in the
// slice level a word is a slice, not a sample.
bool CProcessedGridLine::AllocateData(EProcessLevel level) {
    KVL_TRACE();
    int traces = m_traceCount;
    int firstWord = -kHeaderWords;
    int lastWord = m_param.samplesPerTrace - 1;
    if (level == eReduction || level == eSlice) {
        traces = ReducedTraceCount();
        firstWord = 0;
        if (level == eSlice)
            lastWord = GetAvailableSlices(nullptr) - 1;
    }
    const int recordBytes = 2 * (lastWord - firstWord + 1);
    DeleteData(level);
    BrixDataPtr& p = m_levels[level];
    // DeleteData passes over a block that does not count as in memory; this release takes it.
    BrixRelease(&p);
    if (traces < 1)
        return false;
    if (!BrixAllocRange(&p, 2, 0, traces - 1, firstWord, lastWord, 0, 0, 1)) {
        OutOfMemory();
        return false;
    }
    // Records follow one another without a gap, words two bytes apart, which LoadRawData counts on
    // when it reads a whole file of records in one go.
    p.view.axis[0].stride = recordBytes;
    p.view.axis[1].stride = 2;
    p.block->full = p.view;
    BrixSeekEnd(&p, -1);
    return true;
}

// True only with the level complete in memory. The raw level comes from the recordings, any other
// from its cached file, whose key is checked before the file is read. After false a partly filled
// block may remain, which GetProcessedData releases.
bool CProcessedGridLine::LoadLevel(EProcessLevel level) {
    if (level == eRaw && !CheckRawFiles())
        return false;
    if (!AllocateData(level))
        return false;
    BrixSeekEnd(&m_levels[level], -1);
    if (level == eRaw) {
        if (!LoadRawData())
            return false;
        m_inMemory[level] = true;
        return true;
    }
    if (!CacheAllowed(level))
        return false;
    if (!CacheIsCurrent(level) || BrixLoadFile(&m_levels[level], GetTempFileName(level), 0, nullptr) != 0)
        return false;
    // The average trace is made in the same step, so a dewowed level from a file must bring it
    // along, or this line's average would be missing.
    if (level == eDewow) {
        BrixSeekEnd(&m_averageTrace, -1);
        if (BrixLoadFile(&m_averageTrace, GetTempFileName("AVGTRACE"), 0, nullptr) != 0)
            return false;
    }
    m_inMemory[level] = true;
    return true;
}

CProcessedGridLine::EFileKind
CProcessedGridLine::LineFile(int f, KTQ::CQsfDataBlockInterface::SFileInfo& file) const {
    if (!m_pDataBlock->GetFileInfo(&file, f, m_line, m_type, m_grid, 1))
        return eNoFile;
    return KTQ::CQsfDataBlockInterface_V110::IsGPRData(file.type) ? eGprFile : eOtherFile;
}

// A name that is empty, absolute or climbs with ".." is refused; any other is put into the folder
// of the base path. Base path "/p/site" and name "line1" give "/p/line1.DT1". The test looks at
// the name only, not at the disk.
bool CProcessedGridLine::RawFilePath(const KTQ::CQsfDataBlockInterface::SFileInfo& file,
                                     CString& path) const {
    namespace fs = std::filesystem;
    const fs::path name(file.name.GetString());
    if (name.empty() || name.is_absolute())
        return false;
    for (const fs::path& part : name) {
        if (part == "..")
            return false;
    }
    const std::string base(m_basePath.GetString());
    const size_t slash = base.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    path = (folder + name.string() + ".DT1").c_str();
    return true;
}

// Sizes are compared before LoadLevel allocates anything, so a recording that does not fit its
// settings costs no memory. A problem with a name or a size is kept in m_rawDataError.
bool CProcessedGridLine::CheckRawFiles() {
    m_rawDataError = "";
    for (int f = 0; f < m_fileCount; ++f) {
        KTQ::CQsfDataBlockInterface::SFileInfo file;
        if (!m_pDataBlock->GetFileInfo(&file, f, m_line, m_type, m_grid, 1))
            return false;
        if (!KTQ::CQsfDataBlockInterface_V110::IsGPRData(file.type))
            continue;
        CString path;
        if (!RawFilePath(file, path)) {
            m_rawDataError = "data file name outside the project folder: " + file.name;
            return false;
        }
        const CString problem = CDt1File::CheckSize(path, m_param.samplesPerTrace, file.traces);
        if (!problem.IsEmpty()) {
            m_rawDataError = path + ": " + problem;
            return false;
        }
        // The reader takes a file of up to 2 GiB at once.
        if (CDt1File::RecordBytes(m_param.samplesPerTrace, file.traces) > INT_MAX) {
            m_rawDataError = path + ": larger than 2 GiB";
            return false;
        }
    }
    return true;
}

bool CProcessedGridLine::LoadRawData() {
    BrixDataPtr& p = m_levels[eRaw];
    int traceOffset = 0;
    // Stands when LineFile finds no entry; the later failures put their own text here and success
    // empties it.
    m_rawDataError = "the project names no readable data file";
    for (int f = 0; f < m_fileCount; ++f) {
        KTQ::CQsfDataBlockInterface::SFileInfo file;
        const EFileKind kind = LineFile(f, file);
        if (kind == eNoFile)
            return false;
        if (kind != eGprFile)
            continue;
        CString path;
        if (!RawFilePath(file, path)) {
            m_rawDataError = "data file name outside the project folder: " + file.name;
            return false;
        }
        // The files' trace counts are read anew, while the block was sized by the total from
        // LoadLineInfo: more traces would be written past its end.
        if (file.traces < 0 || traceOffset + file.traces > m_traceCount) {
            m_rawDataError = path + ": its trace count does not fit the line's";
            return false;
        }
        if (file.traces == 0)
            continue;
        const auto bytes = static_cast<int>(CDt1File::RecordBytes(m_param.samplesPerTrace, file.traces));
        // Starts at the header of the file's first trace, word -64, since a recording holds
        // headers and samples in turn.
        if (!BrixSeek(&p, traceOffset, -kHeaderWords, 0) || BrixLoadFile(&p, path, bytes, nullptr) != 0) {
            m_rawDataError = path + ": cannot be read";
            return false;
        }
        const CString problem =
            CDt1File::CheckHeaders(p, traceOffset, traceOffset + file.traces - 1, m_param.samplesPerTrace);
        if (!problem.IsEmpty()) {
            m_rawDataError = path + ": " + problem;
            return false;
        }
        traceOffset += file.traces;
    }
    m_rawDataError.Empty();
    BrixSeekEnd(&p, -1);
    // After the last file, because the turn runs over the whole line and not file by file.
    if (m_reversed)
        ReverseLine();
    return true;
}

// A missing key file reads as an empty text and so never matches. LevelKey asks the disk for each
// recording, so this comparison also notices a file that has changed since.
bool CProcessedGridLine::CacheIsCurrent(EProcessLevel level) const {
    return ReadKeyFile(GetKeyFileName(level)) == LevelKey(level);
}

// True also when nothing had to be written. The old files go first, so that an old key never
// stands beside new data.
bool CProcessedGridLine::SaveLevel(EProcessLevel level) {
    BrixSeekEnd(&m_levels[level], -1);
    if (!CacheAllowed(level))
        return true;
    RemoveTempFile(level);
    if (WriteLevelFiles(level))
        return true;
    // Taken at once, as the removal below may overwrite errno.
    const int error = errno;
    // Nothing half written stays to be read back.
    RemoveTempFile(level);
    const std::string temp(m_tempBasePath.GetString());
    StopCaching(temp.substr(0, temp.rfind('/') + 1).c_str(), error);
    return false;
}

// The key file last: a level file without it is never read back.
bool CProcessedGridLine::WriteLevelFiles(EProcessLevel level) {
    if (BrixSaveFile(&m_levels[level], GetTempFileName(level), 0) != 0)
        return false;
    if (level == eDewow && BrixSaveFile(&m_averageTrace, GetTempFileName("AVGTRACE"), 0) != 0)
        return false;
    return WriteKeyFile(GetKeyFileName(level), LevelKey(level));
}

// Swaps whole records, headers included, from both ends inward: with 5 traces, 0 and 4 change
// places, then 1 and 3, and 2 stays.
void CProcessedGridLine::ReverseLine() {
    KVL_TRACE();
    BrixDataPtr& p = m_levels[eRaw];
    const int recordBytes = p.view.axis[0].stride;
    std::vector<char> buffer(static_cast<size_t>(recordBytes));
    int i = p.view.axis[0].first;
    int j = p.view.axis[0].last;
    char* base = p.view.base;
    for (; i < j; ++i, --j) {
        char* a = base + static_cast<ptrdiff_t>(i) * recordBytes;
        char* b = base + static_cast<ptrdiff_t>(j) * recordBytes;
        std::memcpy(buffer.data(), a, buffer.size());
        std::memcpy(a, b, buffer.size());
        std::memcpy(b, buffer.data(), buffer.size());
    }
}

// The key goes first: should the second removal fail, the level file left behind has no key and is
// not read back.
bool CProcessedGridLine::RemoveTempFile(EProcessLevel level) {
    if (!RemoveFile(GetKeyFileName(level)) || !RemoveFile(GetTempFileName(level)))
        return false;
    if (level == eDewow && !RemoveFile(GetTempFileName("AVGTRACE")))
        return false;
    if (level == eEnvelope && !RemoveFile(GetTempFileName("ENVSTATS")))
        return false;
    return true;
}

// Starts at eDewow because the raw level has no temporary file, and stops at the first that cannot
// be removed.
bool CProcessedGridLine::RemoveTempFiles() {
    for (int l = eDewow; l <= eSecGain; ++l) {
        if (!RemoveTempFile(static_cast<EProcessLevel>(l)))
            return false;
    }
    return true;
}
