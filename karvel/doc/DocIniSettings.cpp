/*
 * Fills the caller's view settings and processing parameters from the INI file and takes what the
 * user did not fix from the facts of the open grid. Plain numbers are held in range by the INI
 * access itself. Colours, measures and rectangle sides are parsed here, and a text that cannot be
 * used is replaced by its default, in the result and in the file. Several keys are read only when
 * a flag or type read just before them asks for the user's own value, so the order of the reads
 * matters.
 */
#include "karvel/doc/DocIniSettings.h"

#include "karvel/GPSINFO/LeadingNumber.h"
#include "karvel/doc/StoredDataLimit.h"
#include "karvel/runtime/RuntimeUtils.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kSlice = "Slice";
constexpr const char* kCrossSection = "Cross-Section";
constexpr const char* kProcessing = "Processing";

// Whether a number was found is not reported, so this is meant for the default texts written in
// the code: "25 mm" gives 25.
double LeadingNumber(const CString& text) {
    double value = 0.0;
    ReadLeadingReal(text, value);
    return value;
}

// "r,g,b", each a number from 0 to 255.
bool IsColourText(const CString& text) {
    const std::string all = text.GetString();
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t comma = all.find(',', start);
        // A comma must follow the first two parts and none may follow the third: "1,2" fails at
        // part 1 and "1,2,3,4" at part 2, counted from 0.
        if ((comma == std::string::npos) != (part == 2))
            return false;
        const std::string piece =
            all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const double value = std::strtod(piece.c_str(), &end);
        // The negated range test also refuses "nan", which strtod accepts but which fails both
        // comparisons. Text behind the number is not looked at, so "12x" counts as 12.
        if (end == piece.c_str() || !(value >= 0.0 && value <= 255.0))
            return false;
        start = comma + 1;
    }
    return true;
}

} // namespace

COLORREF CDocIniSettings::ReadColour(const char* key, const char* defaultText) {
    const CString text = m_ini.ReadIni(kGeneral, key, CString(defaultText));
    if (IsColourText(text))
        return ColourFromString(text);
    // The unusable text is overwritten, so the next read finds a colour that can be parsed.
    m_ini.WriteIni(kGeneral, key, CString(defaultText));
    return ColourFromString(defaultText);
}

int CDocIniSettings::ReadPercent(const char* section, const char* key, int defaultValue) {
    return m_ini.ReadIni(section, key, defaultValue, 0, 100);
}

double CDocIniSettings::ReadGain(const char* section, const char* key, double defaultValue) {
    return m_ini.ReadIni(section, key, defaultValue, 0.0, kLargestGain);
}

bool CDocIniSettings::ReadLogical(const char* key, bool defaultValue) {
    return m_ini.ReadLogical(kProcessing, key, defaultValue ? 1 : 0);
}

int CDocIniSettings::LoadView(SProcessParams& process, SViewSettings& view) {
    view.Cursor_Colour = ReadColour("Cursor_Colour", "255,0,0");
    view.Lines_Colour = ReadColour("Lines_Colour", "192,192,192");
    view.Scale_Colour = ReadColour("Scale_Colour", "0,0,0");
    const int maxLength = m_ini.ReadIni(kGeneral, "MAX_LENGTH", 25, kShortestName, kLongestName);

    view.Slice_Sensitivity = ReadPercent(kSlice, "Slice_Sensitivity", 100);
    view.Slice_Contrast = ReadPercent(kSlice, "Contrast", 0);
    SViewSettings::SetColourMapName(view.Slice_Colour_Map,
                                    m_ini.ReadIni(kSlice, "Colour_Map", CString("jet.cmp")));
    // A grid of one direction slices its own lines and leaves the key alone.
    const int single = m_grid.SingleDirection();
    process.XY_Slice = single >= 0 ? single : m_ini.ReadIni(kSlice, "XY_Slice", 2, 0, 2);

    // Has to run before the lines below: it sets User_Gain, which decides about the automatic
    // gain, and ActiveGain, from which IniGain is copied.
    LoadCrossSection(process, view);
    if (!process.User_Gain) {
        process.AutoGain = SGainParams{};
        process.AutoGainDue = true;
    }
    // IniGain takes the start and maximum gain as they were just read; the attenuation is not
    // copied.
    process.IniGain.Start_Gain = process.ActiveGain.Start_Gain;
    process.IniGain.Maximum_Gain = process.ActiveGain.Maximum_Gain;
    return maxLength;
}

void CDocIniSettings::LoadCrossSection(SProcessParams& process, SViewSettings& view) {
    view.Full_Depth = m_ini.ReadLogical(kCrossSection, "Full_Depth", 1);
    // The key has the same name as in the slice section. Only the section keeps the two apart, so
    // each display has its own sensitivity and contrast.
    view.CrossSection_Sensitivity = ReadPercent(kCrossSection, "Slice_Sensitivity", 100);
    view.CrossSection_Contrast = ReadPercent(kCrossSection, "Contrast", 0);
    SViewSettings::SetColourMapName(view.CrossSection_Colour_Map,
                                    m_ini.ReadIni(kCrossSection, "Colour_Map", CString("bone.cmp")));
    process.Gain = m_ini.ReadLogical(kCrossSection, "Gain", 1);
    process.User_Gain = m_ini.ReadLogical(kCrossSection, "User_Gain", 0);
    process.ActiveGain.Media_Attenuation = ReadGain(kCrossSection, "Media_Attenuation", 2.0);
    process.ActiveGain.Start_Gain = ReadGain(kCrossSection, "Start_Gain", 1.0);
    process.ActiveGain.Maximum_Gain = ReadGain(kCrossSection, "Maximum_Gain", 500.0);
}

bool CDocIniSettings::LoadProcessing(SProcessParams& p, SViewSettings& view) {
    // Fetched before any key is read, because a missing block must leave the file and both records
    // untouched; its position unit becomes the display unit at the end.
    const KTQ::CQsfSettingsBlock_V110* block = m_grid.SettingsBlock();
    if (!block)
        return false;
    // Type 3 is the user's own rectangle, kept in the four DataLimit keys. Types 0 to 2 are
    // computed from the grid and neither read nor write those keys.
    p.DataLimitType = m_ini.ReadIni(kProcessing, "DataLimitType", 0, 0, 3);
    if (p.DataLimitType == 3)
        p.DataLimit = ReadRect(kProcessing, "DataLimit", "0.0m, 1.0m, 0.0m, 1.0m");
    else
        CStoredDataLimit::Compute(m_grid, p.DataLimitType, p.DataLimit);

    p.GPRVelocity = ReadMeasure(kProcessing, "GPRVelocity", "0.1 m/ns");
    p.SliceThickness = ReadMeasure(kProcessing, "SliceThickness", "25 mm");
    p.SliceOverlap = m_ini.ReadIni(kProcessing, "SliceOverlap", 0.0, 0.0, kLargestOverlap);
    p.AmplitudeAttenuation =
        m_ini.ReadIni(kProcessing, "AmplitudeAttenuation", 1.0, 0.0, kLargestAmpEqAttenuation);
    p.AmpEqMaxGain = ReadGain(kProcessing, "AmpEqMaxGain", 2000.0);
    p.AmpEqStartGain = ReadGain(kProcessing, "AmpEqStartGain", 1.0);
    p.BackgroundSubtraction = ReadLogical("BackgroundSubtraction", true);
    p.BackgroundSubtractionLocal = ReadLogical("BackgroundSubtractionLocal", false);
    p.BgrSubLocalValue = ReadMeasure(kProcessing, "BgrSubLocalValue", "0 m");
    p.AmplitudeEqualization = ReadLogical("AmplitudeEqualization", true);
    p.AmplitudeEqualizationUser = ReadLogical("AmplitudeEqualizationUser", false);
    p.Migration = ReadLogical("Migration", true);
    p.Dewow = ReadLogical("Dewow", true);
    p.Envelope = ReadLogical("Envelope", true);
    p.SliceByTime = ReadLogical("SliceByTime", false);
    p.SliceProcessing = ReadLogical("SliceProcessing", true);

    p.InterpolationLimitUser = ReadLogical("InterpolationLimitUser", false);
    KTQ::SMeasure separation;
    // Without a limit of the user's, it is one and a half times the average line separation, in
    // the same unit: 0.5 m gives 0.75 m. If the grid has no separation to offer, the limit keeps
    // the value that the caller passed in.
    if (p.InterpolationLimitUser)
        p.InterpolationLimit = ReadMeasure(kProcessing, "InterpolationLimit", "0.0 m");
    else if (m_grid.AvgLineSeparation(separation))
        p.InterpolationLimit = KTQ::SMeasure(1.5 * separation.value, separation.unit);

    p.MaxSliceDepthUser = ReadLogical("MaxSliceDepthUser", false);
    // The key is read, and so created, only when the user sets the depth; otherwise the grid's
    // depth is taken afresh at each load.
    p.MaxSliceDepth =
        p.MaxSliceDepthUser ? ReadMeasure(kProcessing, "MaxSliceDepth", "0.0 m") : m_grid.MaxDepth();

    // The data-processing dialog offers these; reading them makes sure they exist.
    ReadResolutionCount(m_ini, "HighResolution", 1000);
    ReadResolutionCount(m_ini, "MediumResolution", 500);
    ReadResolutionCount(m_ini, "LowResolution", 250);

    p.SliceResolution = KTQ::SMeasure(0.0, KTQ::eMeter); // not chosen yet
    view.DisplayUnit = block->positionUnit;
    p.AutoProcessingDlgOpen = ReadLogical("AutoProcessingDlgOpen", true);
    return true;
}

void CDocIniSettings::SaveAutoProcessingDlgOpen(bool open) {
    m_ini.WriteLogical(kProcessing, "AutoProcessingDlgOpen", open);
}

int CDocIniSettings::ReadResolutionCount(INIAccess& ini, const char* key, int defaultCount) {
    return ini.ReadIni(kProcessing, key, defaultCount, 1, CDocIniSettings::kLargestResolutionCount);
}

// The range is checked on the bare number, before its unit counts: "2000000 mm" is above
// kLargestMeasure and gives way to the default, although it is only 2 km. The unit is looked up in
// the whole text, not just in what follows the number.
KTQ::SMeasure CDocIniSettings::ReadMeasure(const char* section, const char* key, const char* defaultText) {
    const CString text = m_ini.ReadIni(section, key, CString(defaultText));
    double value = 0.0;
    // Lengths and speeds are never negative here.
    if (ReadLeadingReal(text, value) && value >= 0.0 && value <= kLargestMeasure)
        return KTQ::SMeasure(value, KTQ::CMeasure::StringToUnit(text.Str()));
    // No number (1e999 is beyond every double) or one outside: the default holds, and is stored.
    m_ini.WriteIni(section, key, CString(defaultText));
    return KTQ::SMeasure(LeadingNumber(defaultText), KTQ::CMeasure::StringToUnit(defaultText));
}

// With the key "DataLimit" and the default "0.0m, 1.0m, 0.0m, 1.0m", DataLimitBottom falls back to
// "0.0m", DataLimitTop to " 1.0m", and so on. Each side is checked and repaired by itself, so one
// bad key does not reset the other three.
KTQ::SRectMeasure CDocIniSettings::ReadRect(const char* section, const char* key, const char* defaultText) {
    static constexpr const char* kSides[4] = {"Bottom", "Top", "Left", "Right"};
    const CString defaults(defaultText);
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    int start = 0;
    for (int side = 0; side < 4; ++side) {
        int comma = defaults.Find(',', start);
        if (comma < 0)
            comma = defaults.GetLength();
        // After the last piece `start` is one past the text's length, so a default with fewer than
        // four pieces gives empty pieces for the remaining sides rather than a Mid beyond the end.
        const CString piece = start <= defaults.GetLength() ? defaults.Mid(start, comma - start) : CString();
        start = comma + 1;
        const CString sideKey = CString(key) + kSides[side];
        double value = 0.0;
        // Sides are positions and may be negative, so the limit applies to the absolute value,
        // unlike in ReadMeasure.
        if (!ReadLeadingReal(m_ini.ReadIni(section, sideKey, piece), value) ||
            std::fabs(value) > kLargestMeasure) {
            m_ini.WriteIni(section, sideKey, piece);
            value = LeadingNumber(piece);
        }
        values[side] = value;
    }
    // The top side names the unit of the whole rectangle.
    const CString top = m_ini.ReadIni(section, CString(key) + "Top", CString());
    // The keys run bottom, top, left, right, but the rectangle takes left, top, right, bottom,
    // hence the indices. No side is converted: "50 cm" at the left with "1 m" at the top makes the
    // left side 50 m.
    return KTQ::SRectMeasure(values[2], values[1], values[3], values[0],
                             KTQ::CMeasure::StringToUnit(top.Str()));
}
