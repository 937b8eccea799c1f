/*
 * Serialises the settings records into the program's block of the XML tree. Each public write
 * saves the current position, lets EnterBlock find or make the block and add a history record,
 * then rebuilds its groups one after the other and restores the position. BeginGroup discards an
 * earlier group of the same name, so keys that are written only under a condition cannot survive
 * from a previous write. Inside a group the value functions append the keys, so the order of the
 * calls is the order in the file.
 */
#include "karvel/doc/SettingsBlockWriter.h"

#include "karvel/doc/SettingsBlockNames.h"
#include "karvel/doc/SettingsBlockValues.h"

#include "ktq_utils/CMeasure.h"

using namespace SettingsBlockValues;

namespace {

// The index picks the text, so 0 gives "Outer" and 3 gives "User"; a number outside 0 to 3 becomes
// "Na" instead of reading past the table.
const char* DataLimitTypeText(int type) {
    static constexpr const char* kTexts[] = {"Outer", "Clipped", "Inner", "User"};
    return type >= 0 && type < 4 ? kTexts[type] : "Na";
}

// Values other than 0 and 1 stand for both directions.
const char* XYSliceText(int lines) {
    if (lines == 0)
        return "X";
    return lines == 1 ? "Y" : "X&Y";
}

// A zone with its latitude letter; a letter that is no capital (a reset configuration holds
// a NUL there) is left out rather than written into the text.
CString ZoneText(int zone, char letter) {
    CString text;
    // Zone 33 with 'U' gives "33U"; with 'u' or a NUL it gives "33".
    if (letter >= 'A' && letter <= 'Z')
        text.Format("%d%c", zone, letter);
    else
        text.Format("%d", zone);
    return text;
}

void WriteLocalWorldNumber(KTQ::CQSFXmlFile& xml, const char* key, double value) {
    WriteNumber(xml, key, value, kLocalWorldNumberFormat);
}

void WriteReferencePoint(KTQ::CQSFXmlFile& xml, const SGPSReferencePoint& point, int number) {
    CString key;
    // The returned pointer belongs to the one shared key string and holds only until the next
    // call, so each name must be used up before another is made. "Local_X_P" with number 1 becomes
    // "Local_X_P1".
    const auto numbered = [&](const char* name) -> const char* {
        key.Format("%s%d", name, number);
        return key;
    };
    WriteLocalWorldNumber(xml, numbered("Local_X_P"), point.localX);
    WriteLocalWorldNumber(xml, numbered("Local_Y_P"), point.localY);
    WriteLocalWorldNumber(xml, numbered("EASTING_LATITUDE_P"), point.world.easting);
    WriteLocalWorldNumber(xml, numbered("NORTHING_LONGITUDE_P"), point.world.northing);
    WriteText(xml, numbered("Zone"), ZoneText(point.world.zone, point.world.letter));
}

} // namespace

// The program record is kept as a copy, but the XML file only as a reference, so the file object
// must outlive the writer.
CSettingsBlockWriter::CSettingsBlockWriter(KTQ::CQSFXmlFile& xml, const KTQ::SCreatedBy& program)
    : m_xml(xml), m_program(program) {}

void CSettingsBlockWriter::EnterBlock(const char* updatedAction, const char* createdAction) {
    m_xml.GotoRootNode();
    // The search starts at the root because the block is its direct child, wherever the caller's
    // position was.
    if (!m_xml.GotoChildNode(SettingsBlockNames::kBlock, 0))
        m_xml.AppendChildNode(SettingsBlockNames::kBlock);
    // The action goes into a copy, so m_program stays without one for the next write.
    KTQ::SCreatedBy record = m_program;
    record.action = updatedAction;
    // When no modification record can be appended, the same record goes in as a creation record
    // with the other action text.
    if (m_xml.AppendModifiedByBlock(record))
        return;
    record.action = createdAction;
    m_xml.AppendCreatedByBlock(record);
}

void CSettingsBlockWriter::BeginGroup(const char* name) {
    // The old group goes as a whole, with its keys. The append relies on the removal making the
    // parent current again, otherwise the new group would land elsewhere in the tree.
    if (m_xml.GotoChildNode(name, 0))
        m_xml.RemoveCurrentNode();
    m_xml.AppendChildNode(name);
}

void CSettingsBlockWriter::WriteView(const SKVLSettings& settings) {
    // EnterBlock jumps to the root, so the caller's position has to be saved before it and
    // restored at the end.
    m_xml.PushPosition();
    EnterBlock("Updated View Settings", "Settings Created");
    WriteGeneral(settings);
    WriteSlice(settings);
    WriteCrossSection(settings);
    m_xml.PopPosition();
}

void CSettingsBlockWriter::WriteGeneral(const SKVLSettings& settings) {
    BeginGroup(SettingsBlockNames::kGeneral);
    WriteColour(m_xml, "Cursor_Colour", settings.Cursor_Colour);
    WriteColour(m_xml, "Lines_Colour", settings.Lines_Colour);
    WriteColour(m_xml, "Scale_Colour", settings.Scale_Colour);
    // Back to the block, because the next BeginGroup looks for its group among the children of the
    // current node.
    m_xml.GotoParentNode();
}

void CSettingsBlockWriter::WriteSlice(const SKVLSettings& settings) {
    BeginGroup(SettingsBlockNames::kSlice);
    WriteInteger(m_xml, "Slice_Sensitivity", settings.Slice_Sensitivity);
    WriteInteger(m_xml, "Contrast", settings.Slice_Contrast);
    WriteText(m_xml, "Colour_Map", settings.Slice_Colour_Map);
    WriteText(m_xml, "XY_Slice", XYSliceText(settings.XY_Slice));
    m_xml.GotoParentNode();
}

void CSettingsBlockWriter::WriteCrossSection(const SKVLSettings& settings) {
    BeginGroup(SettingsBlockNames::kCrossSection);
    WriteLogical(m_xml, "Full_Depth", settings.Full_Depth);
    // With full depth the limit has no key at all, and a reader then keeps the value it already
    // holds.
    if (!settings.Full_Depth)
        WriteMeasure(m_xml, "Depth_Limit", settings.Depth_Limit);
    WriteInteger(m_xml, "Slice_Sensitivity", settings.CrossSection_Sensitivity);
    WriteInteger(m_xml, "Contrast", settings.CrossSection_Contrast);
    WriteText(m_xml, "Colour_Map", settings.CrossSection_Colour_Map);
    WriteLogical(m_xml, "Gain", settings.Gain);
    WriteLogical(m_xml, "User_Gain", settings.User_Gain);
    // The gains in use and the automatic ones are stored side by side, the latter under the
    // "_Auto" keys. Four decimals are kept, so 0.00004 is written as 0.0000.
    WriteNumber(m_xml, "Media_Attenuation", settings.ActiveGain.Media_Attenuation);
    WriteNumber(m_xml, "Start_Gain", settings.ActiveGain.Start_Gain);
    WriteNumber(m_xml, "Maximum_Gain", settings.ActiveGain.Maximum_Gain);
    WriteNumber(m_xml, "Media_Attenuation_Auto", settings.AutoGain.Media_Attenuation);
    WriteNumber(m_xml, "Start_Gain_Auto", settings.AutoGain.Start_Gain);
    WriteNumber(m_xml, "Maximum_Gain_Auto", settings.AutoGain.Maximum_Gain);
    m_xml.GotoParentNode();
}

void CSettingsBlockWriter::WriteProcessing(const SKVLSettings& s) {
    m_xml.PushPosition();
    EnterBlock("Updated Processing Parameters", "Processing Parameters Created");
    BeginGroup(SettingsBlockNames::kProcessing);
    WriteText(m_xml, "DataLimitType", DataLimitTypeText(s.DataLimitType));
    // Type 3 is "User", the kind whose rectangle cannot be worked out again. For "Outer",
    // "Clipped" and "Inner" the name is enough, since CStoredDataLimit::Compute asks the grid for
    // the rectangle.
    if (s.DataLimitType == 3)
        WriteRect(m_xml, "DataLimit", s.DataLimit);
    WriteMeasure(m_xml, "GPRVelocity", s.GPRVelocity);
    WriteMeasure(m_xml, "SliceThickness", s.SliceThickness);
    WriteNumber(m_xml, "SliceOverlap", s.SliceOverlap);
    WriteNumber(m_xml, "AmpEqStartGain", s.AmpEqStartGain);
    WriteNumber(m_xml, "AmpEqMaxGain", s.AmpEqMaxGain);
    WriteNumber(m_xml, "AmplitudeAttenuation", s.AmplitudeAttenuation);
    WriteLogical(m_xml, "BackgroundSubtraction", s.BackgroundSubtraction);
    WriteLogical(m_xml, "BackgroundSubtractionLocal", s.BackgroundSubtractionLocal);
    // Here and for the two user limits below, the switch is always written but its value only when
    // the switch is on.
    if (s.BackgroundSubtractionLocal)
        WriteMeasure(m_xml, "BgrSubLocalValue", s.BgrSubLocalValue);
    WriteLogical(m_xml, "AmplitudeEqualization", s.AmplitudeEqualization);
    WriteLogical(m_xml, "AmplitudeEqualizationUser", s.AmplitudeEqualizationUser);
    WriteLogical(m_xml, "Migration", s.Migration);
    WriteLogical(m_xml, "Dewow", s.Dewow);
    WriteLogical(m_xml, "Envelope", s.Envelope);
    WriteLogical(m_xml, "SliceByTime", s.SliceByTime);
    WriteLogical(m_xml, "SliceProcessing", s.SliceProcessing);
    WriteLogical(m_xml, "InterpolationLimitUser", s.InterpolationLimitUser);
    if (s.InterpolationLimitUser)
        WriteMeasure(m_xml, "InterpolationLimit", s.InterpolationLimit);
    WriteLogical(m_xml, "MaxSliceDepthUser", s.MaxSliceDepthUser);
    if (s.MaxSliceDepthUser)
        WriteMeasure(m_xml, "MaxSliceDepth", s.MaxSliceDepth);
    WriteMeasure(m_xml, "SliceResolution", s.SliceResolution);
    WriteText(m_xml, "DisplayUnit", KTQ::CMeasure::UnitToString(s.DisplayUnit).c_str());
    // No step out of the group is needed first: this is the last one, and the saved position is
    // restored from wherever the node is.
    m_xml.PopPosition();
}

void CSettingsBlockWriter::WriteLocalWorld(const SLocalWorldSettings& settings) {
    m_xml.PushPosition();
    m_xml.GotoRootNode();
    // It does not matter where the removal leaves the position, because EnterBlock starts from the
    // root again.
    if (m_xml.GotoChildNode(SettingsBlockNames::kOldBlock, 0))
        m_xml.RemoveCurrentNode();
    EnterBlock("Updated Parameters", "Section Created");
    // WriteView owns this group too, and the write that runs last decides its content: three
    // colours after WriteView, the cursor colour alone after this one.
    BeginGroup(SettingsBlockNames::kGeneral);
    WriteColour(m_xml, "Cursor_Colour", settings.Cursor_Colour);
    m_xml.GotoParentNode();
    BeginGroup(SettingsBlockNames::kLocalWorld);
    WriteLocalWorldKeys(settings);
    m_xml.GotoParentNode();
    BeginGroup(SettingsBlockNames::kLineDisplay);
    WriteLineDisplay(settings.LineDisplay);
    m_xml.GotoParentNode();
    m_xml.PopPosition();
}

void CSettingsBlockWriter::WriteLocalWorldKeys(const SLocalWorldSettings& settings) {
    const SGPSConfiguration& c = settings.Configuration;
    WriteLogical(m_xml, "AutoImport", settings.AutoImport);
    WriteLogical(m_xml, "FiducialsNotImported", settings.FiducialsNotImported);
    WriteText(m_xml, "GPSConfiguration", settings.GPSConfiguration.c_str());
    // This key has the same name as the group around it, but holds the integer referenceKind.
    WriteInteger(m_xml, "LocalWorld_Settings", c.referenceKind);
    WriteInteger(m_xml, "EnableGPS", c.mode);
    WriteLogical(m_xml, "TwoPointDefinition", c.twoPointDefinition);
    WriteLogical(m_xml, "Ratio_CHeckBox", c.keepScale);
    WriteLogical(m_xml, "Fit_Grid", c.fitGrid);
    // Only zones 1 to 60 are written. Any other number, such as 0 in an unset configuration,
    // leaves the key out instead of storing an unusable zone.
    if (c.zone[SettingsBlockNames::kZone] >= 1 && c.zone[SettingsBlockNames::kZone] <= 60)
        WriteText(m_xml, "Zone",
                  ZoneText(c.zone[SettingsBlockNames::kZone], c.zoneLetter[SettingsBlockNames::kZone]));
    WriteLocalWorldNumber(m_xml, "Shift_X", c.shiftX);
    WriteLocalWorldNumber(m_xml, "Shift_Y", c.shiftY);
    WriteLocalWorldNumber(m_xml, "Rotation", c.rotation);
    // The array counts from 0 and the keys from 1, so referencePoints[0] fills "Local_X_P1" and
    // "Zone1", apart from the plain "Zone" above.
    WriteReferencePoint(m_xml, c.referencePoints[0], 1);
    WriteReferencePoint(m_xml, c.referencePoints[1], 2);
    // Units other than the foot are stored as "m".
    WriteText(m_xml, "Unit", c.unit == KTQ::eFoot ? "f" : "m");
}

void CSettingsBlockWriter::WriteLineDisplay(const SLineDisplaySettings& display) {
    // Each line kind has two entries, the even one active and the odd one not. Entries 4 and 5
    // both belong to kind 2, and only entry 4 carries "Selected", taken from Selected[2].
    for (int entry = 0; entry < 2 * SLineDisplaySettings::LineKindCount; ++entry) {
        const bool active = entry % 2 == 0;
        const SLineStyle& style = display.Styles[entry];
        // A plain append is enough, as BeginGroup has just emptied the group and no earlier style
        // node can be there.
        m_xml.AppendChildNode(SettingsBlockNames::LineStyleNode(entry));
        if (active)
            WriteLogical(m_xml, "Selected", display.Selected[entry / 2]);
        WriteInteger(m_xml, "Line_Style", style.Line_Style);
        WriteInteger(m_xml, "Line_Weight", style.Line_Weight);
        WriteColour(m_xml, "Line_Color", style.Line_Color);
        WriteInteger(m_xml, "MarkerStyle", style.MarkerStyle);
        WriteInteger(m_xml, "MarkerSize", style.MarkerSize);
        WriteColour(m_xml, "MarkerColor", style.MarkerColor);
        m_xml.GotoParentNode();
    }
}
