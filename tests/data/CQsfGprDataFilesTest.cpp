/*
 * Tests how CQsfGprDataFiles loads, releases and saves a project's XML. A successful load provides
 * the XML tree, the data block and the path; a failed one empties the holder and leaves a reason
 * in GetLoadError. The fixture supplies a generated survey with its project file, which tests
 * damage or save again, and the last test loads a project over recorded field lines.
 */
#include "karvel/data/CQsfGprDataFiles.h"

#include "SurveyFolder.h"
#include "common/FieldProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Defines the empty state shared by a new, a released and a failed holder. The path is preset to
// "unchanged" so that a call that wrote nothing would be noticed.
void ExpectEmpty(CQsfGprDataFiles& files) {
    EXPECT_EQ(files.GetXmlFile(), nullptr);
    EXPECT_EQ(files.GetDataBlock(), nullptr);
    EXPECT_STREQ(files.GetFilePathName(), "");
    CString path = "unchanged";
    files.GetFilePathName(path);
    EXPECT_STREQ(path, "");
}

class DataFiles : public ::testing::Test {
protected:
    // The survey must be declared before path, since members are initialised in declaration order
    // and path is read from its summary.
    SurveyFolder survey{SurveyFolder::smallOptions()};
    std::string path = survey.summary().projectPath;
    CQsfGprDataFiles files;
};

TEST_F(DataFiles, EmptyHolderHasNothingToSave) {
    ExpectEmpty(files);
    // Saving with nothing loaded returns -200, and Release on an empty holder leaves it empty.
    EXPECT_EQ(files.SaveQsfXmlFile(nullptr), -200);
    files.Release();
    ExpectEmpty(files);
}

TEST_F(DataFiles, LoadsTheProjectWithDataCurrent) {
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    ASSERT_NE(files.GetXmlFile(), nullptr);
    ASSERT_NE(files.GetDataBlock(), nullptr);
    EXPECT_STREQ(files.GetFilePathName(), path.c_str());
    EXPECT_EQ(files.GetDataBlock()->GetLineCount(0, -1), 5);
    // "Data" is current: its history record is a child.
    EXPECT_TRUE(files.GetXmlFile()->GotoChildNode("CreatedBy", 0));
}

TEST_F(DataFiles, FailedLoadsLeaveTheHolderEmpty) {
    std::ofstream(survey.path("no-data.qsf")) << "<QsfProject version=\"1.10\"><Other/></QsfProject>";
    std::ofstream(survey.path("broken.qsf")) << "<QsfProject version=\"1.10\"><Data>";
    // Replaces the eight characters of the first traces=" with the same text plus a minus sign, so
    // the XML stays well formed but the count turns negative.
    std::ofstream(survey.path("bad-count.qsf")) << [&] {
        std::string text = readText(path);
        text.replace(text.find("traces=\""), 8, "traces=\"-");
        return text;
    }();
    const std::string paths[] = {survey.path("no-data.qsf").string(), survey.path("broken.qsf").string(),
                                 survey.path("bad-count.qsf").string(), survey.path("none.qsf").string()};
    for (const std::string& bad : paths) {
        // A good project is loaded before each bad one, so the empty state afterwards proves that
        // the failed load cleared it.
        ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
        EXPECT_EQ(files.LoadQsfXmlFile(bad.c_str()), 0) << bad;
        ExpectEmpty(files);
    }
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    // A null path counts as a failed load and also drops the project loaded before.
    EXPECT_EQ(files.LoadQsfXmlFile(nullptr), 0);
    ExpectEmpty(files);
}

TEST_F(DataFiles, AFailedLoadSaysWhatAndWhere) {
    std::ofstream(survey.path("no-data.qsf")) << "<QsfProject version=\"1.10\"><Other/></QsfProject>";
    std::ofstream(survey.path("broken.qsf"))
        << "<?xml version=\"1.0\"?>\n<QsfProject version=\"1.10\">\n  <Data>\n";
    std::ofstream(survey.path("two-roots.qsf")) << "<A/><B/>";
    std::ofstream(survey.path("bad-count.qsf")) << [&] {
        std::string text = readText(path);
        text.replace(text.find("traces=\""), 8, "traces=\"-");
        return text;
    }();
    fs::create_directory(survey.path("folder.qsf"));
    // Opening a pipe without a writer would normally block, so the loader has to refuse it by file
    // type rather than try to read it.
    ASSERT_EQ(mkfifo(survey.path("pipe.qsf").c_str(), 0600), 0);
    // Reasons are matched in part, because text such as the parser's own message may follow. The
    // count of -41 comes from the 41 traces of the survey's first line.
    const struct {
        const char* file;
        const char* reason; // a part of it
    } cases[] = {
        {"none.qsf", "the file does not exist"},
        {"folder.qsf", "not a file"},
        {"pipe.qsf", "not a file"},
        {"broken.qsf", "not XML: "},
        {"two-roots.qsf", "not XML: more than one top-level element"},
        {"no-data.qsf", "not a project file: <QsfProject>: needs exactly one <Data>"},
        {"bad-count.qsf",
         "line \"XLINE00\": <File name=\"XLINE00\">: attribute \"traces\" (\"-41\") is outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(files.LoadQsfXmlFile(survey.path(c.file).c_str()), 0);
        const std::string reason = files.GetLoadError().GetString();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    // A successful load clears the reason left by the last failure.
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    EXPECT_STREQ(files.GetLoadError(), "");
}

// The document's step after the grid is chosen: the first file's settings block is copied into
// the holder, and the copy outlives the data block.
TEST_F(DataFiles, SettingsBlockIsACopyOfTheFirstFilesBlock) {
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    KTQ::CQsfDataBlockInterface::SFileInfo info;
    ASSERT_TRUE(files.GetDataBlock()->GetFileInfo(&info, 0, 0, -1, 0, 1));
    *files.GetSettingsBlock() = info.settings;
    // Differing addresses show that the contents were copied; a kept pointer would still lead into
    // the block that Release drops.
    EXPECT_NE(files.GetSettingsBlock(), info.settings);
    files.Release();
    const KTQ::CQsfSettingsBlock_V110& s = *files.GetSettingsBlock();
    EXPECT_EQ(s.timeZeroSample, survey.options().timeZero);
    EXPECT_EQ(s.samplingInterval, survey.options().intervalNs);
    EXPECT_EQ(s.frequency, survey.options().frequencyMHz);
    EXPECT_EQ(s.traceStep.value, survey.options().step);
}

TEST_F(DataFiles, SavesInPlaceElsewhereAndNotOverAReadOnlyFile) {
    ASSERT_EQ(files.LoadQsfXmlFile(path.c_str()), 1);
    KTQ::CQSFXmlFile& xml = *files.GetXmlFile();
    // Loading leaves "Data" current, so the cursor moves to the root first; otherwise the new node
    // would land inside the data.
    ASSERT_TRUE(xml.GotoRootNode());
    ASSERT_TRUE(xml.AppendChildNode("Karvel_Settings"));
    // A null path saves to the file that was loaded, and 0 means success.
    EXPECT_EQ(files.SaveQsfXmlFile(nullptr), 0);
    const std::string saved = readText(path);
    EXPECT_NE(saved.find("<Karvel_Settings"), std::string::npos);

    const std::string copy = survey.path("copy.qsf").string();
    EXPECT_EQ(files.SaveQsfXmlFile(copy.c_str()), 0);
    EXPECT_EQ(readText(copy), saved);

    ASSERT_TRUE(xml.AppendChildNode("Slice"));
    fs::permissions(path, fs::perms::owner_read);
    // The copy is still writable, so -202 also shows that saving the copy did not change the
    // target of a null path. The refused save leaves the file's earlier bytes, without the added
    // node.
    EXPECT_EQ(files.SaveQsfXmlFile(nullptr), -202);
    EXPECT_EQ(readText(path), saved);
}

// A project over the real field lines, kept in subfolders of the project folder: the data block
// names files whose sizes agree with its counts.
TEST(DataFilesFieldData, NamesTheRealLinesInSubfolders) {
    const FieldProject project;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(project.projectPath().c_str()), 1);
    KTQ::CQsfDataBlockInterface_V110& block = *files.GetDataBlock();
    ASSERT_EQ(block.GetGridCount(), 2);
    // The second argument selects the line type, here 2 for the three X lines and 3 for the two Y
    // lines; -1 matches any grid or type.
    ASSERT_EQ(block.GetLineCount(0, 2), 3);
    ASSERT_EQ(block.GetLineCount(0, 3), 2);
    ASSERT_EQ(block.GetLineCount(1, 3), 1);
    // With grid -1 the line index runs through both grids, 0 to 5.
    for (int line = 0; line < block.GetLineCount(-1, -1); ++line) {
        for (int f = 0; f < block.GetFileCount(line, -1, -1, 1); ++f) {
            KTQ::CQsfDataBlockInterface::SFileInfo info;
            ASSERT_TRUE(block.GetFileInfo(&info, f, line, -1, -1, 1));
            const bool gpr = block.IsGPRData(info.type);
            // File names in the project carry the grid folder but no extension, so it is chosen
            // from the file type.
            const fs::path file =
                project.dir() / (std::string(info.name.GetString()) + (gpr ? ".DT1" : ".GPS"));
            ASSERT_TRUE(fs::exists(file)) << file;
            if (gpr) {
                // Each trace takes a 128-byte header and two bytes per sample. XLINEA0 has 1000
                // samples, so 2128 bytes a trace and 1246 * 2128 = 2651488 bytes in all.
                EXPECT_EQ(fs::file_size(file),
                          static_cast<std::uintmax_t>(info.traces) * (128u + 2u * info.samples));
            }
        }
    }
}

} // namespace
