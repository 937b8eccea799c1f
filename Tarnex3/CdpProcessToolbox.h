#pragma once

#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/ICdpDataSource.h"
#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/process/CdpProcess.h"
#include "Tarnex3/tarnex3_export.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class TARNEX3_EXPORT CCdpProcessToolbox {
public:
    // Results of the SEC2 parameter estimate (SecAutoSetParamStruct, SecAutoSetParams).
    enum ESecAutoResult : int {
        eSecAutoDone = 0,
        eSecAutoSearchEnded = -100, // the curve could not be gained far enough
        eSecAutoNoParams = -200,    // no result record or no GPR parameters
        eSecAutoBadGainRatio = -201,
        eSecAutoBadTailFraction = -202,
        eSecAutoBadStep = -204,
        eSecAutoNoStatistics = -205,
        eSecAutoNotSec2 = -999,
        eSecAutoNoMemory = -9999,
    };

    virtual ~CCdpProcessToolbox();

    // One record per sample index of data (minimum, maximum, count) into block; with accumulate
    // the records are merged into those already in block, whose sample range must match.
    bool GetDataMinMaxStats(BrixDataPtr* block, const BrixDataPtr* data, bool accumulate);

    // Trace filters and SEC2 gain. Each output is allocated by the caller with the input's
    // extents; results as those of the processing functions they call.
    // window in pulse widths, frequency in MHz, interval in ns; average receives the mean output trace.
    static int CdpDewow(BrixDataPtr& out, const BrixDataPtr& in, BrixDataPtr* average, double window,
                        double frequency, double interval);
    // trace null: running average over window traces.
    static int CdpBackgroundSubtract(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* trace, int window);
    static int CdpEnvelope(BrixDataPtr& out, const BrixDataPtr& in, SCDPPrc_DataStatsMode& stats, int window);
    // timeZero: time-zero sample position; lastIndex may be null.
    static int CdpSec2Gain(BrixDataPtr& out, BrixDataPtr& in, double attenuation, double startGain,
                           double maxGain, double timeZero, double interval, double frequency,
                           int* lastIndex);
    // SEC2 parameters from per-sample statistics (as GetDataMinMaxStats makes them); the limits
    // are percentages of full scale. An ESecAutoResult.
    static int SecAutoSetParamStruct(Sec2GainParam* out, const ICdpDataSource::SEGprParam* gpr,
                                     double gainRatio, double tailFraction, double targetSlope,
                                     double attenuationStep, BrixDataPtr* statistics,
                                     unsigned afterPulseLimit, unsigned overallLimit);
    // Migration and reductions (results in CdpPrcMigrate.h and CdpPrcReduction.h). Velocity in
    // m/ns, timeZero the time-zero sample position, traceStep in m, interval in ns.
    static int CdpMigrate(BrixDataPtr& out, const BrixDataPtr& in, double velocity, double timeZero,
                          double traceStep, double interval);
    static int CdpAverageReduction(BrixDataPtr& out, const BrixDataPtr& in, int axis);
    int CdpDecimation(BrixDataPtr& out, const BrixDataPtr& in);
    static int CdpMinMaxReduction(BrixDataPtr& out, const BrixDataPtr& in);

    // Antenna deseparation and time shifts (axis 0 across traces, axis 1 along samples).
    // velocity in m/ns, separation in m, timeZero the time-zero sample position, interval in ns.
    static int CdpDeseparate(BrixDataPtr& out, const BrixDataPtr& in, double velocity, double separation,
                             double timeZero, double interval);
    // elevations: doubles, one per trace and section; datum in their unit. -2 without elevations.
    static int CdpTopoShift(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& elevations,
                            double velocity, double datum, double third, double separation, double timeZero,
                            double interval);
    static int CdpComboShift(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& elevations,
                             double velocity, double datum, double third, double separation, double timeZero,
                             double interval);
    // The output sample at which the shift places depth zero, for sample spans (last - first).
    static unsigned long GroundZeroSampleIdx(unsigned long outSpan, unsigned long inSpan, double velocity,
                                             double separation, double timeZero, double interval);

    // Process catalogue, factory and the class layer's SEC2 estimate.
    struct SProcessTypeDef {
        unsigned int kind; // 0 a category, 1 a process type
        unsigned long uid;
        std::string name;
        std::string description;
        unsigned int level;
    };

    CCdpProcessToolbox();
    CCdpProcessToolbox(const CCdpProcessToolbox&) = delete;
    CCdpProcessToolbox& operator=(const CCdpProcessToolbox&) = delete;

    // A new process of the type, owned by this toolbox; null for a type it cannot make.
    CCdpProcess* GetProcess(unsigned int uid);
    // Deletes a process that this toolbox made; any other pointer is left alone.
    void ReleaseProcess(CCdpProcess* p);
    // From the catalogue's process of the type: -1 name, -2 description, 0.. a parameter.
    std::string GetDeclaration(unsigned int uid, int index);
    bool GetDeclaration(std::string& out, unsigned int uid, int index);
    unsigned int GetDeclarationParamCount(unsigned int uid);
    unsigned int GetAvailableProcessCount() const;
    // 0 when i is out of range; def, when given, receives the type's catalogue record.
    unsigned long GetAvailableProcessUID(unsigned int i, SProcessTypeDef* def) const;
    // The whole catalogue, categories included, in order.
    void GetProcessTypeDefArray(std::vector<SProcessTypeDef>& out);
    // 0 for null, 1 for a process without parameters, else its SetParams result.
    int SetProcessParamsToDefaults(CCdpProcess* p);
    // SEC2 parameters estimated for a SEC2 process and set through its parameter text; statistics
    // null: made from the process's data source. A negative ESecAutoResult, else the SetParams
    // result.
    int SecAutoSetParams(CCdpProcess* process, double gainRatio, double tailFraction, double targetSlope,
                         double attenuationStep, BrixDataPtr* statistics, unsigned afterPulseLimit,
                         unsigned overallLimit);
    // Per-sample statistics of the data that the process's source delivers; false without a
    // source or when it fails.
    bool GetDataMinMaxStats(BrixDataPtr* block, const CCdpProcess& process, bool accumulate);

private:
    bool AddProcessType(unsigned long uid, unsigned int level);

    std::list<std::unique_ptr<CCdpProcess>> m_Processes; // the catalogue's instances first
    std::vector<unsigned long> m_AvailableUIDs;
    std::vector<SProcessTypeDef> m_ProcessTypeDefs;
};
