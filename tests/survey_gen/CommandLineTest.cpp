/*
 * Checks that the generator's command line turns into survey options, and that unusable input is
 * refused before anything is written. The parser reports what to do next through its return value
 * and fills the options and an error text through references. Run, Help, Usage and Error are told
 * apart, so a missing output folder is not treated like a malformed value.
 */
#include "tools/survey-gen/CommandLine.h"
#include "tools/survey-gen/SurveyGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using SurveyGen::CommandLine;

TEST(CommandLine, ReadsValuesInBothSpellings) {
    SurveyGen::SurveyOptions o;
    std::string error;
    ASSERT_EQ(CommandLine::parse({"--out", "x", "--x-lines", "4", "--step=0.1", "--plate", "1,2,3,4,0.5",
                                  "--no-pipe", "--gps", "--reversed", "none", "--date", "2023-01-02",
                                  "--constant=-7", "--seed", "42"},
                                 o, error),
              CommandLine::Action::Run)
        << error;
    EXPECT_EQ(o.xLines, 4);
    EXPECT_EQ(o.step, 0.1);
    ASSERT_TRUE(o.plate);
    EXPECT_EQ(o.plate->y1, 4.0);
    EXPECT_FALSE(o.pipe);
    EXPECT_TRUE(o.gps);
    EXPECT_TRUE(o.reversedLine.empty());
    // A date without a time is completed with midnight.
    EXPECT_EQ(o.date, "2023-01-02T00:00:00");
    EXPECT_EQ(o.constant, -7.0);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(CommandLine::parse({"--help"}, o, error), CommandLine::Action::Help);
}

TEST(CommandLine, RefusesBadInputWithAReason) {
    // The values fail in different ways: not a number, out of range, too few parts, or a name with
    // path separators. NaN needs its own care, as it compares false with any bound and slips past
    // a test such as step <= 0.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--traces"},
        {"--traces", "12x"},
        {"--traces", "1"},
        {"--samples", "0"},
        {"--step", "-0.1"},
        {"--step", "nan"},
        {"--x-lines", "0", "--y-lines", "0"},
        {"--pipe", "1,2"},
        {"--time-zero", "600"},
        {"--velocity", "0.5"},
        {"--gps=yes"},
        {"--date", "17.05.2024"},
        {"--name", "../escape"},
        {"--name", "a/b"},
        {"--origin", "89,0"},
    };
    for (auto args : cases) {
        // Supplying the output folder keeps its absence from being the reason for the refusal.
        // After the bare --traces the next word is --out, which is no number either.
        args.insert(args.end(), {"--out", "x"});
        SurveyGen::SurveyOptions o;
        std::string error;
        EXPECT_EQ(CommandLine::parse(args, o, error), CommandLine::Action::Error) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, WithoutAnOutputFolderAsksForOne) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--x-lines", "4"}}) {
        SurveyGen::SurveyOptions o;
        std::string error;
        EXPECT_EQ(CommandLine::parse(args, o, error), CommandLine::Action::Usage) << args.size();
    }
}

TEST(SurveyGenerator, RefusesAnUnknownSpecialLine) {
    SurveyGen::SurveyOptions o;
    // TempDir() ends with a separator. The folder must not exist beforehand, because the last
    // check shows that the line name is refused before any folder is created.
    o.outputDir = testing::TempDir() + "survey-gen-unknown";
    o.splitLine = "XLINE99";
    EXPECT_THROW(SurveyGen::SurveyGenerator::write(o), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(o.outputDir));
}

} // namespace
