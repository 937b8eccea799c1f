/*
 * Supplies the survey tests with generated data and ways to inspect it. Constructing a folder runs
 * the generator at once, and the helpers then read its files or run external programs on them.
 */
#include "SurveyFolder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace fs = std::filesystem;

SurveyFolder::SurveyFolder(SurveyGen::SurveyOptions options) : m_options(std::move(options)) {
    // Replaces any output folder the caller has set, so the survey lands inside the temporary
    // folder.
    m_options.outputDir = m_dir.string();
    m_summary = SurveyGen::SurveyGenerator::write(m_options);
}

SurveyGen::SurveyOptions SurveyFolder::smallOptions() {
    SurveyGen::SurveyOptions o;
    o.name = "small";
    o.date = "2024-05-17T10:00:00";
    o.xLines = 3;
    o.yLines = 2;
    o.traces = 41;
    // An exact binary fraction, so positions such as 40 x 0.125 = 5 carry no rounding error.
    o.step = 0.125;
    o.samples = 128;
    o.intervalNs = 0.4;
    o.timeZero = 20.0;
    o.otherTimeZero = 26.0;
    o.pipe = SurveyGen::PipeOptions{2.5, 0.5, 0.05};
    o.plate = SurveyGen::PlateOptions{1.0, 1.0, 4.0, 5.0, 1.2};
    o.layer = SurveyGen::LayerOptions{2.0, 3.0};
    return o;
}

std::vector<char> readBytes(const fs::path& path) {
    // A file that cannot be opened gives an empty result, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const fs::path& path) {
    const std::vector<char> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

int runCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A command ended by a signal gives -1, as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
