/*
 * Turns single values into child nodes of the current XML node and back. Writers format a value as
 * text and pass it through WriteNode, which makes the node, fills it and steps back. Readers fetch
 * the text first, return to the starting node and only then parse, so a missing node changes
 * neither the position nor the caller's variable. Rectangles are built from four measures, with
 * the side number as the link between key names and fields.
 */
#include "karvel/doc/SettingsBlockValues.h"

#include "karvel/GPSINFO/LeadingNumber.h"
#include "karvel/runtime/RuntimeUtils.h"

#include "ktq_utils/CMeasure.h"

namespace SettingsBlockValues {

namespace {

constexpr const char* kUnitsAttribute = "units";
constexpr const char* kRectSides[4] = {"Bottom", "Top", "Left", "Right"};

// Runs `fill` inside a new node named key, then returns to the node it started from.
template <typename Fill> void WriteNode(KTQ::CQSFXmlFile& xml, const char* key, Fill fill) {
    // Without a new node the step back must not run either, as it would leave the caller's own
    // node.
    if (!xml.AppendChildNode(key))
        return;
    fill();
    xml.GotoParentNode();
}

// The text of the child named key, and its units attribute when asked; false without the node.
bool ReadNode(KTQ::CQSFXmlFile& xml, const char* key, CString& text, CString* units = nullptr) {
    if (!xml.GotoChildNode(key, 0))
        return false;
    const bool read = xml.GetNodeText(text) != 0;
    // Starts true so that a call that asks for no units depends on the text alone.
    bool hasUnits = true;
    if (units)
        hasUnits = xml.GetNodeAttribute(kUnitsAttribute, *units) != 0;
    // The step back comes before the results are judged, so a failed read also ends at the
    // starting node.
    xml.GotoParentNode();
    return read && hasUnits;
}

double LeadingNumber(const CString& text) {
    double value = 0.0;
    ReadLeadingReal(text, value);
    return value;
}

CString SideKey(const char* key, int side) {
    CString name(key);
    name += kRectSides[side];
    return name;
}

// The order must match kRectSides here and the array in WriteRect, because the same side number
// picks the key and the field.
double* Side(KTQ::SRectMeasure& rect, int side) {
    double* sides[4] = {&rect.bottom, &rect.top, &rect.left, &rect.right};
    return sides[side];
}

} // namespace

// With "%.4f", 0.123456 comes back as 0.1235, so a value in memory can be compared with one that
// went through the file.
double AsStored(double value, const char* format) {
    CString text;
    text.Format(format, value);
    return LeadingNumber(text);
}

void WriteText(KTQ::CQSFXmlFile& xml, const char* key, const char* text) {
    WriteNode(xml, key, [&] { xml.SetNodeText(text); });
}

void WriteLogical(KTQ::CQSFXmlFile& xml, const char* key, bool value) {
    WriteText(xml, key, value ? "Y" : "N");
}

void WriteInteger(KTQ::CQSFXmlFile& xml, const char* key, int value) {
    CString text;
    text.Format("%d", value);
    WriteText(xml, key, text);
}

void WriteNumber(KTQ::CQSFXmlFile& xml, const char* key, double value, const char* format) {
    CString text;
    text.Format(format, value);
    WriteText(xml, key, text);
}

void WriteColour(KTQ::CQSFXmlFile& xml, const char* key, COLORREF colour) {
    CString text;
    text.Format("%d,%d,%d", int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour)));
    WriteText(xml, key, text);
}

void WriteMeasure(KTQ::CQSFXmlFile& xml, const char* key, const KTQ::SMeasure& measure) {
    CString text;
    text.Format("%f", measure.value);
    const std::string units = KTQ::CMeasure::UnitToString(measure.unit);
    WriteNode(xml, key, [&] {
        xml.SetNodeText(text);
        xml.SetNodeAttribute(kUnitsAttribute, units.c_str());
    });
}

void WriteRect(KTQ::CQSFXmlFile& xml, const char* key, const KTQ::SRectMeasure& rect) {
    const double sides[4] = {rect.bottom, rect.top, rect.left, rect.right};
    for (int side = 0; side < 4; ++side)
        WriteMeasure(xml, SideKey(key, side), KTQ::SMeasure(sides[side], rect.unit));
}

bool ReadText(KTQ::CQSFXmlFile& xml, const char* key, CString& text) {
    return ReadNode(xml, key, text);
}

bool ReadLogical(KTQ::CQSFXmlFile& xml, const char* key, bool& value) {
    CString text;
    if (!ReadNode(xml, key, text))
        return false;
    // Texts other than "y" and "Y", such as "yes", give false and still count as read.
    value = text.CompareNoCase("y") == 0;
    return true;
}

bool ReadInteger(KTQ::CQSFXmlFile& xml, const char* key, int& value) {
    CString text;
    if (!ReadNode(xml, key, text))
        return false;
    ReadLeadingInt(text, value);
    return true;
}

bool ReadNumber(KTQ::CQSFXmlFile& xml, const char* key, double& value) {
    CString text;
    if (!ReadNode(xml, key, text))
        return false;
    value = LeadingNumber(text);
    return true;
}

bool ReadColour(KTQ::CQSFXmlFile& xml, const char* key, COLORREF& colour) {
    CString text;
    if (!ReadNode(xml, key, text))
        return false;
    colour = ColourFromString(text);
    return true;
}

bool ReadMeasure(KTQ::CQSFXmlFile& xml, const char* key, KTQ::SMeasure& measure) {
    if (!xml.GotoChildNode(key, 0))
        return false;
    CString text, units;
    const bool hasText = xml.GetNodeText(text) != 0;
    const bool hasUnits = xml.GetNodeAttribute(kUnitsAttribute, units) != 0;
    xml.GotoParentNode();
    if (!hasText)
        return false;
    // The value is stored before the units are checked: text "0.1" without units sets the value to
    // 0.1, keeps the old unit and returns false.
    measure.value = LeadingNumber(text);
    if (!hasUnits)
        return false;
    measure.unit = KTQ::CMeasure::StringToUnit(units.Str());
    return true;
}

bool ReadRect(KTQ::CQSFXmlFile& xml, const char* key, KTQ::SRectMeasure& rect) {
    for (int side = 0; side < 4; ++side) {
        // The reading goes into a copy, so a side that lacks its units leaves the rectangle's side
        // alone even though ReadMeasure has changed the copy.
        KTQ::SMeasure measure(*Side(rect, side), rect.unit);
        if (!ReadMeasure(xml, SideKey(key, side), measure))
            return false;
        // Bottom is side 0 and must come first, since its unit is the target for the rest: with
        // Bottom in metres, a Top of 10 feet is stored as 3.048.
        if (side == 0)
            rect.unit = measure.unit;
        double factor = 1.0;
        if (measure.unit != rect.unit && KTQ::CMeasure::GetConversionFactor(measure.unit, rect.unit, factor))
            measure.value *= factor;
        *Side(rect, side) = measure.value;
    }
    return true;
}

} // namespace SettingsBlockValues
