/*
 * Generates small surveys and checks the DT1 files byte by byte, along with how the seed, the
 * split line and the constant option affect them. The helpers decode little-endian values by hand,
 * so the results do not depend on the machine's byte order. A file is a plain run of equal
 * records, each with a 128-byte header and then 2 bytes per sample, so sizes and offsets follow
 * from the trace and sample counts.
 */
#include "SurveyFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

float headerFloat(const std::vector<char>& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits. The bytes 00 00 80 3F give 0x3F800000, which is 1.0f.
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return std::bit_cast<float>(bits);
}

std::int16_t sampleAt(const std::vector<char>& bytes, std::size_t offset) {
    const auto lo = static_cast<unsigned char>(bytes[offset]);
    const auto hi = static_cast<unsigned char>(bytes[offset + 1]);
    // The bytes 2E FB give 0xFB2E = 64302, which the cast to 16 bits turns into -1234.
    return static_cast<std::int16_t>(lo | (hi << 8));
}

TEST(Dt1File, SizesAndTraceHeadersOfEveryRecording) {
    const SurveyFolder survey(SurveyFolder::smallOptions());
    const auto& o = survey.options();
    const std::size_t record = 128 + 2 * o.samples;
    int files = 0;
    for (const auto& file : survey.summary().files) {
        if (file.kind != "DT1")
            continue;
        ++files;
        const std::vector<char> bytes = readBytes(file.path);
        ASSERT_EQ(bytes.size(), file.traces * record) << file.path;
        for (int t = 0; t < file.traces; ++t) {
            const std::size_t at = t * record;
            // Trace numbers start at 1 and positions at 0 in every file, so the second part of a
            // split line starts over as well. Whole numbers are exact in a float; multiples of the
            // step are not, hence the tolerant comparison.
            EXPECT_EQ(headerFloat(bytes, at + 0), t + 1) << file.path;
            EXPECT_FLOAT_EQ(headerFloat(bytes, at + 4), t * o.step);
            EXPECT_EQ(headerFloat(bytes, at + 8), o.samples);
            EXPECT_EQ(headerFloat(bytes, at + 20), 2.0f);
            EXPECT_FLOAT_EQ(headerFloat(bytes, at + 24), o.samples * o.intervalNs);
        }
    }
    // Five lines, one of them split over two files.
    EXPECT_EQ(files, 6);
}

TEST(Dt1File, SplitLineKeepsEveryTrace) {
    const SurveyFolder survey(SurveyFolder::smallOptions());
    const std::size_t record = 128 + 2 * survey.options().samples;
    const auto a = std::filesystem::file_size(survey.path("XLINE02_A.DT1"));
    const auto b = std::filesystem::file_size(survey.path("XLINE02_B.DT1"));
    // Equal sizes mean that no trace is lost or doubled at the split, and that neither part
    // carries a file header of its own.
    EXPECT_EQ(a + b, survey.options().traces * record);
    EXPECT_FALSE(std::filesystem::exists(survey.path("XLINE02.DT1")));
}

TEST(Dt1File, SameSeedSameBytesOtherSeedOtherNoise) {
    const SurveyFolder first(SurveyFolder::smallOptions());
    const SurveyFolder again(SurveyFolder::smallOptions());
    auto otherSeed = SurveyFolder::smallOptions();
    otherSeed.seed = 2;
    const SurveyFolder other(otherSeed);
    ASSERT_EQ(first.summary().files.size(), again.summary().files.size());
    for (std::size_t i = 0; i < first.summary().files.size(); ++i) {
        // The surveys lie in different folders, so files are matched by name.
        const auto name = std::filesystem::path(first.summary().files[i].path).filename();
        EXPECT_EQ(readBytes(first.path(name)), readBytes(again.path(name))) << name;
        const bool noisy = first.summary().files[i].kind == "DT1";
        // Only recordings carry noise: the other files must stay identical even when the seed
        // differs.
        EXPECT_EQ(readBytes(first.path(name)) != readBytes(other.path(name)), noisy) << name;
    }
}

TEST(Dt1File, ConstantVariantHoldsOnlyThatValue) {
    // Noise or an echo left in the data would shift some samples away from the value. Both int16_t
    // and these values are exact as doubles, so plain equality works.
    for (const double value : {-1234.0, 0.0, 32767.0}) {
        auto options = SurveyFolder::smallOptions();
        options.constant = value;
        const SurveyFolder survey(options);
        const std::size_t record = 128 + 2 * options.samples;
        const std::vector<char> bytes = readBytes(survey.path("YLINE00.DT1"));
        ASSERT_EQ(bytes.size(), options.traces * record);
        for (int t = 0; t < options.traces; ++t)
            for (int s = 0; s < options.samples; ++s)
                ASSERT_EQ(sampleAt(bytes, t * record + 128 + 2 * s), value)
                    << "trace " << t << " sample " << s;
    }
}

} // namespace
