/*
 * Generates a small survey on disk and opens it once for the suite, then gives each test its own
 * settings and slice builder over the shared project. The colour map, KARVEL_PROGRAM_DIR and the
 * survey's files are in place before the project opens. Teardown runs in the reverse order.
 */
#include "ExportSurvey.h"

#include "tools/survey-gen/SurveyGenerator.h"

#include <cstdlib>
#include <filesystem>

std::unique_ptr<TempFolder> ExportSurvey::s_folder;
std::unique_ptr<SurveyProject> ExportSurvey::s_project;

void ExportSurvey::SetUpTestSuite() {
    s_folder = std::make_unique<TempFolder>();
    const std::filesystem::path colmap = s_folder->dir() / "COLMAP";
    std::filesystem::create_directory(colmap);
    std::filesystem::copy_file(std::filesystem::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP/jet.cmp",
                               colmap / "jet.cmp");
    setenv("KARVEL_PROGRAM_DIR", s_folder->dir().c_str(), 1);

    SurveyGen::SurveyOptions options;
    options.outputDir = (s_folder->dir() / "survey").string();
    options.date = "2024-05-17T10:00:00";
    options.xLines = 4;
    options.yLines = 3;
    options.traces = 81;
    options.samples = 256;
    const std::string project = SurveyGen::SurveyGenerator::write(options).projectPath;
    SurveySettings survey;
    survey.cell = 0.1;
    survey.thickness = 0.1;
    survey.maxDepth = 0.6;
    survey.colourMap = "jet.cmp";
    survey.crossSectionColourMap = "jet.cmp";
    s_project = std::make_unique<SurveyProject>();
    std::string error;
    if (!s_project->Open(project, survey, error))
        s_project.reset();
    // A fatal assertion only leaves this function, so SetUp checks s_project again before each
    // test.
    ASSERT_TRUE(s_project) << error;
}

void ExportSurvey::TearDownTestSuite() {
    // The project goes before the folder, because the files it was opened from lie there.
    s_project.reset();
    s_folder.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void ExportSurvey::SetUp() {
    ASSERT_TRUE(s_project);
    // The member is a copy, so a test can change it without touching the project's settings.
    settings = s_project->Settings();
    settings.DisplayUnit = KTQ::eMeter;
    slice = std::make_unique<CSlice>(&s_project->Lines(), &settings);
}
