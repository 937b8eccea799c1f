#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldBase.h"

#include <string>

namespace KTQ {

// A number between limits, optionally on a grid of steps (step 0: no grid). Concrete fields
// derive from it and supply ValueText.
template <> class KTQ_UTILS_EXPORT CField<double> : public CFieldBase {
public:
    CField(double value, bool current, CFieldCommand* command, bool constrainOnSet, bool userFlag,
           double minimum, double maximum, double step);

    // Throws CError when the limits are not multiples of the step, or when the value lies
    // outside them and constrainOnSet is false; the field keeps its limits then.
    void ChangeLimits(double minimum, double maximum, double step, bool constrainOnSet);

    bool Constrain() override;
    bool Constrain(double minimum, double maximum, double step);
    bool IsValid() const override;
    void Set(const std::string& text) override;
    double operator=(const std::string& text);
    double operator=(double value);

    std::string DisplayValue() const;
    double Value() const { return m_value; }
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    double Step() const { return m_step; }

protected:
    CField(const CField&) = default;
    CField& operator=(const CField&) = default;

private:
    double m_value;
    double m_minimum;
    double m_maximum;
    double m_step;
};

using CFieldNumber = CField<double>;

} // namespace KTQ
