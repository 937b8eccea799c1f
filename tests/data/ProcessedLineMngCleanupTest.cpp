/*
 * Checks what becomes of the lines' temporary level files when the document drops its line
 * manager, and when the manager is told directly to remove them. A handler installed in place of
 * the message boxes records each box and plays the scripted answers, so the retry dialogue runs
 * without a user. To make a removal fail, a test puts a folder where a level file belongs, and
 * clearing that folder lets a later attempt succeed. The tests take their file names from the
 * lines before closing, because the lines belong to the manager that closing takes away.
 */
#include "ProcessedLineMngFixture.h"
#include "StartedApp.h"

#include "platform/win/MessageBoxProvider.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

const std::string kQuestion = "An error occured while attempting to remove intermediate files.\n"
                              "The files could not be removed. Would you like to retry?\n"
                              "Answering no will close the application without saving.";
const std::string kSuccess = "Intermediate files have been removed successfuly.\n";

struct Box {
    std::string text;
    UINT type;
};

struct CleanupCase {
    const char* what;
    bool blocked;             // a level file of one line cannot be removed at first
    std::vector<int> answers; // to the retry question, in turn
    // Counts boxes from 0, the first one shown. With 1, the first retry still fails and the second
    // one succeeds.
    int clearBefore;          // the obstacle goes before this answer (-1 never)
    std::vector<std::string> shown;
    bool filesLeft;
};

// A folder in place of a line's level file, with a file inside, cannot be removed as a file.
class Cleanup : public ManagerFixture, public ::testing::WithParamInterface<CleanupCase> {
protected:
    // The handler captures this object, so the destructor has to put the previous one back before
    // the recorded boxes are destroyed.
    Cleanup() {
        m_previous = MessageBoxProvider::Install([this](HWND, const char* text, const char*, UINT type) {
            const int index = static_cast<int>(m_shown.size());
            m_shown.push_back({text, type});
            if (text != kQuestion)
                return IDOK;
            // The folder goes before the answer is returned, so a yes leads to a retry that no
            // longer meets it.
            if (index == GetParam().clearBefore)
                fs::remove_all(m_obstacle);
            // A question beyond the scripted answers gets a no, so an unexpected extra retry ends
            // the dialogue and shows up as a surplus text.
            return index < static_cast<int>(GetParam().answers.size()) ? GetParam().answers[index] : IDNO;
        });
    }
    ~Cleanup() override { MessageBoxProvider::Install(m_previous); }

    // Needs loaded lines, since the path comes from the line itself. The path is kept for the
    // handler to clear later.
    void Block(const Line& line) {
        m_obstacle = line.GetTempFileName(Line::eMigr).GetString();
        fs::create_directories(m_obstacle);
        std::ofstream(m_obstacle / "inside") << "x";
    }

    std::vector<Box> m_shown;
    fs::path m_obstacle;
    MessageBoxProvider::Handler m_previous;
};

TEST_P(Cleanup, AsksToRetryWhileTheFilesStay) {
    const CleanupCase& c = GetParam();
    CProcessedLineMng& manager = Load();
    // Another line's file beside the obstacle: lines after a failing one are not asked.
    const Line* last = manager.GetProcessedLine(1, eYLine);
    // X lines come before Y lines, so this file belongs to the last line and disappears only if
    // removal gets past the blocked one.
    const fs::path other = last->GetTempFileName(Line::eSlice).GetString();
    std::ofstream(other) << "x";
    if (c.blocked)
        Block(*manager.GetProcessedLine(0, eXLine));

    // Closing happens here; from now on only the copied path may be used, not the line pointers.
    doc.SetLineManager(nullptr);

    std::vector<std::string> texts;
    for (const Box& box : m_shown) {
        texts.push_back(box.text);
        EXPECT_EQ(box.type, box.text == kQuestion ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION);
    }
    EXPECT_EQ(texts, c.shown);
    EXPECT_EQ(fs::exists(other), c.filesLeft);
}

const CleanupCase kCleanupCases[] = {
    {"removed at once", false, {}, -1, {}, false},
    {"no at once", true, {IDNO}, -1, {kQuestion}, true},
    {"yes then removed", true, {IDYES}, 0, {kQuestion, kSuccess}, false},
    {"yes twice then removed", true, {IDYES, IDYES}, 1, {kQuestion, kQuestion, kSuccess}, false},
    {"yes then no", true, {IDYES, IDNO}, -1, {kQuestion, kQuestion}, true},
};

INSTANTIATE_TEST_SUITE_P(Answers, Cleanup, ::testing::ValuesIn(kCleanupCases),
                         [](const ::testing::TestParamInfo<CleanupCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "no at
                             // once" becomes "no_at_once".
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

TEST_F(ManagerFixture, RemoveTempFilesStopsAtTheFirstFailingLine) {
    CProcessedLineMng& manager = Load();
    const Line* first = manager.GetProcessedLine(0, eXLine);
    const fs::path blocked = first->GetTempFileName(Line::eMigr).GetString();
    fs::create_directories(blocked);
    std::ofstream(blocked / "inside") << "x";
    const fs::path own = first->GetTempFileName(Line::eSlice).GetString();
    const fs::path later = manager.GetProcessedLine(0, eYLine)->GetTempFileName(Line::eSlice).GetString();
    std::ofstream(own) << "x";
    std::ofstream(later) << "x";

    // The first line fails on its migrated level, so the Y line's file must still be there. The
    // line's own slice file is checked only after the second call.
    EXPECT_FALSE(manager.RemoveTempFiles());
    EXPECT_TRUE(fs::exists(later));
    fs::remove_all(blocked);
    EXPECT_TRUE(manager.RemoveTempFiles());
    EXPECT_FALSE(fs::exists(own));
    EXPECT_FALSE(fs::exists(later));
}

// Closing the document removes the level files unless the temporary-file word keeps them.
class ClosingWithWord : public ManagerFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {
protected:
    // Declared in the derived class, so it starts after the document is built and ends before the
    // document is destroyed.
    StartedApp started{GetParam().first};
};

TEST_P(ClosingWithWord, KeepsTheFilesOnlyWhenAsked) {
    ASSERT_TRUE(started.started());
    CProcessedLineMng& manager = Load();
    Line* line = manager.GetProcessedLine(0, eXLine);
    int busy = 0;
    // Making the migrated level is what puts its file on disk; the levels made are counted in busy
    // and then handed back to the indicator.
    ASSERT_NE(line->GetProcessedData(Line::eMigr, busy), nullptr);
    started.app().GetBusyIndicator()->End(busy);
    const fs::path migrated = line->GetTempFileName(Line::eMigr).GetString();
    ASSERT_TRUE(fs::exists(migrated));

    doc.SetLineManager(nullptr);

    EXPECT_EQ(fs::exists(migrated), GetParam().second);
}

// Word 1 lets closing delete the file, word 3 keeps it.
INSTANTIATE_TEST_SUITE_P(Words, ClosingWithWord,
                         ::testing::Values(std::make_pair(1, false), std::make_pair(3, true)),
                         [](const auto& info) { return "Word" + std::to_string(info.param.first); });

} // namespace
