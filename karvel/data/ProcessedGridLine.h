#pragma once
// One GPR line of the open grid: where its traces lie, its acquisition parameters, its
// sample/time/depth conversions and its data at each processing level. Only the level last
// asked for is kept in memory; levels are cached in temporary files beside the project.

#include "Tarnex3/datablock/BrixData.h"
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/ELineType.h"
#include "platform/win/CArray.h"
#include "platform/win/CString.h"

#include <array>

class IProcessingDocument;
class CProcessedLineMng;

// Times in ns, distances in metres, velocities in m/ns.
double FlightTime2DepthChecked(double time, double velocity, double separation);
double FlightTime2ZeroTime(double time, double separation);
double ZeroTime2FlightTime(double time, double separation);
double SampleIdx2ZeroTime(double index, double interval, double zeroSample);
double ZeroTime2SampleIdx(double time, double interval, double zeroSample);
double SampleIdx2DepthChecked(double index, double velocity, double separation, double interval,
                              double zeroSample);

class CProcessedGridLine {
public:
    enum EProcessLevel : int {
        eRaw = 0,
        eDewow = 1,
        eBgrSub = 2,
        eMigr = 3,
        eEnvelope = 4,
        eAmpEq = 5,
        eReduction = 6,
        eSlice = 7,
        eSecGain = 8,
    };
    static constexpr int kLevelCount = 9;
    // Which levels the settings keep in temporary files (INI section General, TempFiles0 to
    // TempFiles8, each written back), the same for every line of a manager.
    using KeptLevels = std::array<bool, kLevelCount>;
    static KeptLevels ReadKeptLevels();
    static constexpr int kForce = 16;

    // Failure codes of LoadLineInfo.
    enum ELoadError : int {
        eLoadOk = 0,
        eNoLineInfo = 1,
        eNoFileInfo = 2,
        eBadSeparation = 3,
        eBadSampleCount = 4,
        eBadFrequency = 5,
        eBadInterval = 6,
        eBadTimeZero = 7,
        eParamMismatch = 8,
        eNoPositions = 9,
        eBadTraceStep = 10,
        eBadPositions = 11,
    };

    struct SGPRParam {
        KTQ::SMeasure unused;
        KTQ::SMeasure traceStep;
        int samplesPerTrace = 0;
        double timeZeroSample = 0.0;
        KTQ::SMeasure samplingInterval;
        KTQ::SMeasure antennaSeparation;
        double frequency = 0.0;

        void Clear();
        bool IsClear() const;
        bool operator==(const SGPRParam& other) const;
        bool operator!=(const SGPRParam& other) const { return !(*this == other); }
    };

    struct SPosition {
        KTQ::S2DMeasure position;
        double traceIndex = 0.0;
    };

    struct SSliceInfo {
        KTQ::S2DMeasure depthRange;
        KTQ::S2DMeasure timeRange;
    };

    struct SProcessLevelInfo {
        EProcessLevel level = eRaw;
        CString label;
    };

    CProcessedGridLine(IProcessingDocument* doc, CProcessedLineMng* manager,
                       KTQ::CQsfDataBlockInterface_V110* dataBlock, int grid, int line, ELineType type);
    CProcessedGridLine(const CProcessedGridLine&) = delete;
    CProcessedGridLine& operator=(const CProcessedGridLine&) = delete;
    ~CProcessedGridLine();

    int LoadLineInfo(CString projectPath);
    // Why LoadLineInfo refused the line's trace step or positions, naming the line and the value.
    const CString& GetProblem() const { return m_problem; }

    const SGPRParam* GetGPRParam() const { return &m_param; }
    BrixDataPtr* GetAverageTrace() { return &m_averageTrace; }
    KTQ::CQsfDataBlockInterface::SLineInfo GetLineInfo() const;
    const CArray<SPosition>& GetPositions() const { return m_positions; }
    int GetTraceCount() const { return m_traceCount; }
    bool IsReversed() const { return m_reversed; }
    void GetStartEndPositions(double& start, double& end, double& cross, bool reduced) const;
    KTQ::SMeasure GetMaxResolution() const;
    KTQ::SMeasure GetMaxDepth(double velocity) const;
    int GetAvailableSlices(CArray<SSliceInfo>* slices) const;

    double Time2SampleIdx(double time) const;
    double SampleIdx2Time(double index) const;
    double Time2Depth(double time, double velocity) const;
    double SampleIdx2Depth(double index, double velocity) const;
    double Depth2SampleIdx(double depth, double velocity) const;
    double Depth2Time(double depth, double velocity) const;
    void GetTimeRange(double* end, double* start) const;

    static KTQ::SMeasure CalculateAntennaSepatation(const KTQ::CQsfSettingsBlock_V110* settings);

    // Null when the level cannot be had; every level made on the way adds one busy step.
    BrixDataPtr* GetProcessedData(int level, int& busySteps);
    // Why the raw data could not be read, naming the file; empty after a good read.
    const CString& GetRawDataError() const { return m_rawDataError; }
    // The last reading of the raw data failed: the grid-wide results leave the line out.
    bool IsUnreadable() const { return m_unreadable; }
    void InvalidateData(EProcessLevel level);
    void DeleteData(EProcessLevel level);
    bool RemoveTempFile(EProcessLevel level);
    bool RemoveTempFiles();

    CString GetTempFileName(EProcessLevel level) const;
    CString GetTempFileName(const char* tag) const;
    // The companion of a level's temporary file that names what made it (CLevelKey).
    CString GetKeyFileName(EProcessLevel level) const;
    // What made the level with the current settings; the raw level's key is that of the line's
    // acquisition settings, positions and recordings.
    CString LevelKey(EProcessLevel level) const;
    const CString& GetBasePath() const { return m_basePath; }
    const CString& GetTempBasePath() const { return m_tempBasePath; }
    bool IsValid(EProcessLevel level) const { return m_valid[level]; }
    bool IsInMemory(EProcessLevel level) const { return m_inMemory[level]; }
    // The per-sample statistics gathered when this line last made `level` (background
    // subtraction with the gain on, envelope); null when the level was not made since it was
    // last invalidated.
    const BrixDataPtr* GetLevelStats(EProcessLevel level) const;
    // Invalidates the levels made from `level` that this line did not make itself since they
    // were last invalidated (a cached file of an earlier session, for one).
    void InvalidateUnmade(EProcessLevel level);

    static const char* LevelTag(EProcessLevel level);
    static int SourceLevel(EProcessLevel level);

    // The slice level from the reduced level: per reduced trace and slice, the mean of the
    // trace's samples that lie in the slice's time range.
    bool Slice(BrixDataPtr* reduced, BrixDataPtr* slices);

private:
    // eLoadOk, or the ELoadError of the file's first bad parameter.
    int SaveParameters(const KTQ::CQsfDataBlockInterface::SFileInfo* file);
    void ReverseLinePoints();
    int ReducedTraceCount() const;
    bool SpanFitsTraces();
    bool SetupTempDir(CString projectPath);
    double Velocity(double velocity) const;

    bool ProcessData(EProcessLevel level, int& busySteps);
    bool MayMake(EProcessLevel level) const;
    struct SStep;
    int RunStep(EProcessLevel level, BrixDataPtr& from, BrixDataPtr* gridTrace,
                const BrixAxisRange* statsRange);
    int StepDewow(SStep& step);
    int StepBgrSub(SStep& step);
    int StepMigration(SStep& step);
    int StepEnvelope(SStep& step);
    int StepAmpEq(SStep& step);
    int StepReduction(SStep& step);
    int StepSlice(SStep& step);
    int StepSecGain(SStep& step);
    int LocalWindow(const BrixAxisRange& traces) const;
    int EnvelopeWindow() const;
    static bool CopyData(BrixDataPtr& to, BrixDataPtr& from);
    bool AllocateData(EProcessLevel level);
    bool LoadLevel(EProcessLevel level);
    bool LoadRawData();
    // Every raw file against the project's counts, before anything is allocated for them.
    bool CheckRawFiles();
    CString LineName() const;
    bool SaveLevel(EProcessLevel level);
    void ReverseLine();
    // One level only: not valid, not made here, its temporary file removed.
    void Invalidate(EProcessLevel level);
    bool CacheAllowed(EProcessLevel level) const;
    // The level's key file names what the current settings would make.
    bool CacheIsCurrent(EProcessLevel level) const;
    bool WriteLevelFiles(EProcessLevel level);
    CString RecordingKey() const;
    // The line's f-th data file; eNoFile when the data block cannot tell.
    enum EFileKind { eNoFile, eOtherFile, eGprFile };
    EFileKind LineFile(int f, KTQ::CQsfDataBlockInterface::SFileInfo& file) const;
    bool RawFilePath(const KTQ::CQsfDataBlockInterface::SFileInfo& file, CString& path) const;

    CArray<SPosition> m_positions;
    IProcessingDocument* m_pDoc;
    CProcessedLineMng* m_pLineMng;
    BrixDataPtr m_levels[kLevelCount];
    BrixDataPtr m_averageTrace;
    bool m_valid[kLevelCount];
    bool m_inMemory[kLevelCount];
    // Made by ProcessData since the level was last invalidated.
    bool m_made[kLevelCount];
    BrixDataPtr m_levelStats[kLevelCount];
    bool m_statsMade[kLevelCount];
    KTQ::CQsfDataBlockInterface_V110* m_pDataBlock;
    SGPRParam m_param;
    int m_line;
    int m_grid;
    ELineType m_type;
    int m_traceCount = 0;
    int m_fileCount = 0;
    CString m_basePath;
    CString m_tempBasePath;
    bool m_reversed = false;
    bool m_keepTemp[kLevelCount];
    CString m_problem;
    CString m_rawDataError;
    bool m_unreadable = false;
};
