#include "SurveyFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// Sample index of an echo from depth d below the antennas, derived afresh: time zero is the
// direct wave (s / c), sample i lies (i + 1 - z) x dt after it.
double expectedIndex(const SurveyGen::SurveyOptions& o, double timeZero, double d) {
    const double flight = 2.0 * std::sqrt(d * d + o.separation * o.separation / 4.0) / o.velocity;
    return timeZero - 1.0 + (flight - o.separation / 0.2997925) / o.intervalNs;
}

// Index of the largest sample of a trace within [lo, hi], read by numpy.
int peakIndex(const std::filesystem::path& dt1, int samples, int trace, int lo, int hi) {
    std::ostringstream script;
    script << "import numpy as np\n"
           << "d = np.fromfile('" << dt1.string() << "', dtype=np.uint8).reshape(-1, 128 + 2 * " << samples
           << ")\n"
           << "s = d[:, 128:].copy().view('<i2')\n"
           << "print(" << lo << " + int(np.argmax(s[" << trace << ", " << lo << ":" << hi + 1 << "])))\n";
    std::string output;
    EXPECT_EQ(runCommand("/usr/bin/python3 -c \"" + script.str() + "\"", output), 0);
    return std::stoi(output);
}

SurveyGen::SurveyOptions quietOptions() {
    auto o = SurveyFolder::smallOptions();
    o.noise = 0.0;
    o.wow = 0.0;
    o.pipe.reset();
    o.plate.reset();
    o.layer.reset();
    o.splitLine.clear();
    return o;
}

TEST(Reflector, PlateLiesAtItsDepthOnNormalReversedAndOtherTimeZeroLines) {
    auto o = quietOptions();
    o.plate = SurveyGen::PlateOptions{1.0, 1.0, 4.5, 5.0, 1.2};
    o.timeZeroLine = "XLINE02";
    const SurveyFolder survey(o);
    struct Case {
        const char* file;
        int trace; // the trace at x = 3
        double timeZero;
    } cases[] = {{"XLINE02.DT1", 24, o.otherTimeZero}, {"XLINE01.DT1", 16, o.timeZero}};
    for (const Case& c : cases) {
        const double expected = expectedIndex(o, c.timeZero, 1.2);
        const int lo = static_cast<int>(expected) - 6;
        EXPECT_EQ(peakIndex(survey.path(c.file), o.samples, c.trace, lo, lo + 12), std::lround(expected))
            << c.file;
    }
}

TEST(Reflector, PipeDrawsAHyperbolaWhoseApexLiesAboveIt) {
    auto o = quietOptions();
    o.pipe = SurveyGen::PipeOptions{2.5, 0.5, 0.05};
    const SurveyFolder survey(o);
    // XLINE00 runs forwards, XLINE01 backwards: the apex sits at the same x on both.
    for (const int trace : {12, 16, 20, 24, 28}) {
        const double x = trace * o.step;
        const double d = std::hypot(x - 2.5, 0.55) - 0.05;
        const double expected = expectedIndex(o, o.timeZero, d);
        const int lo = static_cast<int>(expected) - 5;
        EXPECT_EQ(peakIndex(survey.path("XLINE00.DT1"), o.samples, trace, lo, lo + 10), std::lround(expected))
            << "trace " << trace;
        EXPECT_EQ(peakIndex(survey.path("XLINE01.DT1"), o.samples, o.traces - 1 - trace, lo, lo + 10),
                  std::lround(expected))
            << "reversed trace " << o.traces - 1 - trace;
    }
}

} // namespace
