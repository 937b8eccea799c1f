/*
 * Drives the node calls of a project's XML file object: moving a current node about, adding,
 * changing and removing nodes, keeping positions on a stack, and saving. Tests built on the
 * fixture start from a freshly generated survey with its project loaded. Results are checked
 * outside the object as well, with xmllint on the saved file, by comparing text, folder entries
 * and file mode, or by loading the file again. The malformed inputs at the end use one bare object
 * that has to stay usable after failures.
 */
#include "LoadedProject.h"
#include "SurveyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using KTQ::CQSFXmlFile;

// Names only, as a set, since the iterator's order is unspecified; equal sets before and after a
// save mean no temporary file stayed in the folder.
std::set<std::string> FolderEntries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// One value of the saved file, read by xmllint.
std::string XPath(const std::string& path, const std::string& expression) {
    std::string output;
    // The expression goes to the shell between single quotes, so it must not hold one itself.
    // Error output joins the result, which makes a failed call readable in the test's message.
    EXPECT_EQ(runCommand("xmllint --xpath '" + expression + "' '" + path + "' 2>&1", output), 0) << output;
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

void ExpectWellFormed(const std::string& path) {
    std::string output;
    EXPECT_EQ(runCommand("xmllint --noout '" + path + "' 2>&1", output), 0) << output;
}

KTQ::SCreatedBy Record(const char* action, const char* date) {
    return {"Karvel", "0.1.0.0", "0", date, action};
}

// Constructed anew for each test, so edits made in one test do not carry over to the next; a
// failed load in SetUp keeps the test body from running.
class XmlFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = survey.summary().projectPath;
        ASSERT_TRUE(file.Initialize(path.c_str()));
    }

    SurveyFolder survey{SurveyFolder::smallOptions()};
    std::string path;
    CQSFXmlFile file;
};

// The program's own block written through the node calls, saved in place and read back both by
// xmllint and by a fresh file object.
TEST_F(XmlFile, NodeEditsSurviveSaveAndReload) {
    ASSERT_TRUE(file.PushPosition());
    ASSERT_TRUE(file.GotoRootNode());
    ASSERT_FALSE(file.GotoChildNode("Karvel_Settings", 0));
    ASSERT_TRUE(file.AppendChildNode("Karvel_Settings"));
    EXPECT_EQ(file.AppendModifiedByBlock(Record("Updated Processing Parameters", "2024-05-18T09:00:00")), 0)
        << "no created-by record yet";
    ASSERT_TRUE(file.AppendCreatedByBlock(Record("Processing Parameters Created", "2024-05-18T09:00:00")));
    ASSERT_TRUE(file.AppendChildNode("Processing"));
    // An added node becomes the current one, which is why the text and units below land on it and
    // why steps back to the parent are needed before Note and after it.
    ASSERT_TRUE(file.AppendChildNode("GPRVelocity"));
    ASSERT_TRUE(file.SetNodeText("0.100000"));
    ASSERT_TRUE(file.SetNodeAttribute("units", "m/ns"));
    ASSERT_TRUE(file.GotoParentNode());
    ASSERT_TRUE(file.AppendChildNode("Note"));
    ASSERT_TRUE(file.SetNodeText("Pipe < 1 m & \"kerb\" \xC3\xA9"));
    ASSERT_TRUE(file.GotoParentNode());
    ASSERT_TRUE(file.GotoParentNode());
    // Added after the group: still lands among the history records at the front.
    ASSERT_TRUE(file.AppendModifiedByBlock(Record("Updated View Settings", "2024-05-19T10:00:00")));
    ASSERT_TRUE(file.PopPosition());
    ASSERT_EQ(file.Save(nullptr), CQSFXmlFile::eSaved);

    ExpectWellFormed(path);
    // Processing was added before the second record, yet it comes third: CreatedBy, the modified
    // record, then the group.
    EXPECT_EQ(XPath(path, "name(/QsfProject/Karvel_Settings/*[1])"), "CreatedBy");
    EXPECT_EQ(XPath(path, "string(/QsfProject/Karvel_Settings/*[2]/@action)"), "Updated View Settings");
    EXPECT_EQ(XPath(path, "name(/QsfProject/Karvel_Settings/*[3])"), "Processing");
    EXPECT_EQ(XPath(path, "string(/QsfProject/Karvel_Settings/CreatedBy/@date)"), "2024-05-18T09:00:00");
    EXPECT_EQ(XPath(path, "string(//GPRVelocity/@units)"), "m/ns");
    EXPECT_EQ(XPath(path, "string(//Processing/Note)"), "Pipe < 1 m & \"kerb\" \xC3\xA9");

    LoadedProject again(path);
    ASSERT_TRUE(again.block) << again.error.GetString();
    EXPECT_EQ(again.block->GetLineCount(0, -1), 5);
    CQSFXmlFile& f = again.file;
    ASSERT_TRUE(f.GotoChildNode("Karvel_Settings", 0));
    ASSERT_TRUE(f.GotoChildNode("Processing", 0));
    ASSERT_TRUE(f.GotoChildNode("GPRVelocity", 0));
    CString text, units;
    ASSERT_TRUE(f.GetNodeText(text));
    EXPECT_STREQ(text, "0.100000");
    ASSERT_TRUE(f.GetNodeAttribute("units", units));
    EXPECT_STREQ(units, "m/ns");
    // A failed lookup must leave the output string as it was, here still m/ns.
    EXPECT_FALSE(f.GetNodeAttribute("unit", units));
    EXPECT_STREQ(units, "m/ns");

    // Removing a group leaves its parent current; saved again, it is gone.
    ASSERT_TRUE(f.GotoParentNode());
    // Current is Processing, one step up from GPRVelocity, so its whole subtree goes and
    // Karvel_Settings becomes current.
    ASSERT_TRUE(f.RemoveCurrentNode());
    EXPECT_FALSE(f.GotoChildNode("Processing", 0));
    EXPECT_TRUE(f.GotoChildNode("CreatedBy", 0));
    // An empty path means the same as a null one: save to the file that was loaded.
    ASSERT_EQ(f.Save(""), CQSFXmlFile::eSaved);
    ExpectWellFormed(path);
    EXPECT_EQ(XPath(path, "count(//Processing)"), "0");
    EXPECT_EQ(XPath(path, "count(/QsfProject/Karvel_Settings/*)"), "2");
}

TEST_F(XmlFile, NavigationMovesOnlyOnSuccess) {
    // Indices count from 0 among children of that name, so Settings 1 is the second one, S2. The
    // refused moves after it must leave S2 current, which the repeated read of the id shows.
    ASSERT_TRUE(file.GotoChildNode("Data", 0));
    ASSERT_TRUE(file.GotoChildNode("Settings", 1));
    CString id;
    ASSERT_TRUE(file.GetNodeAttribute("id", id));
    EXPECT_STREQ(id, "S2");
    EXPECT_FALSE(file.GotoChildNode("Settings", 0)) << "no Settings inside Settings";
    EXPECT_FALSE(file.GotoChildNode("Transmitter", -1));
    EXPECT_FALSE(file.GotoChildNode(nullptr, 0));
    ASSERT_TRUE(file.GetNodeAttribute("id", id));
    EXPECT_STREQ(id, "S2");

    CString text;
    EXPECT_FALSE(file.GetNodeText(text)) << "a node with child elements holds no text";
    // An empty element differs from one with children: asking for its text succeeds and gives an
    // empty string.
    ASSERT_TRUE(file.GotoChildNode("Receiver", 0));
    EXPECT_TRUE(file.GetNodeText(text));
    EXPECT_STREQ(text, "");

    ASSERT_TRUE(file.GotoRootNode());
    EXPECT_FALSE(file.GotoParentNode());
    EXPECT_FALSE(file.RemoveCurrentNode()) << "the root stays";
    EXPECT_FALSE(file.PopPosition());
    EXPECT_FALSE(file.GotoTopPosition());
}

// Two positions are saved inside the subtree, Contrast and Slice, and then their nodes are
// removed. Going to the top position does not use it up, as both pops still succeed. General is
// added at the first popped position and found from the second, so both have moved to the same
// surviving node.
TEST_F(XmlFile, SavedPositionsFollowTheirNodeOutOfARemovedSubtree) {
    ASSERT_TRUE(file.AppendChildNode("Karvel_Settings"));
    ASSERT_TRUE(file.AppendChildNode("Slice"));
    ASSERT_TRUE(file.AppendChildNode("Contrast"));
    ASSERT_TRUE(file.PushPosition());
    ASSERT_TRUE(file.GotoParentNode());
    ASSERT_TRUE(file.PushPosition());
    ASSERT_TRUE(file.GotoTopPosition());
    ASSERT_TRUE(file.GotoParentNode());
    ASSERT_TRUE(file.RemoveCurrentNode());
    ASSERT_TRUE(file.PopPosition());
    EXPECT_FALSE(file.GotoChildNode("Slice", 0)) << "the position moved up to Karvel_Settings";
    ASSERT_TRUE(file.AppendChildNode("General"));
    ASSERT_TRUE(file.PopPosition());
    ASSERT_TRUE(file.GotoChildNode("General", 0));
    ASSERT_EQ(file.Save(nullptr), CQSFXmlFile::eSaved);
    ExpectWellFormed(path);
}

// Names and texts that would make the file unreadable are refused and change nothing.
TEST_F(XmlFile, RefusesNamesAndTextsThatXmlCannotHold) {
    ASSERT_TRUE(file.AppendChildNode("Karvel_Settings"));
    for (const char* name : {"", "1st", "a b", "a<b", "x\"y", "tab\t", "\xFF"})
        EXPECT_FALSE(file.AppendChildNode(name)) << name;
    EXPECT_FALSE(file.SetNodeAttribute("a b", "v"));
    // In turn: a control character XML forbids, bytes that never occur in UTF-8, a lead byte
    // without its follower, an encoded surrogate and an overlong form.
    for (const char* text : {"bell\x07", "\xFF\xFE", "\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {
        EXPECT_FALSE(file.SetNodeText(text));
        EXPECT_FALSE(file.SetNodeAttribute("value", text));
        EXPECT_FALSE(file.AppendCreatedByBlock(Record(text, "2024-05-18T09:00:00")));
    }
    EXPECT_TRUE(file.SetNodeText("line one\r\nline two\ttab"));
    ASSERT_EQ(file.Save(nullptr), CQSFXmlFile::eSaved);
    ExpectWellFormed(path);
    // Text is no element, so a count of 0 shows that no refused name or record left a node behind.
    EXPECT_EQ(XPath(path, "count(/QsfProject/Karvel_Settings/*)"), "0");
    EXPECT_EQ(XPath(path, "count(/QsfProject/Karvel_Settings/@*)"), "0");
}

TEST_F(XmlFile, ReadOnlyFileIsNotReplaced) {
    const std::string before = readText(path);
    const auto entries = FolderEntries(survey.dir());
    ASSERT_TRUE(file.AppendChildNode("Karvel_Settings"));
    // The folder stays writable, so the refusal has to come from the mode of the file itself.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(file.Save(nullptr), CQSFXmlFile::eReadOnly);
    EXPECT_EQ(readText(path), before);
    EXPECT_EQ(FolderEntries(survey.dir()), entries) << "no new file left behind";
}

TEST_F(XmlFile, SaveReplacesTheFileWholeAndKeepsItsMode) {
    const auto entries = FolderEntries(survey.dir());
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(file.AppendChildNode("Karvel_Settings"));
    ASSERT_EQ(file.Save(nullptr), CQSFXmlFile::eSaved);
    EXPECT_EQ(FolderEntries(survey.dir()), entries);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Saved through a link, the link stays and the file it names changes.
    const fs::path link = survey.path("link.qsf");
    fs::create_symlink(path, link);
    CQSFXmlFile linked;
    ASSERT_TRUE(linked.Initialize(link.c_str()));
    ASSERT_TRUE(linked.AppendChildNode("Marker"));
    ASSERT_EQ(linked.Save(nullptr), CQSFXmlFile::eSaved);
    EXPECT_TRUE(fs::is_symlink(link));
    // Read through the real path, to show that the change went to the target and not into a new
    // file at the link's place.
    EXPECT_EQ(XPath(path, "count(/QsfProject/Marker)"), "1");
}

TEST_F(XmlFile, SavesACopyElsewhereAndKeepsItsOwnPath) {
    const std::string before = readText(path);
    // Changes the tree in memory only; a save to another path writes it there, while the original
    // keeps its text and stays the object's own path.
    ASSERT_TRUE(file.AppendChildNode("Copy"));
    const std::string copy = survey.path("copy.qsf").string();
    ASSERT_EQ(file.Save(copy.c_str()), CQSFXmlFile::eSaved);
    ExpectWellFormed(copy);
    EXPECT_EQ(XPath(copy, "count(/QsfProject/Copy)"), "1");
    EXPECT_EQ(readText(path), before);
    EXPECT_STREQ(file.GetFilePathName(), path.c_str());

    const std::string nowhere = survey.path("missing/copy.qsf").string();
    EXPECT_EQ(file.Save(nowhere.c_str()), CQSFXmlFile::eWriteFailed);
    EXPECT_FALSE(fs::exists(survey.path("missing")));
}

TEST(XmlFileInput, MalformedOrMissingFilesAreNotRead) {
    const SurveyFolder survey(SurveyFolder::smallOptions());
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty.qsf", ""},
        {"unclosed.qsf", "<QsfProject version=\"1.10\"><Data>"},
        {"two-roots.qsf", "<a/><b/>"},
        {"garbage.qsf", "\x01\x02\xFF\xFE binary"},
        {"mismatch.qsf", "<QsfProject><Data></QsfProject></Data>"},
        {"no-element.qsf", "<?xml version=\"1.0\"?><!-- nothing -->"},
    };
    CQSFXmlFile file;
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // Initialize reads it.
        std::ofstream(survey.path(c.name)) << c.text;
        EXPECT_EQ(file.Initialize(survey.path(c.name).c_str()), 0) << c.name;
        EXPECT_STREQ(file.GetFilePathName(), "");
        EXPECT_EQ(file.Save(nullptr), CQSFXmlFile::eNothingLoaded);
        EXPECT_FALSE(file.GotoRootNode());
        EXPECT_FALSE(file.AppendChildNode("x"));
    }
    EXPECT_EQ(file.Initialize(survey.path("none.qsf").c_str()), 0);
    EXPECT_EQ(file.Initialize(nullptr), 0);
    EXPECT_EQ(file.Initialize(""), 0);

    EXPECT_EQ(file.Initialize(survey.summary().projectPath.c_str()), 1) << "usable again after failures";
    EXPECT_STREQ(file.GetFilePathName(), survey.summary().projectPath.c_str());
}

} // namespace
