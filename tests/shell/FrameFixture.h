#pragma once
// The program started in a temporary home with one colour map, its main frame, and projects
// opened through it as the user opens them. A dialog or message box a test did not script fails
// it.

#include "common/TempHome.h"

#include "karvel/shell/KVL.h"
#include "karvel/shell/MainFrm.h"

#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class CKVLDoc;
class CChildFrame;
class CView;

class FrameFixture : public ::testing::Test {
protected:
    FrameFixture();
    ~FrameFixture() override;

    void Start();
    // Ends the program as the framework does.
    void Stop();
    CMainFrame* Main() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    // Opens the project and lets the posted commands run.
    CKVLDoc* Open(const std::filesystem::path& path);
    // Opens the project as the user meets a first opening: the processing dialog asked for and
    // accepted as it comes.
    CKVLDoc* OpenAcceptingProcessing(const std::filesystem::path& path);
    static void Pump();
    std::filesystem::path IniPath() const;
    std::string IniText() const;
    // The child frames of the document's views, in view order.
    static std::vector<CChildFrame*> Frames(CKVLDoc* doc);
    static std::vector<CView*> Views(CKVLDoc* doc);
    // The documents open in the program.
    int OpenDocuments() const;

    TempHome home;
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    // File, print, font and colour dialogs: one nobody scripted fails the test instead of waiting.
    ScriptedCommonDialogs commonDialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    std::unique_ptr<CKVLApp> app;
};
