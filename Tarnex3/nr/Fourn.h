#pragma once

#include "Tarnex3/tarnex3_export.h"

namespace nr {

// Complex FFT in place over ndim dimensions of nn[1..ndim] points each (every one a power of
// two). data[1..2·N], N the product of the sizes, holds the values as (re, im) pairs with the
// last index varying fastest. isign > 0 uses the positive exponent, otherwise the negative;
// neither direction is normalised, so a forward and an inverse transform multiply by N.
TARNEX3_EXPORT void fourn(double data[], const unsigned long nn[], int ndim, int isign);

} // namespace nr
