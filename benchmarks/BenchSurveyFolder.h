#pragma once
// The benchmark survey: 25 X and 25 Y lines (or as many as asked, closer together over the same
// 25 m square) of 500 traces of 512 samples with a pipe and a plate, written once into a
// temporary folder that goes with the object, or into a given folder that stays.

#include <filesystem>
#include <string>

class BenchSurveyFolder {
public:
    explicit BenchSurveyFolder(int linesPerDirection = 25, const std::filesystem::path& keptDir = {});
    ~BenchSurveyFolder();
    BenchSurveyFolder(const BenchSurveyFolder&) = delete;
    BenchSurveyFolder& operator=(const BenchSurveyFolder&) = delete;

    const std::string& project() const { return m_project; }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::string m_project;
    bool m_kept = false;
};
