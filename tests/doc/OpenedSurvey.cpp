/*
 * Opens a generated survey in a document for tests. The constructor fills the document's settings,
 * loads the project and its line manager, and runs the manager's initial setup last, when both are
 * in place.
 */
#include "OpenedSurvey.h"

#include "karvel/data/ProcessedLineMng.h"

#include <gtest/gtest.h>

SurveyGen::SurveyOptions OpenedSurvey::Options() {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.reversedLine.clear();
    options.splitLine.clear();
    options.timeZeroLine.clear();
    return options;
}

void UseSurveySettings(SKVLSettings& s) {
    s.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    s.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
    s.SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
    s.MaxSliceDepth = KTQ::SMeasure(1.0, KTQ::eMeter);
    s.MaxSliceDepthUser = true;
    s.SliceProcessing = s.Dewow = s.BackgroundSubtraction = true;
    s.User_Gain = true;
    s.DataLimitType = 3; // the user's rectangle
    s.DataLimit = KTQ::SRectMeasure(0.0, 4.0, 4.0, 0.0, KTQ::eMeter);
    s.DisplayUnit = KTQ::eMeter;
    s.Depth_Limit = KTQ::SMeasure(1.0, KTQ::eMeter);
}

void OpenInDocument(CKVLDoc& doc, const std::string& projectPath) {
    EXPECT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(projectPath.c_str()), 1);
    // The manager is handed m_QsfGprDataFiles, so the project is loaded into it first.
    auto* manager = new CProcessedLineMng(&doc, &doc.m_QsfGprDataFiles, 0);
    doc.SetLineManager(manager);
    CString error;
    EXPECT_TRUE(manager->LoadDataSet(projectPath.c_str(), error)) << error.GetString();
}

// The survey is declared before doc, so it is built first and destroyed last: the project outlives
// the document that opened it.
OpenedSurvey::OpenedSurvey() : survey(Options()) {
    UseSurveySettings(Settings());
    OpenInDocument(doc, projectPath());
    Lines().DoInitialSetup();
}
