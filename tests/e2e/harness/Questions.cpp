#include "harness/Questions.h"

#include "harness/Clipboard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The busy indicator's window comes and goes while the program works; it asks nothing.
constexpr const char* kBusyTitle = "Processing";
constexpr const char* kMessageTitle = "Karvel";

bool Matches(const Question& question, const std::string& title, const std::string& text) {
    return question.title == title && text.find(question.text) != std::string::npos;
}

// The box with the focus, once one has it; else the first still open. The boxes are looked up
// again while waiting: one may close (the busy indicator) and another open meanwhile.
std::string FrontBox(const XSession& session, std::vector<std::string> boxes) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    do {
        const std::string active = session.ActiveWindow();
        if (std::find(boxes.begin(), boxes.end(), active) != boxes.end())
            return active;
        std::this_thread::sleep_for(100ms);
        boxes = OpenBoxes(session);
    } while (std::chrono::steady_clock::now() < end);
    return boxes.empty() ? "" : boxes.front();
}

std::string Describe(const Question& question) {
    return "\"" + question.title + "\"" + (question.text.empty() ? "" : ": " + question.text);
}

} // namespace

Question AcceptProcessing() {
    return {"Data Processing", "", "Return"};
}

Question DeclineProcessing() {
    return {"Data Processing", "", "Escape"};
}

Question DeclineGpsImport() {
    return Message("GPS information is available for loaded data.", "n");
}

Question Message(std::string text, std::string answer) {
    return {kMessageTitle, std::move(text), std::move(answer)};
}

std::vector<std::string> OpenBoxes(const XSession& session) {
    std::vector<std::string> boxes;
    for (const std::string& window : session.FindWindows(".")) {
        // A window that closed while it was looked at reads no title: the busy indicator does so.
        const std::string title = session.WindowTitle(window);
        if (!title.empty() && title != kBusyTitle && session.IsDialog(window))
            boxes.push_back(window);
    }
    return boxes;
}

bool Questions::AnswerBox(const XSession& session) {
    const std::vector<std::string> boxes = OpenBoxes(session);
    if (boxes.empty())
        return false;
    const std::string box = FrontBox(session, boxes);
    if (box.empty())
        return false;
    EXPECT_EQ(session.ActiveWindow(), box) << "the box \"" << session.WindowTitle(box) << "\" has no focus";
    const std::string title = session.WindowTitle(box);
    // A message box copies its text; a dialog is known by its title.
    const std::string text = title == kMessageTitle ? CopyByKeys(session, {"ctrl+c"}) : "";
    m_read.push_back(title + (text.empty() ? "" : ": " + text));
    std::string key = "Escape";
    const auto expected = std::find_if(m_expected.begin(), m_expected.end(),
                                       [&](const Question& q) { return Matches(q, title, text); });
    if (expected == m_expected.end()) {
        ADD_FAILURE() << "a box nobody expected: \"" << title << "\"\n" << text;
    } else {
        key = expected->answer;
        m_expected.erase(expected);
    }
    session.Key({key});
    EXPECT_TRUE(session.WaitUntilGone(box)) << "the box \"" << title << "\" stayed after " << key;
    return true;
}

void Questions::ExpectAllAsked(const char* when) const {
    for (const Question& question : m_expected)
        ADD_FAILURE() << "never asked " << when << ": " << Describe(question);
}
