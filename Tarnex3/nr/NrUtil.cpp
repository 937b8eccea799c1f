/*
 * Builds vectors, matrices and three-index tensors whose indices start at a bound the caller
 * picks. Every allocation goes through allocate, which shifts the pointer it got, and every
 * release undoes that shift from the same lower bound. Matrices and tensors are tables of pointers
 * over one data block, found again at release through the first table entry. Errors don't return
 * to the caller: nrerror exits.
 */
#include "Tarnex3/nr/NrUtil.h"

#include <cstdio>
#include <cstdlib>

namespace nr {

namespace {

// Room in front of an allocation, and one slot per negative index behind it, so that the returned
// pointer (indexed from its lower bound) always points inside the allocation.
long frontPad(long lower) {
    return lower > 0 ? lower : 0;
}

// The size of the lower bound, whichever its sign: 1 gives one extra slot in front, -2 gives two
// extra behind.
long spare(long lower) {
    return lower > 0 ? lower : -lower;
}

// For a positive lower bound the shift cancels out: lower = 1, count = 3 takes four slots and
// returns p itself, so v[1..3] are slots 1 to 3. For lower = -2, count = 5 it takes seven and
// returns p + 2, so v[-2] is slot 0. The memory starts zeroed, through calloc.
template <typename T> T* allocate(long lower, long count, const char* message) {
    if (count < 1)
        nrerror(message);
    auto* p = static_cast<T*>(std::calloc(static_cast<size_t>(count + spare(lower)), sizeof(T)));
    if (!p)
        nrerror(message);
    return p + frontPad(lower) - lower;
}

// Needs the lower bound given to allocate; another one would hand free an address that calloc
// never returned.
template <typename T> void release(T* p, long lower) {
    if (p)
        std::free(p + lower - frontPad(lower));
}

template <typename T> T** allocateMatrix(long nrl, long nrh, long ncl, long nch) {
    const long rows = nrh - nrl + 1;
    const long cols = nch - ncl + 1;
    // An empty row range ends the program here, so rows is at least 1 below.
    T** m = allocate<T*>(nrl, rows, "allocation failure 1 in matrix()");
    // The division keeps rows * cols from overflowing before it is computed; cols is tested first
    // so that it is never a zero divisor.
    if (cols < 1 || rows > (1L << 40) / cols)
        nrerror("allocation failure 2 in matrix()");
    T* data = allocate<T>(ncl, rows * cols, "allocation failure 2 in matrix()");
    // data already carries the ncl shift, so rows need no further correction: for matrix(1, 2, 1,
    // 3), m[2] is data + 3 and m[2][1] is data[4], right after m[1][3].
    for (long r = 0; r < rows; ++r)
        m[nrl + r] = data + r * cols;
    return m;
}

template <typename T> void releaseMatrix(T** m, long nrl, long ncl) {
    if (!m)
        return;
    // The first row pointer is the data block's own pointer, so it must still be in place, and
    // must be read before the table goes.
    release(m[nrl], ncl);
    release(m, nrl);
}

} // namespace

void nrerror(const char* message) {
    std::fprintf(stderr, "Numerical Recipes run-time error...\n");
    std::fprintf(stderr, "%s\n", message);
    std::fprintf(stderr, "...now exiting to system...\n");
    std::exit(1);
}

double* vector(long nl, long nh) {
    return allocate<double>(nl, nh - nl + 1, "allocation failure in vector()");
}

void free_vector(double* v, long nl, long /*nh*/) {
    release(v, nl);
}

int* ivector(long nl, long nh) {
    return allocate<int>(nl, nh - nl + 1, "allocation failure in ivector()");
}

void free_ivector(int* v, long nl, long /*nh*/) {
    release(v, nl);
}

unsigned char* cvector(long nl, long nh) {
    return allocate<unsigned char>(nl, nh - nl + 1, "allocation failure in cvector()");
}

void free_cvector(unsigned char* v, long nl, long /*nh*/) {
    release(v, nl);
}

unsigned long* lvector(long nl, long nh) {
    return allocate<unsigned long>(nl, nh - nl + 1, "allocation failure in lvector()");
}

void free_lvector(unsigned long* v, long nl, long /*nh*/) {
    release(v, nl);
}

double* dvector(long nl, long nh) {
    return allocate<double>(nl, nh - nl + 1, "allocation failure in dvector()");
}

void free_dvector(double* v, long nl, long /*nh*/) {
    release(v, nl);
}

double** matrix(long nrl, long nrh, long ncl, long nch) {
    return allocateMatrix<double>(nrl, nrh, ncl, nch);
}

void free_matrix(double** m, long nrl, long /*nrh*/, long ncl, long /*nch*/) {
    releaseMatrix(m, nrl, ncl);
}

double** dmatrix(long nrl, long nrh, long ncl, long nch) {
    return allocateMatrix<double>(nrl, nrh, ncl, nch);
}

void free_dmatrix(double** m, long nrl, long /*nrh*/, long ncl, long /*nch*/) {
    releaseMatrix(m, nrl, ncl);
}

int** imatrix(long nrl, long nrh, long ncl, long nch) {
    return allocateMatrix<int>(nrl, nrh, ncl, nch);
}

void free_imatrix(int** m, long nrl, long /*nrh*/, long ncl, long /*nch*/) {
    releaseMatrix(m, nrl, ncl);
}

double** submatrix(double** a, long oldrl, long oldrh, long oldcl, long /*oldch*/, long newrl, long newcl) {
    const long rows = oldrh - oldrl + 1;
    double** b = allocate<double*>(newrl, rows, "allocation failure in submatrix()");
    // Moves each row pointer by the difference of the column bases: oldcl = 3 and newcl = 1 add 2,
    // so b[..][1] is a[..][3]. The view is valid as long as a's data.
    for (long r = 0; r < rows; ++r)
        b[newrl + r] = a[oldrl + r] + (oldcl - newcl);
    return b;
}

void free_submatrix(double** b, long nrl, long /*nrh*/, long /*ncl*/, long /*nch*/) {
    release(b, nrl);
}

double** convert_matrix(double* a, long nrl, long nrh, long ncl, long nch) {
    const long rows = nrh - nrl + 1;
    const long cols = nch - ncl + 1;
    double** m = allocate<double*>(nrl, rows, "allocation failure in convert_matrix()");
    // a[0] becomes m[nrl][ncl]; subtracting ncl cancels the column base.
    for (long r = 0; r < rows; ++r)
        m[nrl + r] = a + r * cols - ncl;
    return m;
}

void free_convert_matrix(double** b, long nrl, long /*nrh*/, long /*ncl*/, long /*nch*/) {
    release(b, nrl);
}

double*** f3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh) {
    const long rows = nrh - nrl + 1;
    const long cols = nch - ncl + 1;
    const long depth = ndh - ndl + 1;
    double*** t = allocate<double**>(nrl, rows, "allocation failure 1 in f3tensor()");
    if (cols < 1 || rows > (1L << 40) / cols)
        nrerror("allocation failure 2 in f3tensor()");
    double** planes = allocate<double*>(ncl, rows * cols, "allocation failure 2 in f3tensor()");
    if (depth < 1 || rows * cols > (1L << 40) / depth)
        nrerror("allocation failure 3 in f3tensor()");
    double* data = allocate<double>(ndl, rows * cols * depth, "allocation failure 3 in f3tensor()");
    // Both lower tables already carry their shifts. With sizes 2, 3, 4 and all bases 1, t[2][1] is
    // data + 12, so t[2][1][1] is data[13], the element after t[1][3][4].
    for (long r = 0; r < rows; ++r) {
        t[nrl + r] = planes + r * cols;
        for (long c = 0; c < cols; ++c)
            t[nrl + r][ncl + c] = data + (r * cols + c) * depth;
    }
    return t;
}

void free_f3tensor(double*** t, long nrl, long /*nrh*/, long ncl, long /*nch*/, long ndl, long /*ndh*/) {
    if (!t)
        return;
    // Innermost first, since each block's pointer is read from the table above it.
    release(t[nrl][ncl], ndl);
    release(t[nrl], ncl);
    release(t, nrl);
}

} // namespace nr
