/*
 * Resets, compares and names the colour maps of a view record. The name buffers are kept
 * zero-filled behind the text, and the comparison stops at the NUL, so both fixed-size arrays can
 * be handled as plain strings.
 */
#include "karvel/settings/ViewSettings.h"

#include <cstring>

// Clear leaves the depth limit without a unit, so metres are set after it.
SViewSettings::SViewSettings() {
    Clear();
    Depth_Limit.Set(0.0, KTQ::eMeter);
}

void SViewSettings::Clear() {
    DisplayUnit = KTQ::eUnitNone;
    Cursor_Colour = Scale_Colour = Lines_Colour = 0;
    Slice_Contrast = Slice_Sensitivity = CrossSection_Contrast = CrossSection_Sensitivity = 0;
    Full_Depth = false;
    Depth_Limit.Set(0.0, KTQ::eUnitNone);
    std::memset(CrossSection_Colour_Map, 0, sizeof(CrossSection_Colour_Map));
    std::memset(Slice_Colour_Map, 0, sizeof(Slice_Colour_Map));
}

bool SViewSettings::operator!=(const SViewSettings& other) const {
    // Names end at their NUL: what lies behind it never makes two records differ.
    return DisplayUnit != other.DisplayUnit || Cursor_Colour != other.Cursor_Colour ||
           Scale_Colour != other.Scale_Colour || Lines_Colour != other.Lines_Colour ||
           Slice_Contrast != other.Slice_Contrast || Slice_Sensitivity != other.Slice_Sensitivity ||
           CrossSection_Contrast != other.CrossSection_Contrast ||
           CrossSection_Sensitivity != other.CrossSection_Sensitivity || Full_Depth != other.Full_Depth ||
           Depth_Limit.value != other.Depth_Limit.value || Depth_Limit.unit != other.Depth_Limit.unit ||
           std::strncmp(CrossSection_Colour_Map, other.CrossSection_Colour_Map, kColourMapNameSize) != 0 ||
           std::strncmp(Slice_Colour_Map, other.Slice_Colour_Map, kColourMapNameSize) != 0;
}

// The NUL needs a place too: with a buffer of 260, a name of 259 characters fits and one of 260 is
// refused. An empty name is accepted and empties the target.
bool SViewSettings::SetColourMapName(char (&target)[kColourMapNameSize], const char* name) {
    if (!name)
        return false;
    const std::size_t length = std::strlen(name);
    if (length >= kColourMapNameSize)
        return false;
    // The zero fill supplies the terminating NUL, as the copy leaves it out. Since it wipes the
    // target first, `name` must not point into that buffer.
    std::memset(target, 0, kColourMapNameSize);
    std::memcpy(target, name, length);
    return true;
}
