#pragma once

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "GeneratedProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A generated survey opened as the document opens it: the document owns the line manager of
// grid 0, whose settings slice at 0.25 m down to 1 m with every processing step on.
class ManagerFixture : public ::testing::Test {
protected:
    explicit ManagerFixture(const SurveyGen::SurveyOptions& options = PlainGrid(3, 2, 2.0, 2.0),
                            const std::function<void(std::string&)>& edit = {})
        : project(options, edit) {
        SProcessParams& p = params();
        p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
        p.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
        p.SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
        p.MaxSliceDepth = KTQ::SMeasure(1.0, KTQ::eMeter);
        p.BgrSubLocalValue = KTQ::SMeasure(1.0, KTQ::eMeter);
        p.SliceOverlap = 0.0;
        p.SliceProcessing = p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
        p.AmplitudeEqualization = p.Gain = p.User_Gain = true;
        p.ActiveGain = SGainParams{2.0, 1.004, 100.0, true};
        p.AutoGain = p.ActiveGain;
        p.AmplitudeAttenuation = 1.0;
        p.AmpEqStartGain = 1.0;
        p.AmpEqMaxGain = 50.0;
    }

    SProcessParams& params() { return *doc.GetProcessParams(); }
    std::string projectPath() const { return project.survey.summary().projectPath; }

    // The manager of `grid`, handed to the document; its lines loaded.
    CProcessedLineMng& Load(int grid = 0) {
        auto* manager = new CProcessedLineMng(&doc, &project.files, grid);
        doc.SetLineManager(manager);
        EXPECT_TRUE(manager->LoadDataSet(projectPath().c_str(), error)) << error.GetString();
        return *manager;
    }

    // Every line of both directions, X lines first.
    void ForEachLine(const std::function<void(CProcessedGridLine&)>& visit) {
        CProcessedLineMng* manager = doc.GetLineManager();
        for (const ELineType type : {eXLine, eYLine})
            for (int i = 0; i < manager->GetLineCount(type); ++i)
                visit(*manager->GetProcessedLine(i, type));
    }

    GeneratedProject project;
    CKVLDoc doc;
    CString error;
};
