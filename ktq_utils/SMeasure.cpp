/*
 * Sets, converts and prints a value with its unit. The assignments written here all end in the
 * two-argument Set, so number and unit change together; conversions return new values and leave
 * the object as it is.
 */
#include "ktq_utils/SMeasure.h"

#include "ktq_utils/CMeasure.h"

#include <cstdio>
#include <cstdlib>

namespace KTQ {

SMeasure& SMeasure::operator=(double meters) {
    return Set(meters, eMeter);
}

SMeasure& SMeasure::operator=(const std::string& text) {
    return Set(text);
}

SMeasure& SMeasure::Set(double newValue, EUnitType newUnit) {
    value = newValue;
    unit = newUnit;
    return *this;
}

SMeasure& SMeasure::Set(const SMeasure& other) {
    return Set(other.value, other.unit);
}

SMeasure& SMeasure::Set(const std::string& text) {
    // atof reads the leading number and gives 0 when there is none.
    return Set(std::atof(text.c_str()), CMeasure::StringToUnit(text));
}

SMeasure SMeasure::Convert(EUnitType to, int digits) const {
    return SMeasure(KTQ::Convert(value, unit, to, digits), to);
}

double SMeasure::operator()(EUnitType to) const {
    return CMeasure::ConvertTo(value, unit, to);
}

double SMeasure::Meters() const {
    return (*this)(eMeter);
}

double SMeasure::Feet() const {
    return (*this)(eFoot);
}

std::string SMeasure::Show() const {
    const std::string symbol = CMeasure::UnitToString(unit);
    // The first call only measures. The second also writes the NUL, onto the string's own
    // terminator, hence size() + 1.
    const int length = std::snprintf(nullptr, 0, "%f %s", value, symbol.c_str());
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f %s", value, symbol.c_str());
    return text;
}

} // namespace KTQ
