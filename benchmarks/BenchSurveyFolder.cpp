/*
 * Generates a square synthetic survey on construction and deletes its folder on destruction,
 * unless the caller named the folder.
 */
#include "BenchSurveyFolder.h"

#include "tools/survey-gen/SurveyGenerator.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

BenchSurveyFolder::BenchSurveyFolder(int linesPerDirection, const fs::path& keptDir)
    : m_kept(!keptDir.empty()) {
    if (m_kept) {
        m_dir = keptDir;
        fs::create_directories(m_dir);
    } else {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
        std::string pattern = (fs::temp_directory_path() / "karvel-bench-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
    }
    SurveyGen::SurveyOptions o;
    o.outputDir = m_dir.string();
    o.name = "bench";
    o.date = "2024-05-17T10:00:00";
    o.xLines = linesPerDirection;
    o.yLines = linesPerDirection;
    // The spacing shrinks as lines are added: 25 lines lie 1 m apart, 50 lie 0.5 m apart.
    o.xSpacing = o.ySpacing = 25.0 / linesPerDirection;
    o.traces = 500;
    o.step = 0.05;
    o.samples = 512;
    o.pipe = SurveyGen::PipeOptions{12.0, 1.0, 0.05};
    o.plate = SurveyGen::PlateOptions{4.0, 6.0, 8.0, 16.0, 2.0};
    o.reversedLine.clear();
    o.splitLine.clear();
    o.timeZeroLine.clear();
    m_project = SurveyGen::SurveyGenerator::write(o).projectPath;
}

BenchSurveyFolder::~BenchSurveyFolder() {
    if (m_kept)
        return;
    // With an error code a failed removal is ignored; an exception leaving the destructor would
    // end the program.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}
