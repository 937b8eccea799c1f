#include "harness/MessageBox.h"

#include <gtest/gtest.h>

std::string ReadMessageAndAnswer(const XSession& session, const std::string& key) {
    const std::string box = session.WaitForWindow("^Karvel$");
    if (box.empty())
        return "";
    // The search ignores case; the title must be the application's own.
    EXPECT_EQ(session.WindowTitle(box), "Karvel");
    EXPECT_TRUE(session.WaitUntilActive(box)) << "the message box does not have the focus";
    session.Key({"ctrl+c"});
    const std::string text = session.Clipboard();
    session.Key({key});
    EXPECT_TRUE(session.WaitForNoWindow("^Karvel$")) << "the message box stayed";
    return text;
}
