/*
 * Checks the help documents in the program folder by their contents. The PDF manual is read
 * through the poppler command line tools, whose printed output is searched for expected phrases,
 * and the velocity text file is read directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns what the command prints to standard output. A pipe that cannot be opened gives an empty
// text, and the exit status is not looked at, so a failed tool shows up as a missing phrase.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    pclose(pipe);
    return text;
}

// Help opens this manual beside the program; poppler's tools read it as a PDF.
TEST(HelpFiles, TheManualIsAPdfThatCoversTheUsersWork) {
    const fs::path manual = fs::path(KARVEL_PROGRAM_FOLDER) / "MANUAL/KarvelHelp.pdf";
    ASSERT_TRUE(fs::exists(manual));
    const std::string info = Output("pdfinfo '" + manual.string() + "'");
    EXPECT_NE(info.find("PDF version"), std::string::npos) << info;
    // The final dash sends the extracted text to standard output, where Output can read it,
    // instead of to a file.
    const std::string text = Output("pdftotext '" + manual.string() + "' -");
    for (const char* heading :
         {"Making a project with the project editor", "Opening a project", "Reading the plan view",
          "Reading the cross-section view", "Processing", "Calibrating the velocity", "Exporting"}) {
        SCOPED_TRACE(heading);
        // The search is for an unbroken phrase, so a heading that wraps onto a second line in the
        // manual would not be found.
        EXPECT_NE(text.find(heading), std::string::npos);
    }
}

TEST(HelpFiles, TheVelocityReadMeLiesBesideTheProgram) {
    // A file that cannot be opened leaves the text empty, and the search below then fails.
    std::ifstream in(fs::path(KARVEL_PROGRAM_FOLDER) / "VelocityReadMe.txt");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Hyperbola Velocity Estimate"), std::string::npos);
}

} // namespace
