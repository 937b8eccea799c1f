#pragma once

#include "common/TempFolder.h"
#include "tools/survey-gen/SurveyGenerator.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A survey written into a fresh temporary folder, removed again at the end.
class SurveyFolder {
public:
    explicit SurveyFolder(SurveyGen::SurveyOptions options);
    SurveyFolder(const SurveyFolder&) = delete;
    SurveyFolder& operator=(const SurveyFolder&) = delete;

    // Small and quick: 3 X lines, 2 Y lines, 41 traces of 128 samples, fixed date.
    static SurveyGen::SurveyOptions smallOptions();

    const SurveyGen::SurveyOptions& options() const { return m_options; }
    const SurveyGen::SurveySummary& summary() const { return m_summary; }
    std::filesystem::path path(const std::string& fileName) const { return m_dir / fileName; }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    TempFolder m_root;
    std::filesystem::path m_dir = m_root.dir() / "out";
    SurveyGen::SurveyOptions m_options;
    SurveyGen::SurveySummary m_summary;
};

std::vector<char> readBytes(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);
// Runs a shell command; returns its exit status and fills its standard output.
int runCommand(const std::string& command, std::string& output);
