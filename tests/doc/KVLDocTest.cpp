/*
 * Checks the parts of a document that need no project: sending updates to views, access to its
 * settings record, storing estimated gains, and the defaults of the local-world settings. The
 * accessors return pointers into the document's own record, so the tests set values there, call a
 * setter and read the same record again. Estimated gains are rounded to the precision of the
 * project file before they are stored, and values that have hardly moved are left as they were.
 */
#include "karvel/doc/KVLDoc.h"

#include "platform/gui/CView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every update it receives.
class RecordingView : public CView {
public:
    // All views write to one log, so it shows the order between views as well as what each
    // received. The log is held by reference and has to outlive them.
    RecordingView(int number, std::vector<std::pair<int, LPARAM>>& log) : m_number(number), m_log(log) {}
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { m_log.emplace_back(m_number, hint); }

private:
    int m_number;
    std::vector<std::pair<int, LPARAM>>& m_log;
};

TEST(KVLDoc, UpdatesReachEveryViewButTheSenderInViewOrder) {
    CKVLDoc doc;
    std::vector<std::pair<int, LPARAM>> log;
    RecordingView first(1, log), second(2, log), third(3, log);
    for (CView* view :
         {static_cast<CView*>(&first), static_cast<CView*>(&second), static_cast<CView*>(&third)})
        doc.AddView(view);

    // The sender, view 2, is left out of the first update. With a null sender in the second, all
    // three views are told.
    doc.UpdateAllViews(&second, 7737);
    doc.UpdateAllViews(nullptr, 101);
    const std::vector<std::pair<int, LPARAM>> expected{{1, 7737}, {3, 7737}, {1, 101}, {2, 101}, {3, 101}};
    EXPECT_EQ(log, expected);

    // The automatic setters tell no view.
    log.clear();
    // The views are still attached, so an update sent by either setter would appear in the log.
    doc.SetAutoGainParams(1.0, 2.0, 3.0);
    doc.SetAmpEqParams(1.0, 2.0, 3.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(doc.IsModified());
    // The document is on the stack and must not delete itself when its last view is removed. The
    // views are local too and have to be detached before they are destroyed.
    doc.m_bAutoDelete = FALSE;
    for (CView* view :
         {static_cast<CView*>(&first), static_cast<CView*>(&second), static_cast<CView*>(&third)})
        doc.RemoveView(view);
}

TEST(KVLDoc, SettingsAccessorsGiveTheDocumentsOwnRecord) {
    CKVLDoc doc;
    const CKVLDoc& constDoc = doc;
    EXPECT_EQ(doc.GetProcessParams(), constDoc.GetProcessParams());
    EXPECT_EQ(doc.GetProcessParams()->GPRVelocity.unit, KTQ::eUnitNone);
    EXPECT_EQ(doc.GetViewSettings()->Depth_Limit.unit, KTQ::eUnitNone);
    // Points at the gains inside the record, with the maximum gain at index 2. A value written
    // through it takes effect directly, without the rounding that SetAmpEqParams does.
    double* ampEq = doc.GetAmpEqParams();
    ampEq[2] = 9.0;
    EXPECT_EQ(doc.GetProcessParams()->AmpEqMaxGain, 9.0);
}

TEST(KVLDoc, LocalWorldSettingsAreHandedToTheGPSInformation) {
    CKVLDoc doc;
    ASSERT_NE(doc.m_pLocalWorldSettings, nullptr);
    // The GPS information keeps the address of this configuration and not a copy, so later changes
    // to the settings reach it. Being handed over also marks it as modified.
    EXPECT_EQ(doc.m_GPSInfo.GetConfiguration(), &doc.m_pLocalWorldSettings->Configuration);
    EXPECT_TRUE(doc.m_GPSInfo.IsModified());
}

TEST(KVLDoc, AutoGainStoresOnlyMovedValuesAndBecomesTheGainInUse) {
    CKVLDoc doc;
    SProcessParams& p = *doc.GetProcessParams();
    // The order is attenuation, start gain, maximum gain and validity. The active gain starts with
    // quite different numbers, so the checks can tell that it was replaced.
    p.AutoGain = {2.0, 1.0, 30.0, false};
    p.ActiveGain = {9.0, 9.0, 90.0, false};
    p.AutoGainDue = true;

    // Each value as the project file keeps it (four decimals), so that a reopened project uses
    // the same gains.
    doc.SetAutoGainParams(2.0000004, 1.23456789, 30.0);
    EXPECT_EQ(p.AutoGain.Media_Attenuation, 2.0); // inside the tolerance: kept
    EXPECT_EQ(p.AutoGain.Start_Gain, 1.2346);
    EXPECT_TRUE(p.AutoGain.Valid);
    // The active gain takes the stored values, not the arguments: 2.0 and not 2.0000004.
    EXPECT_EQ(p.ActiveGain.Media_Attenuation, 2.0);
    EXPECT_EQ(p.ActiveGain.Start_Gain, 1.2346);
    EXPECT_EQ(p.ActiveGain.Maximum_Gain, 30.0);
    EXPECT_TRUE(p.ActiveGain.Valid);
    EXPECT_FALSE(p.AutoGainDue);
}

TEST(KVLDoc, AmplitudeEqualisationStoresOnlyMovedValuesAsTheProjectFileKeepsThem) {
    CKVLDoc doc;
    SProcessParams& p = *doc.GetProcessParams();
    p.AmplitudeAttenuation = 1.0;
    p.AmpEqStartGain = 2.0;
    p.AmpEqMaxGain = 3.0;
    // A copy from before the call, to show that amplitude equalisation leaves the automatic gain's
    // validity alone.
    const SProcessParams before = p;

    // The first value moved by only 0.0000009, so 1.0 is kept. The others moved further and are
    // rounded to four decimals: 2.51237 becomes 2.5124 and 3.00017 becomes 3.0002.
    doc.SetAmpEqParams(1.0000009, 2.51237, 3.00017);
    EXPECT_EQ(p.AmplitudeAttenuation, 1.0);
    EXPECT_EQ(p.AmpEqStartGain, 2.5124);
    EXPECT_EQ(p.AmpEqMaxGain, 3.0002);
    EXPECT_FALSE(p.AutoGainDue);
    EXPECT_EQ(p.AutoGain.Valid, before.AutoGain.Valid);
}

TEST(LocalWorldSettings, DefaultsBeforeTheProjectIsRead) {
    SLocalWorldSettings s;
    EXPECT_TRUE(s.GPSConfiguration.empty());
    EXPECT_TRUE(s.GPSTemplate.empty());
    // Overwrites the model first, so the 23 checked at the end must have been set by SetDefaults.
    s.Configuration.model = 0;
    s.SetDefaults();

    EXPECT_EQ(s.GPSConfiguration, "1,1,2,5,1,23,1,1,2,\", \",\"Lat: \",\"Long: \",\"E: \",\"N: \",\"Z: \"");
    EXPECT_FALSE(s.GPSTemplate.empty());
    EXPECT_NE(s.GPSTemplate.find("Lat: "), std::string::npos);
    EXPECT_EQ(s.Cursor_Colour, RGB(255, 0, 0));
    EXPECT_TRUE(s.AutoImport);
    EXPECT_TRUE(s.FiducialsNotImported);
    EXPECT_FALSE(s.LineDisplay.Selected[SLineDisplaySettings::GPS_Trace]);

    const SGPSConfiguration& c = s.Configuration;
    EXPECT_EQ(c.mode, 2);
    EXPECT_FALSE(c.twoPointDefinition);
    EXPECT_EQ(c.lastView, -1);
    EXPECT_EQ(c.referenceKind, 0);
    EXPECT_EQ(c.zone[0], -1);
    EXPECT_EQ(c.zone[1], -1);
    EXPECT_EQ(c.zoneLetter[0], 'T');
    EXPECT_EQ(c.zoneLetter[1], 'T');
    EXPECT_TRUE(c.fitGrid);
    // Every reference point is reset, not just the first, so none is left with coordinates from an
    // earlier project.
    for (const SGPSReferencePoint& point : c.referencePoints) {
        EXPECT_EQ(point.localX, 0.0);
        EXPECT_EQ(point.world.northing, 0.0);
        EXPECT_EQ(point.world.zone, 17);
        EXPECT_EQ(point.world.letter, 'T');
    }
    EXPECT_TRUE(c.keepScale);
    EXPECT_EQ(c.unit, KTQ::eMeter);
    EXPECT_EQ(c.model, 23); // the sixth integer of the text
}

} // namespace
