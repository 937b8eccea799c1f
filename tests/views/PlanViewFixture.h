#pragma once
// A plan view over a real document: a generated survey (3 X lines, 2 Y lines, 2 m apart, with
// fiducials) loaded and processed as an opened project holds it, an application with a real
// settings file, and a parent window whose scroll bars the view sets.

#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/views/KVLPlanView.h"
#include "karvel/views/ViewAppServices.h"

#include "SurveyFolder.h"
#include "common/TempFolder.h"
#include "platform/gui/CWinApp.h"

#include <gtest/gtest.h>

#include <memory>

class PlanApp : public CWinApp, public IViewAppServices, public IAppServices {
public:
    INIAccess* GetIniAccess() override { return &ini; }
    int GetMouseMode() const override { return mouseMode; }
    void SetMouseMode(int mode) override { mouseMode = mode; }
    int GetTempFilesFlags() const override { return 0; }
    CBusyIndicator* GetBusyIndicator() override { return nullptr; }

    INIAccess ini;
    int mouseMode = 0;
};

// The plan view with its slice image open to the tests.
class OpenPlanView : public CKVLPlanView {
public:
    // Takes the image.
    void ReplaceImage(KTQCBitmap* image) {
        delete m_pImage;
        m_pImage = image;
    }
    using CKVLPlanView::OnLButtonDown;
    using CKVLPlanView::OnLButtonUp;
    using CKVLPlanView::OnMouseMove;
};

class PlanViewFixture : public ::testing::Test {
protected:
    static constexpr COLORREF kLinesColour = RGB(255, 0, 255);
    static constexpr COLORREF kFocusColour = RGB(0, 255, 0);

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A plan view of the document in the frame, activated as the framework activates it.
    OpenPlanView* MakeView(int width = 400, int height = 300);
    // Paints the view through the framework; a window DC then reads what is shown.
    void Paint(OpenPlanView* view);
    // Where a world point lies in the window.
    CPoint WorldToDevice(OpenPlanView* view, double x, double y);
    // Sends a mouse message with the flags.
    void Mouse(OpenPlanView* view, UINT message, CPoint point, UINT flags = 0);

    static std::unique_ptr<SurveyFolder> s_survey;
    static std::unique_ptr<TempFolder> s_program;

    TempFolder home;
    PlanApp app;
    CWnd frame;
    std::unique_ptr<CKVLDoc> doc;
    OpenPlanView* view = nullptr;
};
