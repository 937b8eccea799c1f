/*
 * Fills the settings records from the program's block in the project's XML tree. Each public read
 * saves the tree position, enters the block from the root, walks its groups and restores the
 * position, so callers keep their place. Inside, a group that is entered must be left with
 * GotoParentNode before the next is looked up, since groups are found as children of the current
 * node. Values that depend on the survey, such as the greatest depth, come from the grid facts
 * when the stored flags ask for them.
 */
#include "karvel/doc/SettingsBlockReader.h"

#include "karvel/doc/SettingsBlockNames.h"
#include "karvel/doc/SettingsBlockValues.h"
#include "karvel/doc/StoredDataLimit.h"

#include "karvel/GPSINFO/LeadingNumber.h"

#include "ktq_utils/CMeasure.h"

#include <cctype>
#include <cmath>

using namespace SettingsBlockValues;

namespace {

// A wave velocity or an automatic start gain smaller than this counts as zero, that is, as not
// set.
constexpr double kTolerance = 1e-6;

// "17S": zone 17, letter S. The letter is the character after the digits; without a capital
// there (a bare "17", or a text that holds no zone) the letter is T.
void ParseZone(const CString& text, int& zone, char& letter) {
    ReadLeadingInt(text, zone);
    const std::string& s = text.Str();
    std::size_t end = s.find_first_not_of(" \t");
    if (end != std::string::npos && (s[end] == '-' || s[end] == '+'))
        ++end;
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII text.
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])))
        ++end;
    // For "17S" the scan stops at index 2 and takes S. "17s" and "17 S" both give T, because the
    // character right after the digits is no capital.
    letter = end < s.size() && s[end] >= 'A' && s[end] <= 'Z' ? s[end] : 'T';
}

void ReadZone(KTQ::CQSFXmlFile& xml, const char* key, int& zone, char& letter) {
    CString text;
    if (ReadText(xml, key, text))
        ParseZone(text, zone, letter);
}

// Case does not matter. Any text other than the three names gives 3, which makes
// ReadProcessingGroup read the stored rectangle instead of computing one.
int DataLimitTypeFromText(const CString& text) {
    if (text.CompareNoCase("Inner") == 0)
        return 2;
    if (text.CompareNoCase("Clipped") == 0)
        return 1;
    if (text.CompareNoCase("Outer") == 0)
        return 0;
    return 3;
}

int XYSliceFromText(const CString& text) {
    if (text.CompareNoCase("X") == 0)
        return 0;
    if (text.CompareNoCase("Y") == 0)
        return 1;
    return 2;
}

// With number 2 the keys become "Local_X_P2", "Zone2" and so on. All of them share one buffer that
// the next call overwrites, so a key must be used before another is built.
void ReadReferencePoint(KTQ::CQSFXmlFile& xml, SGPSReferencePoint& point, int number) {
    CString key;
    const auto numbered = [&](const char* name) -> const char* {
        key.Format("%s%d", name, number);
        return key;
    };
    ReadNumber(xml, numbered("Local_X_P"), point.localX);
    ReadNumber(xml, numbered("Local_Y_P"), point.localY);
    ReadNumber(xml, numbered("EASTING_LATITUDE_P"), point.world.easting);
    ReadNumber(xml, numbered("NORTHING_LONGITUDE_P"), point.world.northing);
    ReadZone(xml, numbered("Zone"), point.world.zone, point.world.letter);
}

} // namespace

// Always starts from the root, so it works from any position. Callers push the position first,
// because it has moved even when the block is not found.
bool CSettingsBlockReader::EnterBlock() {
    m_xml.GotoRootNode();
    return m_xml.GotoChildNode(SettingsBlockNames::kBlock, 0) != 0;
}

// Callers leave with GotoParentNode whether the group was found or added. Reading through this can
// therefore add empty groups to the tree in memory.
void CSettingsBlockReader::EnterOrAddGroup(const char* name) {
    if (!m_xml.GotoChildNode(name, 0))
        m_xml.AppendChildNode(name);
}

void CSettingsBlockReader::ReadColourMap(const char* key, char (&name)[SViewSettings::kColourMapNameSize]) {
    CString text;
    // A name too long for the record keeps the one it had.
    if (ReadText(m_xml, key, text))
        SViewSettings::SetColourMapName(name, text);
}

// True only when the cross-section group exists; the general and slice groups are optional and do
// not affect the result. Values read before a missing group stay in the settings.
bool CSettingsBlockReader::ReadView(SKVLSettings& settings, IGridFacts& grid, bool& mustWrite) {
    m_xml.PushPosition();
    bool read = false;
    if (EnterBlock()) {
        if (m_xml.GotoChildNode(SettingsBlockNames::kGeneral, 0)) {
            ReadColour(m_xml, "Cursor_Colour", settings.Cursor_Colour);
            ReadColour(m_xml, "Lines_Colour", settings.Lines_Colour);
            ReadColour(m_xml, "Scale_Colour", settings.Scale_Colour);
            m_xml.GotoParentNode();
        }
        ReadSliceGroup(settings, grid);
        if (m_xml.GotoChildNode(SettingsBlockNames::kCrossSection, 0)) {
            ReadCrossSectionGroup(settings, grid, mustWrite);
            read = true;
        }
    }
    m_xml.PopPosition();
    return read;
}

void CSettingsBlockReader::ReadSliceGroup(SKVLSettings& settings, IGridFacts& grid) {
    if (!m_xml.GotoChildNode(SettingsBlockNames::kSlice, 0))
        return;
    ReadInteger(m_xml, "Slice_Sensitivity", settings.Slice_Sensitivity);
    ReadInteger(m_xml, "Contrast", settings.Slice_Contrast);
    ReadColourMap("Colour_Map", settings.Slice_Colour_Map);
    CString lines;
    // A survey with lines in a single direction decides the choice itself, and the stored text is
    // then not even read.
    if (grid.SingleDirection() >= 0)
        settings.XY_Slice = grid.SingleDirection();
    else if (ReadText(m_xml, "XY_Slice", lines))
        settings.XY_Slice = XYSliceFromText(lines);
    m_xml.GotoParentNode();
}

void CSettingsBlockReader::ReadCrossSectionGroup(SKVLSettings& s, IGridFacts& grid, bool& mustWrite) {
    // Must be read before the depth: with full depth on, the limit comes from the grid and a
    // stored Depth_Limit is ignored.
    ReadLogical(m_xml, "Full_Depth", s.Full_Depth);
    if (s.Full_Depth)
        s.Depth_Limit = grid.MaxDepth();
    else
        ReadMeasure(m_xml, "Depth_Limit", s.Depth_Limit);
    ReadInteger(m_xml, "Slice_Sensitivity", s.CrossSection_Sensitivity);
    ReadInteger(m_xml, "Contrast", s.CrossSection_Contrast);
    ReadColourMap("Colour_Map", s.CrossSection_Colour_Map);
    ReadLogical(m_xml, "Gain", s.Gain);
    ReadLogical(m_xml, "User_Gain", s.User_Gain);
    ReadNumber(m_xml, "Media_Attenuation", s.ActiveGain.Media_Attenuation);
    ReadNumber(m_xml, "Start_Gain", s.ActiveGain.Start_Gain);
    ReadNumber(m_xml, "Maximum_Gain", s.ActiveGain.Maximum_Gain);
    // The three results are kept apart instead of being chained with &&, so a missing key does not
    // stop the later ones from being read. The automatic gain is valid only when all three were
    // there.
    const bool attenuation = ReadNumber(m_xml, "Media_Attenuation_Auto", s.AutoGain.Media_Attenuation);
    const bool start = ReadNumber(m_xml, "Start_Gain_Auto", s.AutoGain.Start_Gain);
    const bool maximum = ReadNumber(m_xml, "Maximum_Gain_Auto", s.AutoGain.Maximum_Gain);
    s.AutoGain.Valid = attenuation && start && maximum;
    m_xml.GotoParentNode();
    // With a user gain, the active values read above stand. Otherwise they are replaced by the
    // automatic ones at the end.
    if (s.User_Gain)
        return;
    // A start gain near zero means that no automatic gain has been stored yet. AutoGainDue records
    // that it is still due, and mustWrite tells the caller that the settings no longer match the
    // file.
    if (std::fabs(s.AutoGain.Start_Gain) < kTolerance) {
        mustWrite = true;
        s.AutoGainDue = true;
    }
    s.ActiveGain = s.AutoGain;
}

// The settings block is required up front because the group read dereferences it for the fallback
// display unit.
bool CSettingsBlockReader::ReadProcessing(SKVLSettings& settings, IGridFacts& grid) {
    if (!grid.SettingsBlock())
        return false;
    m_xml.PushPosition();
    bool read = false;
    if (EnterBlock() && m_xml.GotoChildNode(SettingsBlockNames::kProcessing, 0))
        read = ReadProcessingGroup(settings, grid);
    m_xml.PopPosition();
    return read;
}

// The result tells whether a usable velocity was stored. A bad one does not end the read: the
// remaining keys are still taken, so the record is filled as far as the file allows.
bool CSettingsBlockReader::ReadProcessingGroup(SKVLSettings& s, IGridFacts& grid) {
    bool usable = true;
    CString text;
    if (ReadText(m_xml, "DataLimitType", text))
        s.DataLimitType = DataLimitTypeFromText(text);
    // Type 3 uses the rectangle stored in the file; the other types are computed from the grid, so
    // they follow the survey's present extent.
    if (s.DataLimitType == 3)
        ReadRect(m_xml, "DataLimit", s.DataLimit);
    else
        CStoredDataLimit::Compute(grid, s.DataLimitType, s.DataLimit);

    if (!ReadMeasure(m_xml, "GPRVelocity", s.GPRVelocity) || std::fabs(s.GPRVelocity.value) < kTolerance)
        usable = false;

    ReadMeasure(m_xml, "SliceThickness", s.SliceThickness);
    ReadNumber(m_xml, "SliceOverlap", s.SliceOverlap);
    ReadLogical(m_xml, "BackgroundSubtraction", s.BackgroundSubtraction);
    ReadLogical(m_xml, "BackgroundSubtractionLocal", s.BackgroundSubtractionLocal);
    if (s.BackgroundSubtractionLocal)
        ReadMeasure(m_xml, "BgrSubLocalValue", s.BgrSubLocalValue);
    ReadLogical(m_xml, "SliceProcessing", s.SliceProcessing);
    ReadLogical(m_xml, "SliceByTime", s.SliceByTime);
    ReadLogical(m_xml, "Migration", s.Migration);
    ReadLogical(m_xml, "Dewow", s.Dewow);
    ReadLogical(m_xml, "Envelope", s.Envelope);
    ReadMeasure(m_xml, "SliceResolution", s.SliceResolution);
    ReadLogical(m_xml, "InterpolationLimitUser", s.InterpolationLimitUser);

    KTQ::SMeasure separation;
    if (s.InterpolationLimitUser)
        ReadMeasure(m_xml, "InterpolationLimit", s.InterpolationLimit);
    else if (usable && grid.AvgLineSeparation(separation))
        s.InterpolationLimit = KTQ::SMeasure(1.5 * separation.value, separation.unit);

    ReadLogical(m_xml, "MaxSliceDepthUser", s.MaxSliceDepthUser);
    // As with the view's depth limit, only a user value is read from the file; otherwise the
    // grid's greatest depth is taken.
    if (s.MaxSliceDepthUser)
        ReadMeasure(m_xml, "MaxSliceDepth", s.MaxSliceDepth);
    else
        s.MaxSliceDepth = grid.MaxDepth();

    ReadAmpEq(s, grid);

    if (ReadText(m_xml, "DisplayUnit", text)) {
        const KTQ::EUnitType unit = KTQ::CMeasure::StringToUnit(text.Str());
        // Lengths are shown in a distance unit only; anything else falls back to the project's.
        s.DisplayUnit = KTQ::CMeasure::IsDistanceUnit(unit) ? unit : grid.SettingsBlock()->positionUnit;
    }
    return usable;
}

void CSettingsBlockReader::ReadAmpEq(SKVLSettings& s, IGridFacts& grid) {
    ReadLogical(m_xml, "AmplitudeEqualization", s.AmplitudeEqualization);
    ReadLogical(m_xml, "AmplitudeEqualizationUser", s.AmplitudeEqualizationUser);
    // Each value counts only after the one before it.
    const bool all = ReadNumber(m_xml, "AmplitudeAttenuation", s.AmplitudeAttenuation) &&
                     ReadNumber(m_xml, "AmpEqMaxGain", s.AmpEqMaxGain) &&
                     ReadNumber(m_xml, "AmpEqStartGain", s.AmpEqStartGain);
    // Reached with all three values stored and no user choice, so the automatic equalization is
    // marked as done. The mark is only set here, never cleared.
    if (all && !s.AmplitudeEqualizationUser)
        grid.SetAmpEqAutoDone(true);
}

// Defaults come first, so a missing key, or a missing block, leaves a complete record. Missing
// groups are added only inside an existing block. The overrides after the read apply in either
// case.
void CSettingsBlockReader::ReadLocalWorld(SLocalWorldSettings& settings) {
    m_xml.PushPosition();
    settings.SetDefaults();
    if (EnterBlock()) {
        EnterOrAddGroup(SettingsBlockNames::kGeneral);
        ReadColour(m_xml, "Cursor_Colour", settings.Cursor_Colour);
        m_xml.GotoParentNode();
        EnterOrAddGroup(SettingsBlockNames::kLocalWorld);
        ReadLocalWorldKeys(settings);
        m_xml.GotoParentNode();
        EnterOrAddGroup(SettingsBlockNames::kLineDisplay);
        ReadLineDisplay(settings.LineDisplay);
        m_xml.GotoParentNode();
    }
    SLineDisplaySettings& display = settings.LineDisplay;
    // The GPS trace keeps the stored colours and marker size, but its line style, line weight and
    // marker style are fixed here for both states, whatever the file says.
    for (SLineDisplaySettings::EState state :
         {SLineDisplaySettings::Active, SLineDisplaySettings::InActive}) {
        SLineStyle& trace = display.Style(SLineDisplaySettings::GPS_Trace, state);
        trace.Line_Style = 5;
        trace.Line_Weight = 0;
        trace.MarkerStyle = 3;
    }
    SGPSConfiguration& c = settings.Configuration;
    // The file's "Zone" key fills only index 1. With a two-point definition, index 0 gets the same
    // zone and letter, so "17S" ends up in both. This has to come after the keys are read.
    if (c.twoPointDefinition) {
        c.zone[SettingsBlockNames::kConversionZone] = c.zone[SettingsBlockNames::kZone];
        c.zoneLetter[SettingsBlockNames::kConversionZone] = c.zoneLetter[SettingsBlockNames::kZone];
    }
    m_xml.PopPosition();
    // The survey's own lines are always drawn in the program's styles.
    SLineDisplaySettings defaults;
    // Whole style entries are replaced, so stored LocalXY colours and markers are dropped as well.
    // The Selected flag lies outside the styles and keeps its stored value.
    defaults.SetDefaults();
    for (SLineDisplaySettings::EState state : {SLineDisplaySettings::Active, SLineDisplaySettings::InActive})
        display.Style(SLineDisplaySettings::LocalXY, state) =
            defaults.Style(SLineDisplaySettings::LocalXY, state);
}

void CSettingsBlockReader::ReadLocalWorldKeys(SLocalWorldSettings& settings) {
    SGPSConfiguration& c = settings.Configuration;
    ReadLogical(m_xml, "AutoImport", settings.AutoImport);
    ReadLogical(m_xml, "FiducialsNotImported", settings.FiducialsNotImported);
    CString text;
    if (ReadText(m_xml, "GPSConfiguration", text))
        settings.GPSConfiguration = text.Str();
    // Runs after the configuration text is stored and before the single keys, so values stored
    // under those keys are written last and win.
    settings.BuildTemplate();
    ReadInteger(m_xml, "LastGPSView", c.lastView);
    ReadInteger(m_xml, "LocalWorld_Settings", c.referenceKind);
    ReadInteger(m_xml, "EnableGPS", c.mode);
    ReadLogical(m_xml, "TwoPointDefinition", c.twoPointDefinition);
    ReadLogical(m_xml, "Ratio_CHeckBox", c.keepScale);
    ReadLogical(m_xml, "Fit_Grid", c.fitGrid);
    ReadZone(m_xml, "Zone", c.zone[SettingsBlockNames::kZone], c.zoneLetter[SettingsBlockNames::kZone]);
    ReadNumber(m_xml, "Shift_X", c.shiftX);
    ReadNumber(m_xml, "Shift_Y", c.shiftY);
    ReadNumber(m_xml, "Rotation", c.rotation);
    ReadReferencePoint(m_xml, c.referencePoints[0], 1);
    ReadReferencePoint(m_xml, c.referencePoints[1], 2);
    // Any text with a small m counts as metres, so "m" gives metres and "ft" gives feet. Without
    // the key the unit stays as it was.
    if (ReadText(m_xml, "Unit", text))
        c.unit = text.Find('m') >= 0 ? KTQ::eMeter : KTQ::eFoot;
}

void CSettingsBlockReader::ReadLineDisplay(SLineDisplaySettings& display) {
    // Entries come in pairs, active then inactive, in the order of LineStyleNode. Entries 4 and 5
    // are the two raw GPS styles, both of kind 2.
    for (int entry = 0; entry < 2 * SLineDisplaySettings::LineKindCount; ++entry) {
        SLineStyle& style = display.Styles[entry];
        EnterOrAddGroup(SettingsBlockNames::LineStyleNode(entry));
        // Selected belongs to the kind, not to the state, so it is read from the active node
        // alone: entry 4 fills Selected[2] and entry 5 skips it.
        if (entry % 2 == 0)
            ReadLogical(m_xml, "Selected", display.Selected[entry / 2]);
        ReadInteger(m_xml, "Line_Style", style.Line_Style);
        ReadColour(m_xml, "Line_Color", style.Line_Color);
        ReadInteger(m_xml, "Line_Weight", style.Line_Weight);
        ReadInteger(m_xml, "MarkerStyle", style.MarkerStyle);
        ReadInteger(m_xml, "MarkerSize", style.MarkerSize);
        ReadColour(m_xml, "MarkerColor", style.MarkerColor);
        m_xml.GotoParentNode();
    }
}
