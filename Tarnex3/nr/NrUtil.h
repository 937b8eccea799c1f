#pragma once

// Arrays addressed with arbitrary index bases, allocated in one piece so that the elements of a
// matrix or tensor are contiguous. Allocation failures end the program through nrerror. Each
// release takes the bounds the array was made with and accepts null.

#include "Tarnex3/tarnex3_export.h"

namespace nr {

// Writes the message to standard error and ends the program with exit code 1.
[[noreturn]] TARNEX3_EXPORT void nrerror(const char* message);

// v[nl..nh]
TARNEX3_EXPORT double* vector(long nl, long nh);
TARNEX3_EXPORT void free_vector(double* v, long nl, long nh);
TARNEX3_EXPORT int* ivector(long nl, long nh);
TARNEX3_EXPORT void free_ivector(int* v, long nl, long nh);
TARNEX3_EXPORT unsigned char* cvector(long nl, long nh);
TARNEX3_EXPORT void free_cvector(unsigned char* v, long nl, long nh);
TARNEX3_EXPORT unsigned long* lvector(long nl, long nh);
TARNEX3_EXPORT void free_lvector(unsigned long* v, long nl, long nh);
TARNEX3_EXPORT double* dvector(long nl, long nh);
TARNEX3_EXPORT void free_dvector(double* v, long nl, long nh);

// m[nrl..nrh][ncl..nch]
TARNEX3_EXPORT double** matrix(long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT void free_matrix(double** m, long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT double** dmatrix(long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT void free_dmatrix(double** m, long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT int** imatrix(long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT void free_imatrix(int** m, long nrl, long nrh, long ncl, long nch);

// b[newrl..][newcl..] addressing a[oldrl..oldrh][oldcl..oldch] without copying; only the row
// pointers are allocated, and only they are released.
TARNEX3_EXPORT double** submatrix(double** a, long oldrl, long oldrh, long oldcl, long oldch, long newrl,
                                  long newcl);
TARNEX3_EXPORT void free_submatrix(double** b, long nrl, long nrh, long ncl, long nch);

// m[nrl..nrh][ncl..nch] over a contiguous array a, row after row, without copying.
TARNEX3_EXPORT double** convert_matrix(double* a, long nrl, long nrh, long ncl, long nch);
TARNEX3_EXPORT void free_convert_matrix(double** b, long nrl, long nrh, long ncl, long nch);

// t[nrl..nrh][ncl..nch][ndl..ndh]
TARNEX3_EXPORT double*** f3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh);
TARNEX3_EXPORT void free_f3tensor(double*** t, long nrl, long nrh, long ncl, long nch, long ndl, long ndh);

} // namespace nr
