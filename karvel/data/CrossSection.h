#pragma once
// Radargram images of single lines: one line at one processing level, rendered through the
// colour map, range, sensitivity and contrast that suit the level. Settings are read at every
// draw, so a change shows at the next draw without any notification.

#include "karvel/data/CColorMap.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/settings/KVLSettings.h"
#include "platform/qsf3/ELineType.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

class CProcessedLineMng;

class CCrossSection {
public:
    // Neither pointer is owned; the settings are the document's own record.
    CCrossSection(CProcessedLineMng* lineMng, const SKVLSettings* settings);
    CCrossSection(const CCrossSection&) = delete;
    CCrossSection& operator=(const CCrossSection&) = delete;
    ~CCrossSection() = default;

    // Leaves the bitmap as it was when the line or its data at the level cannot be had.
    void DrawCrossSection(int line, ELineType type, CProcessedGridLine::EProcessLevel level,
                          KTQCBitmap* bitmap, HWND window);

    CColorMap* GetColorMap() { return &m_colorMap; }
    CProcessedLineMng* GetLineManager() const { return m_pLineMng; }
    // Null when the manager has no such line.
    const CProcessedGridLine::SGPRParam* GetGPRParam(int line, ELineType type) const;

private:
    // The colour map first, so that the object's address is the map's.
    CColorMap m_colorMap;
    CProcessedLineMng* m_pLineMng;
    const SKVLSettings* m_pSettings;
    int32_t m_appliedContrast;
    int32_t m_appliedSensitivity;
};
