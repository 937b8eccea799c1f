#pragma once

// Arrays addressed with arbitrary index bases, allocated in one piece so that the elements of a
// tensor are contiguous. Allocation failures end the program through nrerror.

#include "Tarnex3/tarnex3_export.h"

namespace nr {

// Writes the message to standard error and ends the program with exit code 1.
[[noreturn]] TARNEX3_EXPORT void nrerror(const char* message);

// m[nrl..nrh][ncl..nch]
TARNEX3_EXPORT double** matrix(long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT void free_matrix(double** m, long nrl, long nrh, long ncl, long nch);

// t[nrl..nrh][ncl..nch][ndl..ndh]
TARNEX3_EXPORT double*** f3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh);
TARNEX3_EXPORT void free_f3tensor(double*** t, long nrl, long nrh, long ncl, long nch, long ndl, long ndh);

} // namespace nr
