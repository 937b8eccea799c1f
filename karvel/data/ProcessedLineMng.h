#pragma once
// The processed lines of the grid that a document has open, X lines and Y lines apart, each
// list in increasing across position. Beside the lines it keeps the level list and the slice
// list that the user interface offers, the parameters the lines were last brought up to date
// with (so that a change reprocesses only what depends on it), and the grid-wide results that
// one line cannot compute alone.

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/settings/ProcessParams.h"

#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/datablock/BrixData.h"
#include "ktq_utils/SMeasure.h"
#include "platform/qsf3/ELineType.h"
#include "platform/win/CArray.h"
#include "platform/win/CString.h"

#include <optional>
#include <vector>

enum class EGridNeed;
class IProcessingDocument;
class CQsfGprDataFiles;

class CProcessedLineMng {
public:
    CProcessedLineMng(IProcessingDocument* doc, CQsfGprDataFiles* dataFiles, int gridIndex);
    CProcessedLineMng(const CProcessedLineMng&) = delete;
    CProcessedLineMng& operator=(const CProcessedLineMng&) = delete;
    // Removes the lines' temporary files unless the user keeps them, asking to retry while the
    // removal fails.
    ~CProcessedLineMng();

    // False with a message for the user in `error`; the lines made so far stay until the
    // manager is destroyed.
    bool LoadDataSet(CString projectPath, CString& error);
    // True when some line's raw data cannot be read; the raw levels stay in memory. Every line
    // is tried, so that the lines that failed can be named.
    bool ReportLoadErrors();
    // The lines that failed in the last ReportLoadErrors: X lines, then Y lines.
    struct SUnreadableLine {
        CString name;
        CString problem; // why, naming the file; may be empty
    };
    const std::vector<SUnreadableLine>& GetUnreadableLines() const { return m_unreadableLines; }
    void DoInitialSetup();
    // Null takes the document's parameters.
    void DetermineProcessingLevels(const SProcessParams* params);
    void GetAvailableSlices();
    void UpdateParameters();

    int GetLineCount(ELineType type) const;
    CProcessedGridLine* GetProcessedLine(int index, ELineType type) const;
    const CProcessedGridLine::SGPRParam* GetGPRParam() const;
    // The key of every line's recordings, as loaded: the grid's average trace comes from them.
    const CString& GetRecordingsKey() const { return m_recordingsKey; }
    int GetGridIndex() const { return m_gridIndex; }
    void SetAmpEqAutoDone(bool done) { m_ampEqAutoDone = done; }
    BrixDataPtr* GetSampleStats() { return &m_sampleStats; }

    // Made once per manager; null when a line's dewow level cannot be made.
    BrixDataPtr* GetAvgTrace(int& busySteps);
    // Lines that made the level since it was last invalidated kept its statistics and are
    // not made again.
    void EstimateAmpEqParams(int& busySteps);
    void EstimateAutoGainParams(int& busySteps);
    // Per sample index: the smaller minimum and the larger maximum.
    static void MergeSampleStats(BrixDataPtr* target, BrixDataPtr* source);

    int GetMaxSampleCount() const;
    KTQ::SMeasure GetMaxResolution() const;
    // Velocity in m/ns; below 1e-6 the document's. Loads every line's raw level.
    KTQ::SMeasure GetMaxDepth(double velocity);
    KTQ::SMeasure GetMaxTime() const;
    bool RemoveTempFiles();

    // Makes `level` of the given lines on the worker threads, as if each had been asked for
    // it in turn: false, and no later line started, once a line cannot be had.
    bool MakeLevel(CProcessedGridLine::EProcessLevel level, const std::vector<CProcessedGridLine*>& lines,
                   int& busySteps);
    // Worker threads of the processing: 0 one per core, 1 every line on the calling thread.
    void SetThreadCount(int threads) { m_threads = threads; }
    // X lines, then Y lines.
    std::vector<CProcessedGridLine*> AllLines() const;
    // The same without the lines whose recordings could not be read: the grid's average trace,
    // the estimates, the depth and slice lists and the slices are made of these alone, as if
    // the grid had no other lines.
    std::vector<CProcessedGridLine*> ReadableLines() const;
    int GetReadableLineCount(ELineType type) const;
    // In increasing across position, as GetProcessedLine; null past the end.
    CProcessedGridLine* GetReadableLine(int index, ELineType type) const;
    // Read from the settings when the first line asks, not once per line.
    const CProcessedGridLine::KeptLevels& GetKeptLevels();

    // Read directly by the dialogs, the views, the builders and the exports.
    CArray<CProcessedGridLine::SProcessLevelInfo> m_levelList;
    CArray<CProcessedGridLine::SSliceInfo> m_sliceList;

private:
    bool LoadLines(const CString& projectPath, ELineType type, CArray<CProcessedGridLine*>& lines,
                   CString& error);
    void InvalidateAll(CProcessedGridLine::EProcessLevel level);
    // Statistics of `level` over every line, one line's level in memory at a time.
    Sec2GainParam EstimateSec2(CProcessedGridLine::EProcessLevel level, int& busySteps, double gainRatio,
                               double targetSlope, double attenuationStep);
    void RemoveTempFilesAsking();
    void DeleteLines();
    // The level of each line; `dropAfter` frees it again at once. With `stopAtFailure` the
    // lines after the first that fails are not made and the result is false.
    bool MakeLevelOfLines(CProcessedGridLine::EProcessLevel level,
                          const std::vector<CProcessedGridLine*>& lines, bool dropAfter, bool stopAtFailure,
                          int& busySteps);
    bool MakeOneByOne(CProcessedGridLine::EProcessLevel level, const std::vector<CProcessedGridLine*>& lines,
                      bool dropAfter, bool stopAtFailure, int& busySteps);
    // Makes the grid-wide result that lines on the workers wait for; false when it cannot be had.
    bool MakeReady(EGridNeed need, int& busySteps);

    CArray<CProcessedGridLine*> m_xLines;
    CArray<CProcessedGridLine*> m_yLines;
    IProcessingDocument* m_pDoc;
    SProcessParams m_paramCache;
    CQsfGprDataFiles* m_pDataFiles;
    int m_gridIndex;
    BrixDataPtr m_avgTrace;
    BrixDataPtr m_sampleStats;
    // The amplitude-equalisation estimate's gain ratio, attenuation step and target slope.
    double m_ampEqMaxGainRatio;
    double m_ampEqPrecision;
    double m_ampEqSlope;
    bool m_ampEqAutoDone = false;
    int m_threads = 0;
    std::optional<CProcessedGridLine::KeptLevels> m_keptLevels;
    CString m_recordingsKey;
    std::vector<SUnreadableLine> m_unreadableLines;
};
