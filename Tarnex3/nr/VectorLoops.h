#pragma once
// The loops that run several values at a time are built twice: for AVX2 and for any x86-64
// processor. The AVX2 form runs where the processor has it, unless KARVEL_PLAIN_LOOPS is set in
// the environment: so the plain form can be run, and checked, on any machine.

#include "Tarnex3/tarnex3_export.h"

namespace nr {

TARNEX3_EXPORT bool UseAvx2Loops();

} // namespace nr

// Marks the AVX2 form of such a loop: a function that calls the loop's always-inlined body.
#define NR_AVX2_FORM __attribute__((target("avx2")))
