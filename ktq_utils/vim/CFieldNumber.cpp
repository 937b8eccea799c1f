/*
 * Keeps a number inside its limits and on its grid of steps. Outside tests the limits, IsMultiple
 * tests the grid, Constrained moves a value into both, and CheckLimits throws when a limit is off
 * the grid. The constructor throws for a value outside the limits whatever constrainOnSet says,
 * while Set and the assignments store first and correct the value afterwards if m_constrainOnSet
 * is set.
 */
#include "ktq_utils/vim/CFieldNumber.h"

#include "ktq_utils/Rounding.h"
#include "ktq_utils/vim/CError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace KTQ {

namespace {

constexpr double Epsilon = 2.220446049250313e-16;

// Tolerant, so that 0.3 counts as a multiple of 0.1 although fmod says otherwise.
bool IsMultiple(double value, double step) {
    // Answering true for step 0 keeps the divisions here and in Constrained from dividing by zero.
    if (step == 0)
        return true;
    const double steps = value / step;
    // The tolerance grows with the number of steps: 0.3 / 0.1 gives 2.9999999999999996, about
    // 4e-16 from 3, and passes.
    return std::fabs(steps - std::nearbyint(steps)) <= 1e-9 * std::max(1.0, std::fabs(steps));
}

double Constrained(double value, double minimum, double maximum, double step) {
    if (DefinitelyLessThan(value, minimum, Epsilon))
        value = minimum;
    else if (DefinitelyGreaterThan(value, maximum, Epsilon))
        value = maximum;
    // Rounds down after clamping: with limits 0 to 1 and step 0.25, 0.6 is 2.4 steps and becomes
    // 0.5. With a positive step, a minimum that is on the grid is not undershot.
    if (!IsMultiple(value, step))
        value = std::floor(value / step) * step;
    return value;
}

bool Outside(double value, double minimum, double maximum) {
    return DefinitelyLessThan(value, minimum, Epsilon) || DefinitelyGreaterThan(value, maximum, Epsilon);
}

void CheckLimits(double minimum, double maximum, double step) {
    if (!IsMultiple(minimum, step) || !IsMultiple(maximum, step))
        ThrowFieldError("Min and max must be a multiple of step.");
}

} // namespace

CField<double>::CField(double value, bool current, CFieldCommand* command, bool constrainOnSet, bool userFlag,
                       double minimum, double maximum, double step)
    : CFieldBase(current, command, constrainOnSet, userFlag), m_value(value), m_minimum(minimum),
      m_maximum(maximum), m_step(step) {
    CheckLimits(minimum, maximum, step);
    if (Outside(value, minimum, maximum))
        ThrowFieldError("Value must be between min and max.");
}

void CField<double>::ChangeLimits(double minimum, double maximum, double step, bool constrainOnSet) {
    CheckLimits(minimum, maximum, step);
    const bool outside = Outside(m_value, minimum, maximum);
    if (outside && !constrainOnSet)
        ThrowFieldError("Value must be between min and max.");
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    m_constrainOnSet = constrainOnSet;
    if (outside)
        Constrain();
}

bool CField<double>::Constrain() {
    return Constrain(m_minimum, m_maximum, m_step);
}

bool CField<double>::Constrain(double minimum, double maximum, double step) {
    const double before = m_value;
    m_value = Constrained(m_value, minimum, maximum, step);
    return !ApproximatelyEqual(before, m_value, Epsilon);
}

bool CField<double>::IsValid() const {
    return !Outside(m_value, m_minimum, m_maximum) && IsMultiple(m_value, m_step);
}

void CField<double>::Set(const std::string& text) {
    // Text without a leading number reads as 0, which a minimum of 1 then turns into 1 when
    // constraining is on.
    m_value = std::atof(text.c_str());
    if (m_constrainOnSet)
        Constrain();
}

double CField<double>::operator=(const std::string& text) {
    Set(text);
    return m_value;
}

double CField<double>::operator=(double value) {
    m_value = value;
    if (m_constrainOnSet)
        Constrain();
    return m_value;
}

std::string CField<double>::DisplayValue() const {
    std::ostringstream text;
    // Shows the corrected number without storing it, so the text can differ from Value().
    text << Constrained(m_value, m_minimum, m_maximum, m_step);
    return text.str();
}

} // namespace KTQ
