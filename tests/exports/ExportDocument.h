#pragma once
// A document over a small generated survey (turned by 30 degrees, with fiducials and GPS
// positions), as an opened project holds it: its project file, line manager, slice builder and
// local-to-world tie; and a plan view stand-in that draws slices through the document's
// builder. Each test gets its own document over one survey written per suite.

#include "common/TempFolder.h"
#include "karvel/GPSINFO/CGPSDraw.h"
#include "karvel/doc/DocView.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/doc/PlanViewExport.h"
#include "karvel/draw/KTQCBitmap.h"
#include "platform/gui/CView.h"
#include "tools/survey-gen/SurveyOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class StandInPlanView : public CView, public IDocView, public IPlanViewExport {
public:
    explicit StandInPlanView(CKVLDoc& doc);
    void OnDraw(CDC*) override {}
    EKind GetDocViewKind() const override { return EKind::plan; }
    int ClampCurrentSlice() override { return m_slice; }
    KTQCBitmap* GetSliceImage() override { return m_image.get(); }
    void SelectSlice(int slice, bool update) override;
    CGPSDraw* GetGPSDraw() override { return &gpsDraw; }

    std::vector<int> selected; // every slice shown, in order
    CGPSDraw gpsDraw;
    bool drawFails = false; // the next slices cannot be drawn

private:
    CKVLDoc& m_doc;
    int m_slice = -1;
    std::unique_ptr<KTQCBitmap> m_image;
};

class ExportDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static const SurveyGen::SurveyOptions& Options();
    static std::string Survey(const std::string& name);
    std::string Out(const std::string& name) const { return (out.dir() / name).string(); }

    TempFolder out;
    std::unique_ptr<CKVLDoc> doc;
    StandInPlanView* plan = nullptr; // owned by the fixture, a view of the document

private:
    std::unique_ptr<StandInPlanView> m_plan;
    static std::unique_ptr<TempFolder> s_folder;
};
