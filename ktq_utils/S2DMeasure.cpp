/*
 * Holds a point as two numbers sharing one unit. The setters overwrite numbers and unit without
 * converting, while the reading methods convert on the way out and leave the stored point
 * unchanged.
 */
#include "ktq_utils/S2DMeasure.h"

#include "ktq_utils/CMeasure.h"

namespace KTQ {

// The two measures may come in different units; each is asked for its value in the common one.
S2DMeasure::S2DMeasure(const SMeasure& mx, const SMeasure& my, EUnitType unit)
    : x(mx(unit)), y(my(unit)), unit(unit) {}

S2DMeasure& S2DMeasure::Set(double newX, double newY, EUnitType newUnit) {
    x = newX;
    y = newY;
    unit = newUnit;
    return *this;
}

S2DMeasure& S2DMeasure::Set(const S2DMeasure& other) {
    return Set(other.x, other.y, other.unit);
}

// The unit belongs to both coordinates: y keeps its number and is from now on read in newUnit. Set
// x and y in the same unit.
void S2DMeasure::SetX(double value, EUnitType newUnit) {
    x = value;
    unit = newUnit;
}

void S2DMeasure::SetX(const SMeasure& measure) {
    SetX(measure.value, measure.unit);
}

void S2DMeasure::SetX(const std::string& text) {
    SetX(SMeasure().Set(text));
}

void S2DMeasure::SetY(double value, EUnitType newUnit) {
    y = value;
    unit = newUnit;
}

void S2DMeasure::SetY(const SMeasure& measure) {
    SetY(measure.value, measure.unit);
}

void S2DMeasure::SetY(const std::string& text) {
    SetY(SMeasure().Set(text));
}

double S2DMeasure::X(EUnitType to) const {
    return ConvertX(to, -1);
}

double S2DMeasure::Y(EUnitType to) const {
    return ConvertY(to, -1);
}

double S2DMeasure::ConvertX(EUnitType to, int digits) const {
    return KTQ::Convert(x, unit, to, digits);
}

double S2DMeasure::ConvertY(EUnitType to, int digits) const {
    return KTQ::Convert(y, unit, to, digits);
}

// Both coordinates are converted from the old unit before the new point takes the target unit.
S2DMeasure S2DMeasure::Convert(EUnitType to, int digits) const {
    return S2DMeasure(ConvertX(to, digits), ConvertY(to, digits), to);
}

} // namespace KTQ
