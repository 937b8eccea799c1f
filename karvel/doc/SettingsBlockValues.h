#pragma once
// The value functions of the program's block in the project file: one value under a key of the
// current node. A writer appends the key's node, fills it and returns to the current node. A
// reader returns whether the key was present and readable and leaves the current node where it was.

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

namespace SettingsBlockValues {

// Number formats of the groups.
inline constexpr const char* kNumberFormat = "%.4f";
inline constexpr const char* kLocalWorldNumberFormat = "%.15f";

// The number as the file gives it back: written in the format and read again.
double AsStored(double value, const char* format = kNumberFormat);

void WriteText(KTQ::CQSFXmlFile& xml, const char* key, const char* text);
void WriteLogical(KTQ::CQSFXmlFile& xml, const char* key, bool value);
void WriteInteger(KTQ::CQSFXmlFile& xml, const char* key, int value);
void WriteNumber(KTQ::CQSFXmlFile& xml, const char* key, double value, const char* format = kNumberFormat);
void WriteColour(KTQ::CQSFXmlFile& xml, const char* key, COLORREF colour);
// The value as "%f" text with its unit symbol in the attribute "units".
void WriteMeasure(KTQ::CQSFXmlFile& xml, const char* key, const KTQ::SMeasure& measure);
// Four measures named key + "Bottom", "Top", "Left", "Right", in that order.
void WriteRect(KTQ::CQSFXmlFile& xml, const char* key, const KTQ::SRectMeasure& rect);

bool ReadText(KTQ::CQSFXmlFile& xml, const char* key, CString& text);
// True for "y" in either case.
bool ReadLogical(KTQ::CQSFXmlFile& xml, const char* key, bool& value);
// The leading integer of the text, 0 when there is none.
bool ReadInteger(KTQ::CQSFXmlFile& xml, const char* key, int& value);
// The leading number of the text, 0 when there is none.
bool ReadNumber(KTQ::CQSFXmlFile& xml, const char* key, double& value);
bool ReadColour(KTQ::CQSFXmlFile& xml, const char* key, COLORREF& colour);
// The value is taken from the text whenever the node is there; the measure counts as read only
// when its "units" attribute is there too, which then gives the unit.
bool ReadMeasure(KTQ::CQSFXmlFile& xml, const char* key, KTQ::SMeasure& measure);
// Sides in writing order, stopping at the first one missing; the sides read stay. The rectangle
// takes the unit of its bottom side, later sides in another unit are converted into it.
bool ReadRect(KTQ::CQSFXmlFile& xml, const char* key, KTQ::SRectMeasure& rect);

} // namespace SettingsBlockValues
