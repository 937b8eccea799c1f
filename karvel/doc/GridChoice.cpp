#include "karvel/doc/GridChoice.h"

#include "karvel/doc/GridFlags.h"
#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"

#include <cmath>

namespace {

using namespace GridFlags;
using KTQ::CQsfDataBlockInterface;
using KTQ::CQsfDataBlockInterface_V110;
using KTQ::CQsfSettingsBlock_V110;

constexpr int kReflective = 0;
constexpr int kSigned16 = 2;

constexpr const char* kMalformedText = "The QSF file contains malformed data.\nOperation Aborted.\n";
constexpr const char* kNoLinesText =
    "The QSF file does not contain any GPR data lines in a grid.\nOperation Aborted.\n";
constexpr const char* kOutsideText =
    "The QSF file contains GPR data lines that are not part of any grid,\n and "
    "therefore not usable by Karvel.\nOperation Aborted.\n";
constexpr const char* kEmptyGridText = "The grid does not contain any GPR data lines.\n";

struct SRefusal {
    int flag;
    const char* text;
};

// The first flag found refuses the grid, with its text.
constexpr SRefusal kRefusals[] = {
    {kSkewLine, "The grid contains line(s) not parallel to X and/or Y axis.\n"},
    {kRotated, "The grid is rotated and/or offset.\n"},
    {kHardware, "Lines in the grid do not have consistent GPR hardware settings.\nThe following problems "
                "were found:\n"},
};

// The lines under the hardware refusal, in this order.
constexpr SRefusal kHardwareProblems[] = {
    {kInterval, "    Lines do not have the same sampling interval.\n"},
    {kFrequency, "    Lines do not have the same frequency.\n"},
    {kSeparation, "    Lines do not have the same antenna separation.\n"},
    {kSurveyMode, "    Lines do not have survey mode set to reflective.\n"},
};

bool IsMalformed(const CQsfDataBlockInterface::SFileInfo& file) {
    return file.samples < 1 || file.traces < 0 || file.format != kSigned16 || file.settings == nullptr;
}

// The separation of the antennas of `antennas`, computed with the settings of `file`, in metres.
double SeparationInMeters(const CQsfSettingsBlock_V110& file, const CQsfSettingsBlock_V110& antennas) {
    const double separation = file.AntennaSeparation(antennas.transmitter, antennas.receiver);
    return KTQ::CMeasure::ConvertTo(separation, file.positionUnit, KTQ::eMeter);
}

bool Differ(double a, double b) {
    return std::fabs(a - b) >= kMeasureTolerance;
}

// The hardware differences of a file's settings from the reference settings.
int CompareSettings(const CQsfSettingsBlock_V110& reference, const CQsfSettingsBlock_V110& file) {
    int flags = 0;
    if (Differ(reference.samplingInterval, file.samplingInterval))
        flags |= kInterval;
    if (Differ(reference.frequency, file.frequency))
        flags |= kFrequency;
    if (Differ(SeparationInMeters(file, reference), SeparationInMeters(file, file)))
        flags |= kSeparation;
    if (reference.surveyMode != file.surveyMode)
        flags |= kSurveyMode;
    return flags ? flags | kHardware : 0;
}

// The walk over one grid's lines and files, with the settings of the first file as reference.
class GridWalk {
public:
    GridWalk(const CQsfDataBlockInterface_V110* block, int grid) : m_block(block), m_grid(grid) {}

    int Flags() {
        const int lines = m_block->GetLineCount(m_grid, eAllLines);
        for (int line = 0; line < lines; ++line)
            AddLine(line);
        return m_flags;
    }

private:
    void AddLine(int line) {
        CQsfDataBlockInterface::SLineInfo info;
        if (!m_block->GetLineInfo(&info, line, eAllLines, m_grid, 1))
            return;
        m_flags |= info.type == eXLine || info.type == eYLine ? kAxisLine : kSkewLine;
        if (info.grid < 0)
            m_flags |= kOutside;
        const int files = m_block->GetFileCount(line, m_grid, eAllLines, 1);
        for (int file = 0; file < files; ++file) {
            CQsfDataBlockInterface::SFileInfo record;
            if (m_block->GetFileInfo(&record, file, line, eAllLines, m_grid, 1))
                AddFile(record);
        }
    }

    void AddFile(const CQsfDataBlockInterface::SFileInfo& file) {
        if (IsMalformed(file))
            m_flags |= kMalformed;
        if (file.settings == nullptr)
            return;
        if (m_reference == nullptr) {
            m_reference = file.settings;
            // Files that share the reference are never compared, so a mode that the
            // program cannot read would pass unseen if the reference were not checked.
            if (m_reference->surveyMode != kReflective)
                m_flags |= kHardware | kSurveyMode;
            return;
        }
        if (file.settings != m_reference)
            m_flags |= CompareSettings(*m_reference, *file.settings);
    }

    const CQsfDataBlockInterface_V110* m_block;
    int m_grid;
    int m_flags = 0;
    const CQsfSettingsBlock_V110* m_reference = nullptr;
};

// The message refusing a grid with these flags; empty when the grid can be loaded.
CString RefusalOf(int flags) {
    for (const SRefusal& refusal : kRefusals) {
        if (!(flags & refusal.flag))
            continue;
        CString text = refusal.text;
        if (refusal.flag != kHardware)
            return text;
        for (const SRefusal& problem : kHardwareProblems) {
            if (flags & problem.flag)
                text += problem.text;
        }
        return text;
    }
    // A grid without a single line in it has nothing to load.
    return flags & kAxisLine ? CString() : CString(kEmptyGridText);
}

// The message refusing the whole project at once, with the flags of all its grids; empty when a
// grid may be chosen.
CString ProjectRefusalOf(int combined) {
    if (combined & kMalformed)
        return kMalformedText;
    if (!(combined & (kSkewLine | kAxisLine)))
        return kNoLinesText;
    return CString();
}

// The information about lines outside any grid does not stop the choice.
bool ProjectUsable(int combined) {
    const CString refusal = ProjectRefusalOf(combined);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONERROR);
        return false;
    }
    if (combined & kOutside)
        AfxMessageBox(kOutsideText, MB_ICONINFORMATION);
    return true;
}

// The user's choice among several grids; -1 when cancelled.
int AskForGrid(CStringArray& names, CArray<int>& flags) {
    int chosen = -1;
    if (GridSelectionPrompt::Show(&names, &flags, &chosen) != IDOK)
        return -1;
    return chosen >= 0 && chosen < flags.GetSize() ? chosen : -1;
}

} // namespace

int CGridChoice::Evaluate(const CQsfDataBlockInterface_V110* block, int grid, CString* name) {
    KVL_TRACE();
    int flags = 0;
    if (grid >= 0 && grid >= block->GetGridCount()) {
        flags |= kOutside;
    } else if (grid >= 0) {
        CQsfDataBlockInterface::SGridInfo info;
        block->GetGridInfo(&info, grid);
        if (info.rotation[0] != 1.0 || info.rotation[1] != 0.0 || info.offset[0] != 0.0 ||
            info.offset[1] != 0.0)
            flags |= kRotated;
        if (name)
            *name = info.name;
    }
    return flags | GridWalk(block, grid).Flags();
}

CString CGridChoice::Refusal(const CQsfDataBlockInterface_V110* block, int grid) {
    int combined = 0;
    for (int g = 0; g < block->GetGridCount(); ++g)
        combined |= Evaluate(block, g, nullptr);
    const CString refusal = ProjectRefusalOf(combined);
    return refusal.IsEmpty() ? RefusalOf(Evaluate(block, grid, nullptr)) : refusal;
}

int CGridChoice::Select(const CQsfDataBlockInterface_V110* block) {
    KVL_TRACE();
    // Every grid is listed, an empty one too: it must not hide the grids after it.
    CStringArray names;
    CArray<int> flags;
    int combined = 0;
    for (int grid = 0; grid < block->GetGridCount(); ++grid) {
        CString name;
        flags.Add(Evaluate(block, grid, &name));
        names.Add(name);
        combined |= flags[grid];
    }
    if (!ProjectUsable(combined))
        return -1;
    const bool several = flags.GetSize() > 1;
    while (true) {
        const int chosen = several ? AskForGrid(names, flags) : 0;
        if (chosen < 0)
            return -1;
        const CString refusal = RefusalOf(flags[chosen]);
        if (refusal.IsEmpty())
            return chosen;
        AfxMessageBox(refusal, MB_ICONERROR);
        if (!several)
            return -1;
    }
}
