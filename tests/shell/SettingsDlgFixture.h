#pragma once
// A generated survey open in a document, a plan view and a cross-section view that write down
// every update hint (the cross-section view also every level it is told to show), the
// program's colour maps in a temporary program folder, and scripted dialogs, common dialogs
// and message boxes that fail the test on anything unexpected. The settings dialog opens
// through a view's settings command, as the user opens it.

#include "karvel/doc/KVLDoc.h"
#include "karvel/views/CrossSectionLevel.h"
#include "karvel/views/KVLView.h"

#include "common/TempFolder.h"
#include "common/TempHome.h"

#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CKVLApp;

class SettingsDlgFixture : public ::testing::Test {
protected:
    SettingsDlgFixture();
    ~SettingsDlgFixture() override;
    void SetUp() override;

    // Y lines of the survey; 0 makes an X-only project.
    virtual int YLines() const { return 3; }

    class RecordingView : public CKVLView, public ICrossSectionLevel {
    public:
        explicit RecordingView(EKind kind) : m_kind(kind) {}
        EKind GetDocViewKind() const override { return m_kind; }
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(int(hint)); }
        CProcessedGridLine::EProcessLevel GetProcessLevel() const override { return level; }
        void SetProcessLevel(CProcessedGridLine::EProcessLevel shown) override {
            level = shown;
            renders.push_back(int(shown));
        }

        std::vector<int> hints;
        std::vector<int> renders;
        CProcessedGridLine::EProcessLevel level = CProcessedGridLine::eSecGain;

    private:
        EKind m_kind;
    };

    // The view's settings command: the dialog on the plan view's slice page or on the
    // cross-section view's page.
    void RunFromPlanView();
    void RunFromCrossSectionView();

    SKVLSettings Settings() const;
    static std::string Text(CDialog& dialog, int id);
    static bool Enabled(CDialog& dialog, int id);
    static bool Visible(CDialog& dialog, int id);
    static bool Checked(CDialog& dialog, int id);
    // The colour in the middle of a control's window.
    static COLORREF SwatchColour(CDialog& dialog, int id);
    // The level of the level list's selected entry.
    int SelectedLevel(CDialog& dialog) const;
    // The level list's entry of a level; -1 when it has none.
    int EntryOf(int level) const;
    std::string ColourMapFolder() const;

    TempHome home;
    TempFolder programFolder;
    std::unique_ptr<CKVLApp> app;
    TempFolder surveyFolder;
    CKVLDoc* doc = nullptr;
    std::unique_ptr<RecordingView> planView;
    std::unique_ptr<RecordingView> crossSectionView;
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedCommonDialogs commonDialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};
