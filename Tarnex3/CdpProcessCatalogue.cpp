// The toolbox as catalogue and factory of the process classes, and the class layer's SEC2 estimate.

#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/CdpPrcParamText.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "Tarnex3/DeclarationParam.h"
#include "Tarnex3/process/CdpPrcAgcGain.h"
#include "Tarnex3/process/CdpPrcComboShift.h"
#include "Tarnex3/process/CdpPrcConstGain.h"
#include "Tarnex3/process/CdpPrcDeSeparate.h"
#include "Tarnex3/process/CdpPrcDewow.h"
#include "Tarnex3/process/CdpPrcSec2Gain.h"
#include "Tarnex3/process/CdpPrcWegGain.h"

#include "ktq_utils/Uid.h"

#include <algorithm>

namespace {

// Each match builds a new object that the caller owns. The topographic shift UID yields a
// CCdpPrcComboShift, and a UID outside these seven yields null, which GetProcess passes on and
// AddProcessType reports as false.
std::unique_ptr<CCdpProcess> makeProcess(unsigned long uid) {
    if (uid == CDPPrc_topo_shift_uid())
        return std::make_unique<CCdpPrcComboShift>();
    if (uid == CDPPrc_sec2_uid())
        return std::make_unique<CCdpPrcSec2Gain>();
    if (uid == CDPPrc_deseparate_uid())
        return std::make_unique<CCdpPrcDeSeparate>();
    if (uid == CDPPrc_dewow_uid())
        return std::make_unique<CCdpPrcDewow>();
    if (uid == CDPPrc_agc_uid())
        return std::make_unique<CCdpPrcAgcGain>();
    if (uid == CDPPrc_weg_gain_uid())
        return std::make_unique<CCdpPrcWegGain>();
    if (uid == CDPPrc_const_gain_uid())
        return std::make_unique<CCdpPrcConstGain>();
    return nullptr;
}

// Kind 0 marks a heading, not a type that can be made. Its UID shares a field with those of the
// process types and must differ from them, because GetAvailableProcessUID takes the first record
// whose UID matches.
CCdpProcessToolbox::SProcessTypeDef category(const char* id, unsigned int level, const char* name,
                                             const char* description) {
    return {0, KTQ::Str2UID(id), name, description, level};
}

} // namespace

// The flat list expresses nesting through its order and level numbers: Gain at level 1 follows
// Data Processing at level 0, and the four gain processes follow at level 2. Moving a line would
// put a process under another heading. Each accepted AddProcessType also leaves an instance in
// m_Processes, which GetDeclaration reads later.
CCdpProcessToolbox::CCdpProcessToolbox() {
    m_ProcessTypeDefs.push_back(
        category("DATPRC", 0, "Data Processing", "Processes that modify GPR data in some manner."));
    m_ProcessTypeDefs.push_back(category(
        "GAIN@@", 1, "Gain", "Gain proceses that in some manner amplifies (or de amplifies) signal."));
    AddProcessType(CDPPrc_sec2_uid(), 2);
    AddProcessType(CDPPrc_agc_uid(), 2);
    AddProcessType(CDPPrc_weg_gain_uid(), 2);
    AddProcessType(CDPPrc_const_gain_uid(), 2);
    m_ProcessTypeDefs.push_back(category(
        "FILTER", 1, "Filter", "Filter processes that generally removes parts of signal components."));
    m_ProcessTypeDefs.push_back(category("TIMFLT", 1, "Time Filter",
                                         "Filter processes operating as function of travel time (i.e. "
                                         "single-trace operations like Dewow)."));
    AddProcessType(CDPPrc_dewow_uid(), 3);
    m_ProcessTypeDefs.push_back(category("OPERTN", 1, "Operation", "Translates the data in some way."));
    AddProcessType(CDPPrc_deseparate_uid(), 3);
    // Offered, but the factory makes no such process, so it is not listed.
    AddProcessType(KTQ::Str2UID("TOPOSH"), 3);
    AddProcessType(CDPPrc_topo_shift_uid(), 3);
    m_ProcessTypeDefs.push_back(category("OTHER@", 0, "Other", ""));
}

bool CCdpProcessToolbox::AddProcessType(unsigned long uid, unsigned int level) {
    // The instance has to exist first, because the name (-1) and description (-2) come from the
    // process itself. A type the factory refuses returns before any list has changed.
    const CCdpProcess* process = GetProcess(static_cast<unsigned int>(uid));
    if (!process)
        return false;
    m_ProcessTypeDefs.push_back({1, uid, process->GetDeclaration(-1), process->GetDeclaration(-2), level});
    m_AvailableUIDs.push_back(uid);
    return true;
}

CCdpProcess* CCdpProcessToolbox::GetProcess(unsigned int uid) {
    std::unique_ptr<CCdpProcess> process = makeProcess(uid);
    if (!process)
        return nullptr;
    // The list holds owning pointers, so the returned address stays valid while other processes
    // come and go, until ReleaseProcess is given it or the toolbox is destroyed.
    m_Processes.push_back(std::move(process));
    return m_Processes.back().get();
}

void CCdpProcessToolbox::ReleaseProcess(CCdpProcess* p) {
    m_Processes.remove_if([p](const std::unique_ptr<CCdpProcess>& held) { return held.get() == p; });
}

std::string CCdpProcessToolbox::GetDeclaration(unsigned int uid, int index) {
    // The constructor stores one instance per available type before a caller can ask for more, so
    // the walk is limited to that many entries from the front. An unknown UID ends in an empty
    // string.
    auto it = m_Processes.begin();
    for (unsigned int i = 0; i < GetAvailableProcessCount() && it != m_Processes.end(); ++i, ++it) {
        if ((*it)->GetUID() == uid)
            return (*it)->GetDeclaration(index);
    }
    return {};
}

bool CCdpProcessToolbox::GetDeclaration(std::string& out, unsigned int uid, int index) {
    out = GetDeclaration(uid, index);
    return !out.empty();
}

unsigned int CCdpProcessToolbox::GetDeclarationParamCount(unsigned int uid) {
    const CCdpProcess* process = GetProcess(uid);
    return process ? process->GetParamCount() : 0;
}

unsigned int CCdpProcessToolbox::GetAvailableProcessCount() const {
    return static_cast<unsigned int>(m_AvailableUIDs.size());
}

unsigned long CCdpProcessToolbox::GetAvailableProcessUID(unsigned int i, SProcessTypeDef* def) const {
    if (i >= GetAvailableProcessCount())
        return 0;
    const unsigned long uid = m_AvailableUIDs[i];
    if (def) {
        const auto record = std::find_if(m_ProcessTypeDefs.begin(), m_ProcessTypeDefs.end(),
                                         [uid](const SProcessTypeDef& d) { return d.uid == uid; });
        if (record != m_ProcessTypeDefs.end())
            *def = *record;
    }
    return uid;
}

void CCdpProcessToolbox::GetProcessTypeDefArray(std::vector<SProcessTypeDef>& out) {
    out = m_ProcessTypeDefs;
}

int CCdpProcessToolbox::SetProcessParamsToDefaults(CCdpProcess* p) {
    if (!p)
        return 0;
    const unsigned int n = p->GetParamCount();
    if (n == 0)
        return 1;
    // The defaults are joined in declaration order with line breaks, so values 1, 2 and 5 become
    // three lines, and SetParams receives them in a single call.
    std::string text;
    for (unsigned int i = 0; i < n; ++i) {
        CDeclarationParam declaration;
        if (!declaration.SetDefStr(p->GetDeclaration(static_cast<int>(i)).c_str()))
            continue;
        if (i > 0)
            text += '\n';
        // GetVal reads the current value, so the default must be set before it; a null value
        // becomes an empty line.
        declaration.SetToDefault();
        const char* value = declaration.GetVal(true);
        text += value ? value : "";
    }
    return p->SetParams(text.c_str());
}

bool CCdpProcessToolbox::GetDataMinMaxStats(BrixDataPtr* block, const CCdpProcess& process, bool accumulate) {
    const ICdpDataSource* source = process.GetDataSource();
    if (!source)
        return false;
    BrixDataPtr data;
    // Cleared first so that the release below also works when the source delivers nothing. The
    // block is held until the statistics have been made from it.
    BrixClear(&data);
    const bool fetched = source->GetDataCdp(data, nullptr, &process) >= 0 && data.block;
    const bool made = fetched && GetDataMinMaxStats(block, &data, accumulate);
    BrixRelease(&data);
    return made;
}

int CCdpProcessToolbox::SecAutoSetParams(CCdpProcess* process, double gainRatio, double tailFraction,
                                         double targetSlope, double attenuationStep, BrixDataPtr* statistics,
                                         unsigned afterPulseLimit, unsigned overallLimit) {
    // The process is changed only by the SetParams call at the end, so a failure in the type
    // check, the statistics, the GPR parameters or the estimate leaves its settings as they were.
    if (!process || process->GetUID() != CDPPrc_sec2_uid())
        return eSecAutoNotSec2;
    BrixDataPtr made;
    BrixClear(&made);
    if (!statistics && !GetDataMinMaxStats(&made, *process, false)) {
        BrixRelease(&made);
        return eSecAutoNoStatistics;
    }
    const ICdpDataSource::SEGprParam* gpr = process->GprParamPtr();
    if (!gpr) {
        BrixRelease(&made);
        return eSecAutoNoParams;
    }
    Sec2GainParam param;
    // The estimate then overwrites attenuation, start gain and maximum gain.
    CDPPrc_sec2_defaults(&param);
    const int result =
        SecAutoSetParamStruct(&param, gpr, gainRatio, tailFraction, targetSlope, attenuationStep,
                              statistics ? statistics : &made, afterPulseLimit, overallLimit);
    BrixRelease(&made);
    if (result < 0)
        return result;
    // The first call has no buffer and serves to measure the text. One character is added for the
    // terminating zero, so a length of 12 gives the second call 13 bytes to fill.
    const int length = CDPPrc_sec2_write(nullptr, 0, &param);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    CDPPrc_sec2_write(text.data(), static_cast<unsigned int>(text.size()), &param);
    return process->SetParams(text.c_str());
}
