/*
 * Draws one line at one processing level through a single colour map shared by all draws. Each
 * draw gets the processed data from the line manager, then brings the map's range, file,
 * sensitivity and contrast in line with the level and the current settings, and only then renders.
 * The last applied percentages are remembered between draws; the map itself remembers its file.
 */
#include "karvel/data/CrossSection.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"

#include <cstring>

namespace {

using Line = CProcessedGridLine;

constexpr int kRangeMax = 32767;

// How a level is shown: the reduced levels in the slice colours, the rest in the
// cross-section colours; an enveloped level has no negative half worth a palette side.
struct SLevelLook {
    bool sliceLook;
    int rangeMin;
};

// Picks the map and the low end of the range together. With an envelope the listed levels start at
// 0, so the range is 0 to 32767 and zero sits at the low end of the palette; SetRange accepts this
// because its minimum may be 0. Levels not listed keep the full signed range whatever the envelope
// setting.
SLevelLook LookOf(Line::EProcessLevel level, bool envelope) {
    switch (level) {
    case Line::eReduction:
    case Line::eSlice:
        return {true, envelope ? 0 : -32767};
    case Line::eDewow:
    case Line::eMigr:
    case Line::eEnvelope:
    case Line::eAmpEq:
        return {false, envelope ? 0 : -32768};
    default:
        return {false, -32768};
    }
}

} // namespace

// The applied percentages start as the cross-section ones and are pushed into the map here, so
// that a first draw with the same values has nothing to reapply. The symmetric range holds until a
// draw sets its own.
CCrossSection::CCrossSection(CProcessedLineMng* lineMng, const SKVLSettings* settings)
    : m_pLineMng(lineMng), m_pSettings(settings), m_appliedContrast(settings->CrossSection_Contrast),
      m_appliedSensitivity(settings->CrossSection_Sensitivity) {
    KVL_TRACE();
    m_colorMap.Load(ColourMapPath(settings->CrossSection_Colour_Map, SViewSettings::kColourMapNameSize),
                    "bone.cmp");
    m_colorMap.SetSensitivityContrastV(m_appliedSensitivity, m_appliedContrast, false);
    m_colorMap.SetRange(-kRangeMax, kRangeMax);
}

void CCrossSection::DrawCrossSection(int line, ELineType type, CProcessedGridLine::EProcessLevel level,
                                     KTQCBitmap* bitmap, HWND window) {
    KVL_TRACE();
    CProcessedGridLine* processed = m_pLineMng->GetProcessedLine(line, type);
    if (!processed)
        return;
    // Every level made on the way began a busy step; they all end here, data or not.
    int busySteps = 0;
    BrixDataPtr* data = processed->GetProcessedData(level, busySteps);
    EndAppBusySteps(busySteps);
    if (!data)
        return;

    const SKVLSettings& settings = *m_pSettings;
    const SLevelLook look = LookOf(level, settings.Envelope);
    m_colorMap.SetRange(look.rangeMin, kRangeMax);
    const CString path =
        ColourMapPath(look.sliceLook ? settings.Slice_Colour_Map : settings.CrossSection_Colour_Map,
                      SViewSettings::kColourMapNameSize);
    CString current;
    m_colorMap.GetFileName(current);
    // The file is read again only when the wanted path differs from the loaded one, as after a
    // settings change or a switch between slice and cross-section levels.
    if (path != current)
        m_colorMap.Load(path, "bone.cmp");

    const int32_t sensitivity =
        look.sliceLook ? settings.Slice_Sensitivity : settings.CrossSection_Sensitivity;
    const int32_t contrast = look.sliceLook ? settings.Slice_Contrast : settings.CrossSection_Contrast;
    // Both looks share the one map. If slices use 80 and 10 and cross-sections 100 and 0,
    // alternating draws reapply the pair each time; with equal pairs the call is skipped.
    if (sensitivity != m_appliedSensitivity || contrast != m_appliedContrast) {
        m_appliedSensitivity = sensitivity;
        m_appliedContrast = contrast;
        m_colorMap.SetSensitivityContrastV(sensitivity, contrast, false);
    }

    // The trace headers before sample 0 are not part of the image.
    BrixAxisRange records[3];
    // A copy, so that moving the starts to 0 leaves the block's own view unchanged for its other
    // users.
    std::memcpy(records, data->view.axis, sizeof records);
    records[0].first = 0;
    records[1].first = 0;
    m_colorMap.RenderBlock(bitmap, data, records, window);
}

const CProcessedGridLine::SGPRParam* CCrossSection::GetGPRParam(int line, ELineType type) const {
    const CProcessedGridLine* processed = m_pLineMng->GetProcessedLine(line, type);
    return processed ? processed->GetGPRParam() : nullptr;
}
