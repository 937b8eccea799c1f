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

long spare(long lower) {
    return lower > 0 ? lower : -lower;
}

template <typename T> T* allocate(long lower, long count, const char* message) {
    if (count < 1)
        nrerror(message);
    auto* p = static_cast<T*>(std::calloc(static_cast<size_t>(count + spare(lower)), sizeof(T)));
    if (!p)
        nrerror(message);
    return p + frontPad(lower) - lower;
}

template <typename T> void release(T* p, long lower) {
    if (p)
        std::free(p + lower - frontPad(lower));
}

} // namespace

void nrerror(const char* message) {
    std::fprintf(stderr, "Numerical Recipes run-time error...\n");
    std::fprintf(stderr, "%s\n", message);
    std::fprintf(stderr, "...now exiting to system...\n");
    std::exit(1);
}

double** matrix(long nrl, long nrh, long ncl, long nch) {
    const long rows = nrh - nrl + 1;
    const long cols = nch - ncl + 1;
    double** m = allocate<double*>(nrl, rows, "allocation failure 1 in matrix()");
    if (cols < 1 || rows > (1L << 40) / cols)
        nrerror("allocation failure 2 in matrix()");
    double* data = allocate<double>(ncl, rows * cols, "allocation failure 2 in matrix()");
    for (long r = 0; r < rows; ++r)
        m[nrl + r] = data + r * cols;
    return m;
}

void free_matrix(double** m, long nrl, long /*nrh*/, long ncl, long /*nch*/) {
    if (!m)
        return;
    release(m[nrl], ncl);
    release(m, nrl);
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
    release(t[nrl][ncl], ndl);
    release(t[nrl], ncl);
    release(t, nrl);
}

} // namespace nr
