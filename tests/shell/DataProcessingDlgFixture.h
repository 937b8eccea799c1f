#pragma once
// A generated survey open in a document the way the program opens it, the document's own
// data-processing dialog, a view that writes down every update hint, and scripted dialogs and
// message boxes that fail the test on anything unexpected.

#include "karvel/doc/KVLDoc.h"

#include "common/TempFolder.h"
#include "common/TempHome.h"

#include "platform/gui/CView.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class IProcessingDialog;
class CKVLApp;

class DataProcessingDlgFixture : public ::testing::Test {
protected:
    DataProcessingDlgFixture();
    ~DataProcessingDlgFixture() override;

    // What the document's processing command does with one run: load the document's settings
    // (unless the last run handed over to the calibration, whose velocity it takes), run the
    // dialog, apply the working or the initial settings.
    INT_PTR RunDialog();

    IProcessingDialog& Dialog() const;
    // The document's settings as one record.
    SKVLSettings Settings() const;
    static std::string Text(CDialog& dialog, int id);
    static bool Enabled(CDialog& dialog, int id);

    // Update hints that the views received.
    class RecordingView : public CView {
    public:
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(int(hint)); }
        std::vector<int> hints;
    };

    TempHome home;
    TempFolder programFolder;
    std::unique_ptr<CKVLApp> app;
    TempFolder surveyFolder;
    std::string projectPath;
    CKVLDoc* doc = nullptr;
    RecordingView view;
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};
