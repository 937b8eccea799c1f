#include "harness/MessageBox.h"

#include "harness/Clipboard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string WaitForMessageBox(const XSession& session) {
    const auto end = std::chrono::steady_clock::now() + kSlowWait;
    while (std::chrono::steady_clock::now() < end) {
        for (const std::string& window : session.FindWindows("^Karvel$"))
            // A dialog: the main window has the same title once its document is closed.
            if (session.IsDialog(window))
                return window;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

} // namespace

MessageBoxSeen ReadMessage(const XSession& session) {
    MessageBoxSeen box;
    box.window = WaitForMessageBox(session);
    if (box.window.empty())
        return box;
    // The search ignores case; the title must be the application's own.
    EXPECT_EQ(session.WindowTitle(box.window), "Karvel");
    EXPECT_TRUE(session.WaitUntilActive(box.window)) << "the message box does not have the focus";
    box.text = CopyByKeys(session, {"ctrl+c"});
    return box;
}

void AnswerMessage(const XSession& session, const MessageBoxSeen& box, const std::string& key) {
    if (box.window.empty())
        return;
    session.Key({key});
    EXPECT_TRUE(session.WaitUntilGone(box.window)) << "the message box stayed";
}

std::string ReadMessageAndAnswer(const XSession& session, const std::string& key) {
    const MessageBoxSeen box = ReadMessage(session);
    AnswerMessage(session, box, key);
    return box.text;
}
