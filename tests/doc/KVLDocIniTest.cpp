/*
 * Checks how an opened survey's document takes its settings from an INI file and writes them back.
 * The fixture combines the opened survey with an application whose only service is the settings
 * store, kept in a new temporary folder. Each test therefore starts with an empty store, calls the
 * document's load or save methods and looks at the settings record or at the text of the file.
 */
#include "IniOnlyApp.h"
#include "OpenedSurvey.h"

#include "karvel/data/ProcessedLineMng.h"
#include "ktq_utils/CMeasure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The opened survey while an application runs whose settings store is a fresh INI file.
class KVLDocIniTest : public ::testing::Test, public OpenedSurvey {
protected:
    KVLDocIniTest() {
        iniPath = (folder.dir() / "kvl.ini").string();
        app.ini.Initialize(iniPath.c_str(), false);
    }
    // Opens the file anew at each call, so it shows what has reached the disk and not what the
    // store holds in memory.
    std::string IniText() const {
        std::ifstream in(iniPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder folder;
    std::string iniPath;
    IniOnlyApp app;
};

TEST_F(KVLDocIniTest, OpeningFillsTheSettingsFromTheGridAndAFreshFile) {
    SKVLSettings& s = Settings();
    // Wipes what opening the survey left in the record, so the values checked below come from the
    // two loads.
    s.Clear();
    doc.LoadViewDlgSettingsFromINI(&s, &s);
    ASSERT_TRUE(doc.LoadProcessingDlgParamsFromINI(&s, &s));
    EXPECT_EQ(doc.GetMaxLength(), 25);
    EXPECT_EQ(s.XY_Slice, 2); // X and Y lines
    EXPECT_STREQ(s.Slice_Colour_Map, "jet.cmp");
    EXPECT_EQ(s.GPRVelocity.unit, KTQ::eMeterPerNanosecond);
    EXPECT_EQ(s.DisplayUnit, KTQ::eMeter); // the project's position unit
    // 1.5 times the 2 m between neighbouring lines.
    EXPECT_NEAR(KTQ::CMeasure::ConvertTo(s.InterpolationLimit, KTQ::eMeter).value, 3.0, 1e-9);
    const KTQ::SMeasure deepest = Lines().GetMaxDepth(0.0);
    EXPECT_EQ(s.MaxSliceDepth.value, deepest.value);
    EXPECT_EQ(s.DataLimitType, 0);
    EXPECT_GT(s.DataLimit.right, s.DataLimit.left);
    // Loading also writes to the store: a default that the fresh file lacks is added to it. The
    // data limits are not stored this way.
    EXPECT_NE(IniText().find("LowResolution=250"), std::string::npos);
    EXPECT_EQ(IniText().find("DataLimitTop"), std::string::npos);
}

TEST_F(KVLDocIniTest, NewProcessingParametersWriteTheDialogSwitch) {
    SKVLSettings changed = Settings();
    changed.AutoProcessingDlgOpen = false;
    changed.SliceOverlap = 10.0;
    doc.SaveProcessParams(&changed);
    EXPECT_NE(IniText().find("AutoProcessingDlgOpen=N"), std::string::npos);
    EXPECT_EQ(IniText().find("SliceOverlap"), std::string::npos); // only the switch
}

TEST_F(KVLDocIniTest, MeasuresAndRectanglesReadThroughTheDocument) {
    const KTQ::SMeasure velocity = doc.ReadMeasureFromINI("Processing", "GPRVelocity", "0.3 ft/ns");
    EXPECT_EQ(velocity.value, 0.3);
    EXPECT_EQ(velocity.unit, KTQ::eFootPerNanosecond);
    // The four parts are bottom, top, left and right. The rectangle has a single unit, here feet,
    // and the numbers are kept as written: "1m" gives 1.0 and is not converted.
    const KTQ::SRectMeasure rect = doc.ReadRectFromINI("Processing", "DataLimit", "1m,2ft,3m,4m");
    EXPECT_EQ(rect.unit, KTQ::eFoot);
    EXPECT_EQ(rect.bottom, 1.0);
    EXPECT_EQ(rect.top, 2.0);
    EXPECT_EQ(rect.left, 3.0);
    EXPECT_EQ(rect.right, 4.0);
}

} // namespace
