/*
 * Checks the settings block that a document keeps inside its project file. The tests save view and
 * processing settings from the opened survey, then inspect the XML by XPath or open the same file
 * in a second document and load the block there. Failing saves are covered too: a read-only file
 * has to stay unchanged, and a document without a file has to report it. Message boxes are caught
 * by the fixture, so their texts and types can be compared.
 */
#include "OpenedSurvey.h"
#include "XmlLint.h"

#include "karvel/data/ProcessedLineMng.h"

#include "common/FileBytes.h"
#include "platform/win/MessageBoxProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class KVLDocSettingsBlockTest : public ::testing::Test, public OpenedSurvey {
protected:
    KVLDocSettingsBlockTest() {
        // Answers each message box with OK at once, so that no test waits for a user, and notes
        // what it would have shown.
        MessageBoxProvider::Install([this](HWND, const char* text, const char*, UINT type) {
            messages.push_back(text);
            types.push_back(type);
            return IDOK;
        });
    }
    // The installed function holds a pointer to this fixture, so it has to go before the fixture
    // does.
    ~KVLDocSettingsBlockTest() override { MessageBoxProvider::Install(nullptr); }
    // Reads the project file on disk, so it sees only what a save has written.
    std::string XPath(const std::string& expression) const { return XmlXPath(projectPath(), expression); }

    std::vector<std::string> messages;
    std::vector<UINT> types;
};

TEST_F(KVLDocSettingsBlockTest, ClosingWritesWhatTheNextOpeningReads) {
    SKVLSettings& s = Settings();
    s.Slice_Contrast = 35;
    s.CrossSection_Sensitivity = 60;
    s.Cursor_Colour = RGB(0, 255, 0);
    s.Full_Depth = false;
    s.Depth_Limit = KTQ::SMeasure(80.0, KTQ::eCentimeter);
    s.GPRVelocity = KTQ::SMeasure(0.085, KTQ::eMeterPerNanosecond);
    s.SliceOverlap = 20.0;
    s.DisplayUnit = KTQ::eCentimeter;
    s.XY_Slice = 1;
    SViewSettings::SetColourMapName(s.Slice_Colour_Map, "gray.cmp");
    // The view settings are saved first, which creates the block; the processing settings then go
    // into the block that exists. The two action entries checked below follow this order.
    EXPECT_EQ(doc.SaveViewDlgSettingsToQSF(), 0);
    EXPECT_EQ(doc.SaveProcessingDlgParamsToQSF(), 0);

    EXPECT_TRUE(XmlWellFormed(projectPath()));
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/Slice/Contrast)"), "35");
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/Cross-Section/Depth_Limit/@units)"), "cm");
    // Numbers are written with six decimals, which is enough for 0.085 to be read back as exactly
    // the same value.
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/Processing/GPRVelocity)"), "0.085000");
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/Processing/DisplayUnit)"), "cm");
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/*[1]/@action)"), "Settings Created");
    EXPECT_EQ(XPath("string(/QsfProject/Karvel_Settings/*[2]/@action)"), "Updated Processing Parameters");
    EXPECT_FALSE(XPath("string(/QsfProject/Karvel_Settings/*[1]/@date)").empty());

    // A second document on the same file shares no memory with the first, so the values it reports
    // for the settings above must have gone through the file.
    CKVLDoc reopened;
    OpenInDocument(reopened, projectPath());
    SKVLSettings& r = *static_cast<SKVLSettings*>(reopened.GetProcessParams());
    r.User_Gain = true;
    EXPECT_TRUE(reopened.LoadViewDlgSettingsFromQSF());
    EXPECT_TRUE(reopened.LoadProcessingDlgParamsFromQSF(reopened.m_QsfGprDataFiles.GetSettingsBlock()));
    EXPECT_EQ(r.Slice_Contrast, 35);
    EXPECT_EQ(r.CrossSection_Sensitivity, 60);
    EXPECT_EQ(r.Cursor_Colour, RGB(0, 255, 0));
    // A measure comes back in the unit it was saved with: 80 cm stays 80 cm and does not become
    // 0.8 m.
    EXPECT_EQ(r.Depth_Limit.value, 80.0);
    EXPECT_EQ(r.Depth_Limit.unit, KTQ::eCentimeter);
    EXPECT_EQ(r.GPRVelocity.value, 0.085);
    EXPECT_EQ(r.SliceOverlap, 20.0);
    EXPECT_EQ(r.DisplayUnit, KTQ::eCentimeter);
    EXPECT_STREQ(r.Slice_Colour_Map, "gray.cmp");
    EXPECT_EQ(r.DataLimit.right, 4.0);
    EXPECT_EQ(r.XY_Slice, 1);
    EXPECT_TRUE(reopened.IsSettingsUnchanged());
    // The local-world part was read with its defaults and the conversion model handed on.
    EXPECT_EQ(reopened.m_pLocalWorldSettings->Configuration.mode, 2);
    EXPECT_EQ(reopened.m_GPSInfo.GetConversionModel(), 23);
    EXPECT_TRUE(messages.empty());
}

TEST_F(KVLDocSettingsBlockTest, AReadOnlyProjectFileStaysAsItWas) {
    const std::string before = FileBytes(projectPath());
    namespace fs = std::filesystem;
    // Takes write permission from everyone, which is how the save recognises a read-only project.
    // Both saves then return kSaveReadOnly, and the bytes are compared to show that nothing was
    // written.
    fs::permissions(projectPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(doc.SaveViewDlgSettingsToQSF(), CKVLDoc::kSaveReadOnly);
    EXPECT_EQ(doc.SaveProcessingDlgParamsToQSF(), CKVLDoc::kSaveReadOnly);
    EXPECT_EQ(FileBytes(projectPath()), before);
    // Gives the owner write permission back, since Windows does not delete a read-only file when
    // the survey's folder is cleared.
    fs::permissions(projectPath(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(KVLDocSettingsBlockTest, AnAutomaticGainWithoutItsEstimateMarksTheDocumentChanged) {
    Settings().User_Gain = false;
    // A default record holds no estimate. The file then asks for automatic gain but has no gains
    // to use, so loading sets AutoGainDue and counts the settings as changed.
    Settings().AutoGain = SGainParams{};
    EXPECT_EQ(doc.SaveViewDlgSettingsToQSF(), 0);

    CKVLDoc reopened;
    OpenInDocument(reopened, projectPath());
    EXPECT_TRUE(reopened.LoadViewDlgSettingsFromQSF());
    EXPECT_FALSE(reopened.IsSettingsUnchanged());
    EXPECT_TRUE(reopened.GetProcessParams()->AutoGainDue);
}

TEST_F(KVLDocSettingsBlockTest, AProjectWithoutProcessingSettingsHasNoneToOffer) {
    // The result is false both for the block of a project that never saved one and for a null
    // pointer, so callers can pass on GetSettingsBlock unchecked.
    EXPECT_FALSE(doc.LoadProcessingDlgParamsFromQSF(doc.m_QsfGprDataFiles.GetSettingsBlock()));
    EXPECT_FALSE(doc.LoadProcessingDlgParamsFromQSF(nullptr));
    EXPECT_FALSE(doc.LoadViewDlgSettingsFromQSF()); // no block yet
    EXPECT_EQ(XPath("count(/QsfProject/Karvel_Settings)"), "0");

    // A block without the local-world groups gains them empty with the next save.
    EXPECT_EQ(doc.SaveProcessingDlgParamsToQSF(), 0);
    EXPECT_EQ(XPath("count(/QsfProject/Karvel_Settings/LineDisplay_Settings)"), "0");
    EXPECT_FALSE(doc.LoadViewDlgSettingsFromQSF()); // still no view settings
    EXPECT_EQ(doc.SaveProcessingDlgParamsToQSF(), 0);
    EXPECT_EQ(XPath("count(/QsfProject/Karvel_Settings/LineDisplay_Settings/*)"), "8");
    EXPECT_EQ(XPath("count(/QsfProject/Karvel_Settings/LocalWorld_Settings/*)"), "0");
}

TEST_F(KVLDocSettingsBlockTest, WithoutAProjectFileNothingIsWrittenAndTheUserIsTold) {
    CKVLDoc empty;
    EXPECT_EQ(empty.SaveViewDlgSettingsToQSF(), CKVLDoc::kSaveNoFile);
    EXPECT_EQ(empty.SaveProcessingDlgParamsToQSF(), CKVLDoc::kSaveNoFile);
    EXPECT_FALSE(empty.LoadViewDlgSettingsFromQSF());
    KTQ::CQsfSettingsBlock_V110 block;
    EXPECT_FALSE(empty.LoadProcessingDlgParamsFromQSF(&block));
    // Starts with a known text, to show that a document without a project leaves the caller's
    // string alone.
    CString date = "unchanged";
    empty.GetCollectionDate(date);
    EXPECT_STREQ(date, "unchanged");
    const std::string message = "An error occured while accessing QSF file.\nOperation aborted.\n";
    // Five calls were made without a file, but only three of them show the message; the others
    // just fail quietly.
    EXPECT_EQ(messages, (std::vector<std::string>{message, message, message}));
    EXPECT_EQ(types, (std::vector<UINT>{MB_OK, MB_OK, MB_OK}));
}

TEST_F(KVLDocSettingsBlockTest, CollectionDateOfTheGeneratedSurvey) {
    CString date = "unchanged";
    doc.GetCollectionDate(date);
    // Only the first ten characters of the survey's date text are expected; whatever follows them
    // is dropped.
    EXPECT_EQ(std::string(date.GetString()), survey.options().date.substr(0, 10));
}

} // namespace
