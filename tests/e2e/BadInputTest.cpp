#include "KarvelProgram.h"
#include "Surveys.h"
#include "XSession.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The message box of the program: its text through the desktop's Ctrl+C, then answered with a key.
std::string ReadMessageAndAnswer(const XSession& session, const std::string& key) {
    const std::string box = session.WaitForWindow("^Karvel$");
    if (box.empty())
        return "";
    EXPECT_TRUE(session.WaitUntilActive(box)) << "the message box does not have the focus";
    session.Key({"ctrl+c"});
    const std::string text = session.Clipboard();
    session.Key({key});
    EXPECT_TRUE(session.WaitForNoWindow("^Karvel$")) << "the message box stayed";
    return text;
}

TEST(BadInputTest, AMissingProjectFileIsReportedAndNothingIsWritten) {
    XSession session;
    ASSERT_FALSE(session.Display().empty());
    TempFolder folder;
    const std::string project = (folder.dir() / "nowhere" / "survey.qsf").string();
    KarvelProgram karvel(session);
    karvel.Start({project});
    const std::string message = ReadMessageAndAnswer(session, "Return");
    EXPECT_NE(message.find("Cannot open the file " + project + "."), std::string::npos) << message;
    ASSERT_TRUE(karvel.WaitForExit()) << "the program did not end after the message";
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "nowhere"));
}

} // namespace
