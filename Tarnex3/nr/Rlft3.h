#pragma once

#include "Tarnex3/tarnex3_export.h"

namespace nr {

// Real FFT of data[1..nn1][1..nn2][1..nn3] (nn1 = 1 for a plane; every size a power of two,
// nn3 at least 2, the elements contiguous). isign > 0: forward with the positive exponent; the
// frequencies 0..nn3/2-1 of the last axis replace the data as (re, im) pairs, the other axes in
// wrap-around order, and frequency nn3/2 goes to speq[1..nn1][1..2·nn2]. Otherwise the inverse,
// unnormalised: the data come back times nn1 · nn2 · nn3 / 2. speq is overwritten either way.
TARNEX3_EXPORT void rlft3(double*** data, double** speq, unsigned long nn1, unsigned long nn2,
                          unsigned long nn3, int isign);

} // namespace nr
