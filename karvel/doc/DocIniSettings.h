#pragma once
// The user's default view settings and processing parameters in the INI file. Every read writes
// its value back, so a fresh file fills with exactly the keys read, in reading order.

#include "karvel/doc/GridFacts.h"
#include "karvel/settings/ProcessParams.h"
#include "karvel/settings/ViewSettings.h"

#include "karvel/runtime/INIAccess.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

class CDocIniSettings {
public:
    // What the program can use of each number; a value outside reads as the key's default.
    static constexpr int kShortestName = 4; // the plan view's project name: "x..."
    static constexpr int kLongestName = 260;
    static constexpr double kLargestGain = 32767.0;
    static constexpr double kLargestAmpEqAttenuation = 100.0;
    static constexpr double kLargestOverlap = 99.0; // percent
    static constexpr double kLargestMeasure = 1e6;  // lengths, speeds and rectangle sides
    static constexpr int kLargestResolutionCount = 100000;

    CDocIniSettings(INIAccess& ini, IGridFacts& grid) : m_ini(ini), m_grid(grid) {}
    CDocIniSettings(const CDocIniSettings&) = delete;
    CDocIniSettings& operator=(const CDocIniSettings&) = delete;

    // The colours, the slice and cross-section display and the cross-section gain; returns the
    // longest project name that the plan view shows.
    int LoadView(SProcessParams& process, SViewSettings& view);
    // False, with nothing read, when no project is open.
    bool LoadProcessing(SProcessParams& process, SViewSettings& view);
    void SaveAutoProcessingDlgOpen(bool open);
    // The data-processing dialog's cell counts across the data rectangle, 1 to
    // kLargestResolutionCount.
    static int ReadResolutionCount(INIAccess& ini, const char* key, int defaultCount);

    // A text such as "0.1 m/ns": its leading number (0 to kLargestMeasure) and the unit named
    // anywhere in it.
    KTQ::SMeasure ReadMeasure(const char* section, const char* key, const char* defaultText);
    // Four keys, key + "Bottom", "Top", "Left", "Right", with the comma-separated pieces of the
    // default text in that order; the unit is the one of the top side. A side beyond
    // kLargestMeasure either way reads as its piece.
    KTQ::SRectMeasure ReadRect(const char* section, const char* key, const char* defaultText);

private:
    COLORREF ReadColour(const char* key, const char* defaultText);
    void LoadCrossSection(SProcessParams& process, SViewSettings& view);
    int ReadPercent(const char* section, const char* key, int defaultValue);
    double ReadGain(const char* section, const char* key, double defaultValue);
    // A logical of the processing section.
    bool ReadLogical(const char* key, bool defaultValue);

    INIAccess& m_ini;
    IGridFacts& m_grid;
};
