// Every test of this folder runs twice: with the loops the processor chooses, and as
// "plain.<test>" with KARVEL_PLAIN_LOOPS set. Each run must take the form it names.

#include "Tarnex3/nr/VectorLoops.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(VectorLoops, RunTheFormTheEnvironmentAsksFor) {
    __builtin_cpu_init();
    const bool processorHasAvx2 = __builtin_cpu_supports("avx2") != 0;
    EXPECT_EQ(nr::UseAvx2Loops(), processorHasAvx2 && !std::getenv("KARVEL_PLAIN_LOOPS"));
}
