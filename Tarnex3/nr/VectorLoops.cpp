/*
 * Decides on the first call whether the AVX2 loops run, and keeps that answer for the process.
 */
#include "Tarnex3/nr/VectorLoops.h"

#include <cstdlib>

namespace nr {

bool UseAvx2Loops() {
    static const bool avx2 = [] {
        // Being set is enough, even to an empty value.
        if (std::getenv("KARVEL_PLAIN_LOOPS"))
            return false;
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

} // namespace nr
