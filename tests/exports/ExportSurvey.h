#pragma once
// A small generated survey opened once per test suite, with a program folder holding the
// shipped colour maps; each test makes its own slice builder over it, in metres.

#include "common/TempFolder.h"
#include "karvel/data/Slice.h"
#include "tools/survey-render/SurveyProject.h"

#include <gtest/gtest.h>

#include <memory>

class ExportSurvey : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static TempFolder& Folder() { return *s_folder; }
    static SurveyProject& Project() { return *s_project; }

    SKVLSettings settings; // the project's, displayed in metres
    std::unique_ptr<CSlice> slice;

private:
    static std::unique_ptr<TempFolder> s_folder;
    static std::unique_ptr<SurveyProject> s_project;
};
