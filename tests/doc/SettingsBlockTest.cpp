/*
 * Checks how settings records travel to and from the Karvel_Settings block of a project file. The
 * fixture writes a small project to a temporary folder and parses it into xml; a test then either
 * plants groups in the block and runs the reader, or fills records and runs the writer. Writers
 * work on the parsed file, so Save has to come before the checks that look at the disk, and Reload
 * before a reader can show what was really stored. FakeGridFacts plays the grid: it supplies
 * depth, bounds and line counts and takes note of what the reader asks or reports.
 */
#include "FakeGridFacts.h"
#include "XmlLint.h"

#include "common/TempFolder.h"
#include "karvel/doc/CollectionDate.h"
#include "karvel/doc/SettingsBlockReader.h"
#include "karvel/doc/SettingsBlockWriter.h"

#include "ktq_utils/CMeasure.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds no Karvel_Settings, so the first write to it has to create the block. The job date lies
// outside the block and is compared after a write to show that the rest of the project survives.
constexpr const char* kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<QsfProject version="1.10">
  <SiteDefinition name="Test site"><Job name="Car park" date="2024-05-17" /></SiteDefinition>
  <Data><CreatedBy name="survey-gen" date="2024-05-16T10:00:00" action="Survey Created" /></Data>
</QsfProject>
)";

// The identity the writer puts in its history records: name, version, softwareDIP and date, in
// that order. The action in the file comes from the writer method that ran, for example "Updated
// View Settings".
KTQ::SCreatedBy Program() {
    return KTQ::SCreatedBy{"Karvel", "1.2.3.4", "77", "2024-05-18T09:12:40", ""};
}

// Settings whose values mostly differ from one another, so that two keys swapped between writer
// and reader show up in the comparison. The units are mixed on purpose too: a measure that lost
// its own unit would come back as metres, feet or nanoseconds of the wrong kind.
SKVLSettings FilledSettings() {
    SKVLSettings s;
    // Fields not set below, such as Migration and Envelope, keep what Clear gives them; the block
    // shows both as N.
    s.Clear();
    s.BackgroundSubtraction = s.BackgroundSubtractionLocal = s.Gain = s.User_Gain = true;
    s.SliceProcessing = s.Dewow = s.SliceByTime = s.MaxSliceDepthUser = s.InterpolationLimitUser = true;
    s.AmplitudeEqualization = s.AmplitudeEqualizationUser = true;
    // The order is Media_Attenuation, Start_Gain, Maximum_Gain, Valid. The first three reach the
    // file with four decimals, and Valid is not stored.
    s.ActiveGain = {2.5, 1.25, 400.5, true};
    s.AutoGain = {3.5, 2.25, 300.75, true};
    s.SliceOverlap = 12.5;
    s.AmplitudeAttenuation = 1.5;
    s.AmpEqStartGain = 2.5;
    s.AmpEqMaxGain = 1500.25;
    s.XY_Slice = 1;
    s.DataLimitType = 3;
    s.BgrSubLocalValue = KTQ::SMeasure(1.5, KTQ::eMeter);
    s.GPRVelocity = KTQ::SMeasure(0.085, KTQ::eMeterPerNanosecond);
    s.SliceResolution = KTQ::SMeasure(5.0, KTQ::eCentimeter);
    s.SliceThickness = KTQ::SMeasure(4.0, KTQ::eNanosecond);
    s.MaxSliceDepth = KTQ::SMeasure(80.0, KTQ::eNanosecond);
    s.InterpolationLimit = KTQ::SMeasure(3.0, KTQ::eFoot);
    // The order is left, top, right, bottom, with top above bottom: the file gets DataLimitTop
    // 10.25 and DataLimitBottom -1.5.
    s.DataLimit = KTQ::SRectMeasure(0.5, 10.25, 20.75, -1.5, KTQ::eMeter);
    s.DisplayUnit = KTQ::eFoot;
    s.Cursor_Colour = RGB(10, 20, 30);
    s.Scale_Colour = RGB(40, 50, 60);
    s.Lines_Colour = RGB(70, 80, 90);
    s.Slice_Contrast = 15;
    s.Slice_Sensitivity = 85;
    s.CrossSection_Contrast = 25;
    s.CrossSection_Sensitivity = 75;
    s.Full_Depth = false;
    s.Depth_Limit = KTQ::SMeasure(2.5, KTQ::eMeter);
    SViewSettings::SetColourMapName(s.CrossSection_Colour_Map, "gray.cmp");
    // The space in the name checks that the text is stored and read back whole.
    SViewSettings::SetColourMapName(s.Slice_Colour_Map, "Jet Dark.cmp");
    return s;
}

// A grid placement that departs from the defaults, so that a key the reader missed would show as a
// default value. SetDefaults runs first because the line display styles and the GPS names are left
// as it sets them.
SLocalWorldSettings FilledLocalWorld() {
    SLocalWorldSettings w;
    w.SetDefaults();
    // AutoImport is true by default, so false after reading proves that the key was used.
    w.AutoImport = w.FiducialsNotImported = false;
    w.Cursor_Colour = RGB(1, 2, 3);
    SGPSConfiguration& c = w.Configuration;
    c.mode = 1;
    c.twoPointDefinition = true;
    c.referenceKind = 1;
    // Index 1 is the zone stored under the Zone key. Index 0 is left alone here; the reader sets
    // it to the same zone and letter.
    c.zone[1] = 32;
    c.zoneLetter[1] = 'U';
    c.fitGrid = c.keepScale = false;
    c.shiftX = 1.125;
    c.shiftY = -2.5;
    // Fifteen decimals, as many as the writer prints for this group, so the value reaches the file
    // without rounding.
    c.rotation = 0.123456789012345;
    // GPS_UTM takes the northing before the easting: 5100000.25 ends up in NORTHING_LONGITUDE_P1
    // and 500000.5 in EASTING_LATITUDE_P1. The two points have different zone letters, so a mix-up
    // between Zone1 and Zone2 is caught.
    c.referencePoints[0] = {1.5, 2.5, GPS_UTM{5100000.25, 500000.5, 32, 'T'}};
    c.referencePoints[1] = {101.5, 2.5, GPS_UTM{5100000.75, 500100.5, 32, 'U'}};
    c.unit = KTQ::eFoot;
    return w;
}

// Every field of the record as "name=value", so that a difference names its field.
std::vector<std::string> Describe(const SKVLSettings& s) {
    // A field added to the record needs a line here as well, otherwise the round trip passes
    // without comparing it.
    std::vector<std::string> out;
    // Flags come out as 0 or 1. Doubles get the stream's default of six significant digits, which
    // is enough for 1500.25 but hides finer differences.
    const auto add = [&](const char* name, const auto& value) {
        std::ostringstream text;
        text << name << '=' << value;
        out.push_back(text.str());
    };
    // Puts value and unit in one line, so 3 feet and 3 metres count as different. The value has
    // six decimals, the same precision the file keeps for measures.
    const auto measure = [&](const char* name, const KTQ::SMeasure& m) {
        add(name, std::to_string(m.value) + " " + KTQ::CMeasure::UnitToString(m.unit));
    };
    add("BackgroundSubtraction", s.BackgroundSubtraction);
    add("BackgroundSubtractionLocal", s.BackgroundSubtractionLocal);
    add("Gain", s.Gain);
    add("User_Gain", s.User_Gain);
    add("SliceProcessing", s.SliceProcessing);
    add("Migration", s.Migration);
    add("Dewow", s.Dewow);
    add("Envelope", s.Envelope);
    add("SliceByTime", s.SliceByTime);
    add("MaxSliceDepthUser", s.MaxSliceDepthUser);
    add("InterpolationLimitUser", s.InterpolationLimitUser);
    add("AmplitudeEqualization", s.AmplitudeEqualization);
    add("AmplitudeEqualizationUser", s.AmplitudeEqualizationUser);
    // Valid closes each gain's line. It takes part in the comparison, which is why the round-trip
    // test has to level it for the active gain first.
    for (const auto& [name, gain] :
         {std::pair{"ActiveGain", s.ActiveGain}, std::pair{"AutoGain", s.AutoGain}}) {
        add(name, std::to_string(gain.Media_Attenuation) + " " + std::to_string(gain.Start_Gain) + " " +
                      std::to_string(gain.Maximum_Gain) + " " + std::to_string(gain.Valid));
    }
    add("SliceOverlap", s.SliceOverlap);
    add("AmplitudeAttenuation", s.AmplitudeAttenuation);
    add("AmpEqStartGain", s.AmpEqStartGain);
    add("AmpEqMaxGain", s.AmpEqMaxGain);
    add("XY_Slice", s.XY_Slice);
    add("DataLimitType", s.DataLimitType);
    measure("BgrSubLocalValue", s.BgrSubLocalValue);
    measure("GPRVelocity", s.GPRVelocity);
    measure("SliceResolution", s.SliceResolution);
    measure("SliceThickness", s.SliceThickness);
    measure("MaxSliceDepth", s.MaxSliceDepth);
    measure("InterpolationLimit", s.InterpolationLimit);
    // One unit serves all four sides, so it is given once at the end.
    add("DataLimit", std::to_string(s.DataLimit.left) + " " + std::to_string(s.DataLimit.top) + " " +
                         std::to_string(s.DataLimit.right) + " " + std::to_string(s.DataLimit.bottom) + " " +
                         KTQ::CMeasure::UnitToString(s.DataLimit.unit));
    add("DisplayUnit", KTQ::CMeasure::UnitToString(s.DisplayUnit));
    add("Cursor_Colour", s.Cursor_Colour);
    add("Scale_Colour", s.Scale_Colour);
    add("Lines_Colour", s.Lines_Colour);
    add("Slice_Contrast", s.Slice_Contrast);
    add("Slice_Sensitivity", s.Slice_Sensitivity);
    add("CrossSection_Contrast", s.CrossSection_Contrast);
    add("CrossSection_Sensitivity", s.CrossSection_Sensitivity);
    add("Full_Depth", s.Full_Depth);
    measure("Depth_Limit", s.Depth_Limit);
    add("CrossSection_Colour_Map", s.CrossSection_Colour_Map);
    add("Slice_Colour_Map", s.Slice_Colour_Map);
    return out;
}

// The block as another reader sees it, node by node: history records with their attributes,
// groups as paths, keys with their text and any units attribute.
void DescribeNode(const pugi::xml_node& node, const std::string& prefix, std::vector<std::string>& out) {
    // Walks the children in file order and calls itself for groups, passing the path so far as
    // prefix. The order of out is therefore the order in the file, and a moved key is a difference
    // just like a changed one.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string name = prefix + child.name();
        // The prefix is part of the name, so this matches history records directly in the block
        // and not an element of the same name inside a group.
        if (name == "CreatedBy" || name == "ModifiedBy") {
            std::string record = name;
            for (const pugi::xml_attribute& a : child.attributes())
                record += std::string(" ") + a.name() + "=" + a.value();
            out.push_back(record);
        } else if (child.first_child().type() == pugi::node_element) {
            // An element counts as a group when its first child is an element. Pugixml drops text
            // made of white space by default, so indentation does not get in the way. A group
            // without children is listed as a key with no text.
            out.push_back(name + "/");
            DescribeNode(child, name + "/", out);
        } else {
            // A missing attribute is a null handle that tests false. With units the line reads
            // "Processing/GPRVelocity[m/ns]=0.085000", without them "Slice/Contrast=15".
            const pugi::xml_attribute units = child.attribute("units");
            out.push_back(name + (units ? std::string("[") + units.value() + "]" : "") + "=" +
                          child.text().get());
        }
    }
}

// Keeps one project file and its parsed form in step for a test. The file at path and the tree in
// xml agree after Load, Reload and Save; between a write and the next Save the tree is ahead.
class SettingsBlockTest : public ::testing::Test {
protected:
    void SetUp() override { Load(kProject); }

    // Replaces both the file and the parsed tree. Tests that loop over cases call it in each pass,
    // so that nothing written or added in one case reaches the next.
    void Load(const std::string& text) {
        path = folder.Write("project.qsf", text);
        Reload();
    }
    void Reload() {
        // The previous object is destroyed here along with changes that were not saved. Readers
        // and writers are bound to *xml, so make new ones after this call.
        xml = std::make_unique<KTQ::CQSFXmlFile>();
        // Initialize reports success with 1, Save with 0. A failed ASSERT leaves just this helper,
        // so a test that called it goes on; after a failure in SetUp gtest skips the test body.
        ASSERT_EQ(xml->Initialize(path.c_str()), 1);
    }
    // No path is given, and the tests then find the result at path: the file goes back to where it
    // was read from.
    void Save() { ASSERT_EQ(xml->Save(nullptr), 0); }
    std::string FileText() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Block() const {
        // Parsed afresh with pugixml instead of through xml, so a mistake shared by the project's
        // own reader and writer cannot hide. A project without the block gives an empty list,
        // since a null node has no children.
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(path.c_str()));
        std::vector<std::string> out;
        DescribeNode(document.child("QsfProject").child("Karvel_Settings"), "", out);
        return out;
    }
    // A project whose block holds these groups (XML text).
    void LoadBlock(const std::string& groups) {
        std::string text = kProject;
        // The block goes in as the last child of the project. The closing tag must stay in
        // kProject exactly as spelled here: if find failed, insert would throw std::out_of_range.
        text.insert(text.find("</QsfProject>"), "<Karvel_Settings>" + groups + "</Karvel_Settings>\n");
        Load(text);
    }

    // Declared first and so destroyed last, after the xml object that was opened on a file inside
    // it.
    TempFolder folder;
    std::string path;
    std::unique_ptr<KTQ::CQSFXmlFile> xml;
    // Made anew for each test, but shared by the cases a test loops over. Those that check what
    // the reader reported reset the field in question before each pass.
    FakeGridFacts grid;
};

// The full round trip: fill, write, save, parse again, read, compare. Differences that are
// expected by design are levelled in the expected record before the comparison, not left out of
// it.
TEST_F(SettingsBlockTest, WrittenSettingsReadBackIntoEveryField) {
    const SKVLSettings written = FilledSettings();
    SLocalWorldSettings world = FilledLocalWorld();
    {
        CSettingsBlockWriter writer(*xml, Program());
        // Goes before WriteView because both write General/Cursor_Colour: the view then replaces
        // 1,2,3 with 10,20,30, which is what both readers are expected to return.
        writer.WriteLocalWorld(world);
        writer.WriteProcessing(written);
        writer.WriteView(written);
    }
    Save();
    Reload();

    SKVLSettings read;
    read.Clear();
    // Differs from the written 3, so the user rectangle type has to come from the file.
    read.DataLimitType = 0;
    bool mustWrite = false;
    CSettingsBlockReader reader(*xml);
    SLocalWorldSettings readWorld;
    reader.ReadLocalWorld(readWorld);
    EXPECT_TRUE(reader.ReadView(read, grid, mustWrite));
    EXPECT_TRUE(reader.ReadProcessing(read, grid));
    // The stored automatic gain is complete, with a start gain of 2.25, so there is nothing to
    // calculate and write back.
    EXPECT_FALSE(mustWrite);
    SKVLSettings expected = written;
    expected.AutoProcessingDlgOpen = read.AutoProcessingDlgOpen; // kept in the INI file only
    expected.ActiveGain.Valid = read.ActiveGain.Valid;           // never stored
    EXPECT_EQ(Describe(read), Describe(expected));
    EXPECT_FALSE(grid.ampEqAutoDone); // the user's values

    // The view named, as it was never written; the conversion zone follows the zone.
    world.Configuration.zone[0] = 32;
    world.Configuration.zoneLetter[0] = 'U';
    world.Configuration.lastView = -1;
    EXPECT_TRUE(readWorld.Configuration == world.Configuration);
    EXPECT_EQ(readWorld.GPSConfiguration, world.GPSConfiguration);
    EXPECT_EQ(readWorld.GPSTemplate, world.GPSTemplate);
    EXPECT_EQ(readWorld.Cursor_Colour, written.Cursor_Colour); // one key, the view wrote it last
    EXPECT_EQ(readWorld.AutoImport, false);
    EXPECT_EQ(readWorld.FiducialsNotImported, false);
}

// Changes three kinds of style and checks which changes survive the file. Raw_GPS comes back
// whole, GPS_Trace keeps its colours and marker size but not its styles and weight, and the active
// LocalXY lines return to weight 2. The check covers writer and reader together and does not tell
// which of them restores the fixed values.
TEST_F(SettingsBlockTest, LineStylesReadBackButTheSurveyLinesAndGPSTracesKeepTheirFixedStyles) {
    SLocalWorldSettings world = FilledLocalWorld();
    SLineDisplaySettings& d = world.LineDisplay;
    // Both flags are the reverse of the defaults, under which the GPS trace is not selected and
    // the whiskers are.
    d.Selected[SLineDisplaySettings::GPS_Trace] = true;
    d.Selected[SLineDisplaySettings::Whiskers] = false;
    // The order is line style, colour and weight, then marker style, colour and size. The six
    // values differ, so a swapped pair is noticed.
    d.Style(SLineDisplaySettings::Raw_GPS, SLineDisplaySettings::InActive) = {1, RGB(9, 8, 7), 3,
                                                                              4, RGB(6, 5, 4), 11};
    // Line style 1, weight 4 and marker style 1 should come back as 5, 0 and 3.
    d.Style(SLineDisplaySettings::GPS_Trace, SLineDisplaySettings::Active) = {1, RGB(1, 1, 1), 4,
                                                                              1, RGB(2, 2, 2), 9};
    d.Style(SLineDisplaySettings::LocalXY, SLineDisplaySettings::Active).Line_Weight = 7;
    CSettingsBlockWriter(*xml, Program()).WriteLocalWorld(world);
    Save();
    Reload();

    SLocalWorldSettings read;
    CSettingsBlockReader(*xml).ReadLocalWorld(read);
    const SLineDisplaySettings& r = read.LineDisplay;
    EXPECT_TRUE(r.Selected[SLineDisplaySettings::GPS_Trace]);
    EXPECT_FALSE(r.Selected[SLineDisplaySettings::Whiskers]);
    const SLineStyle& raw = r.Style(SLineDisplaySettings::Raw_GPS, SLineDisplaySettings::InActive);
    EXPECT_EQ(raw.Line_Style, 1);
    EXPECT_EQ(raw.Line_Color, RGB(9, 8, 7));
    EXPECT_EQ(raw.Line_Weight, 3);
    EXPECT_EQ(raw.MarkerStyle, 4);
    EXPECT_EQ(raw.MarkerColor, RGB(6, 5, 4));
    EXPECT_EQ(raw.MarkerSize, 11);
    const SLineStyle& trace = r.Style(SLineDisplaySettings::GPS_Trace, SLineDisplaySettings::Active);
    EXPECT_EQ(trace.Line_Style, 5);
    EXPECT_EQ(trace.Line_Weight, 0);
    EXPECT_EQ(trace.MarkerStyle, 3);
    EXPECT_EQ(trace.Line_Color, RGB(1, 1, 1)); // colours and size are the user's
    EXPECT_EQ(trace.MarkerSize, 9);
    EXPECT_EQ(r.Style(SLineDisplaySettings::LocalXY, SLineDisplaySettings::Active).Line_Weight, 2);
}

// Pins down the stored form: key names, order, units and number of decimals. The round-trip test
// cannot do this, because writer and reader could change together and still agree while older
// project files became unreadable.
TEST_F(SettingsBlockTest, BlockIsWrittenNodeByNodeAsTheFileFormatFixesIt) {
    const SKVLSettings s = FilledSettings();
    {
        CSettingsBlockWriter writer(*xml, Program());
        writer.WriteLocalWorld(FilledLocalWorld());
        writer.WriteProcessing(s);
        writer.WriteView(s);
    }
    Save();
    // The attributes shared by the three records, in the order they appear in the file; each
    // expected line below adds its own action.
    const std::string history =
        " name=Karvel version=1.2.3.4 softwareDIP=77 date=2024-05-18T09:12:40 action=";
    // Three writes leave one CreatedBy and two ModifiedBy records, ahead of the groups. Local
    // world numbers have fifteen decimals, measures six and plain processing and gain numbers
    // four. Selected is stored with the Active style alone, since it belongs to the kind of line
    // and not to the style. The Slice_Sensitivity and Contrast keys occur in two groups: 85 and 15
    // under Slice are the slice values, 75 and 25 under Cross-Section those of the cross-section.
    // The local world unit is written "f", while DisplayUnit and units attributes use "ft".
    const std::vector<std::string> expected{
        "CreatedBy" + history + "Section Created",
        "ModifiedBy" + history + "Updated Processing Parameters",
        "ModifiedBy" + history + "Updated View Settings",
        "LocalWorld_Settings/",
        "LocalWorld_Settings/AutoImport=N",
        "LocalWorld_Settings/FiducialsNotImported=N",
        std::string("LocalWorld_Settings/GPSConfiguration=") + SLocalWorldSettings::kDefaultGPSConfiguration,
        "LocalWorld_Settings/LocalWorld_Settings=1",
        "LocalWorld_Settings/EnableGPS=1",
        "LocalWorld_Settings/TwoPointDefinition=Y",
        "LocalWorld_Settings/Ratio_CHeckBox=N",
        "LocalWorld_Settings/Fit_Grid=N",
        "LocalWorld_Settings/Zone=32U",
        "LocalWorld_Settings/Shift_X=1.125000000000000",
        "LocalWorld_Settings/Shift_Y=-2.500000000000000",
        "LocalWorld_Settings/Rotation=0.123456789012345",
        "LocalWorld_Settings/Local_X_P1=1.500000000000000",
        "LocalWorld_Settings/Local_Y_P1=2.500000000000000",
        "LocalWorld_Settings/EASTING_LATITUDE_P1=500000.500000000000000",
        "LocalWorld_Settings/NORTHING_LONGITUDE_P1=5100000.250000000000000",
        "LocalWorld_Settings/Zone1=32T",
        "LocalWorld_Settings/Local_X_P2=101.500000000000000",
        "LocalWorld_Settings/Local_Y_P2=2.500000000000000",
        "LocalWorld_Settings/EASTING_LATITUDE_P2=500100.500000000000000",
        "LocalWorld_Settings/NORTHING_LONGITUDE_P2=5100000.750000000000000",
        "LocalWorld_Settings/Zone2=32U",
        "LocalWorld_Settings/Unit=f",
        "LineDisplay_Settings/",
        "LineDisplay_Settings/LocalXYActive/",
        "LineDisplay_Settings/LocalXYActive/Selected=Y",
        "LineDisplay_Settings/LocalXYActive/Line_Style=0",
        "LineDisplay_Settings/LocalXYActive/Line_Weight=2",
        "LineDisplay_Settings/LocalXYActive/Line_Color=255,0,0",
        "LineDisplay_Settings/LocalXYActive/MarkerStyle=3",
        "LineDisplay_Settings/LocalXYActive/MarkerSize=5",
        "LineDisplay_Settings/LocalXYActive/MarkerColor=255,0,0",
        "LineDisplay_Settings/LocalXYInActive/",
        "LineDisplay_Settings/LocalXYInActive/Line_Style=0",
        "LineDisplay_Settings/LocalXYInActive/Line_Weight=0",
        "LineDisplay_Settings/LocalXYInActive/Line_Color=0,0,0",
        "LineDisplay_Settings/LocalXYInActive/MarkerStyle=3",
        "LineDisplay_Settings/LocalXYInActive/MarkerSize=5",
        "LineDisplay_Settings/LocalXYInActive/MarkerColor=0,0,0",
        "LineDisplay_Settings/GPS_TraceActive/",
        "LineDisplay_Settings/GPS_TraceActive/Selected=N",
        "LineDisplay_Settings/GPS_TraceActive/Line_Style=5",
        "LineDisplay_Settings/GPS_TraceActive/Line_Weight=0",
        "LineDisplay_Settings/GPS_TraceActive/Line_Color=64,0,128",
        "LineDisplay_Settings/GPS_TraceActive/MarkerStyle=3",
        "LineDisplay_Settings/GPS_TraceActive/MarkerSize=7",
        "LineDisplay_Settings/GPS_TraceActive/MarkerColor=64,0,128",
        "LineDisplay_Settings/GPS_TraceInActive/",
        "LineDisplay_Settings/GPS_TraceInActive/Line_Style=5",
        "LineDisplay_Settings/GPS_TraceInActive/Line_Weight=0",
        "LineDisplay_Settings/GPS_TraceInActive/Line_Color=64,0,128",
        "LineDisplay_Settings/GPS_TraceInActive/MarkerStyle=3",
        "LineDisplay_Settings/GPS_TraceInActive/MarkerSize=7",
        "LineDisplay_Settings/GPS_TraceInActive/MarkerColor=64,0,128",
        "LineDisplay_Settings/Raw_GPSActive/",
        "LineDisplay_Settings/Raw_GPSActive/Selected=Y",
        "LineDisplay_Settings/Raw_GPSActive/Line_Style=0",
        "LineDisplay_Settings/Raw_GPSActive/Line_Weight=2",
        "LineDisplay_Settings/Raw_GPSActive/Line_Color=0,128,128",
        "LineDisplay_Settings/Raw_GPSActive/MarkerStyle=1",
        "LineDisplay_Settings/Raw_GPSActive/MarkerSize=6",
        "LineDisplay_Settings/Raw_GPSActive/MarkerColor=0,128,128",
        "LineDisplay_Settings/Raw_GPSInActive/",
        "LineDisplay_Settings/Raw_GPSInActive/Line_Style=0",
        "LineDisplay_Settings/Raw_GPSInActive/Line_Weight=0",
        "LineDisplay_Settings/Raw_GPSInActive/Line_Color=0,128,128",
        "LineDisplay_Settings/Raw_GPSInActive/MarkerStyle=3",
        "LineDisplay_Settings/Raw_GPSInActive/MarkerSize=7",
        "LineDisplay_Settings/Raw_GPSInActive/MarkerColor=0,128,128",
        "LineDisplay_Settings/WhiskersActive/",
        "LineDisplay_Settings/WhiskersActive/Selected=Y",
        "LineDisplay_Settings/WhiskersActive/Line_Style=2",
        "LineDisplay_Settings/WhiskersActive/Line_Weight=0",
        "LineDisplay_Settings/WhiskersActive/Line_Color=0,128,128",
        "LineDisplay_Settings/WhiskersActive/MarkerStyle=3",
        "LineDisplay_Settings/WhiskersActive/MarkerSize=7",
        "LineDisplay_Settings/WhiskersActive/MarkerColor=0,128,128",
        "LineDisplay_Settings/WhiskersInActive/",
        "LineDisplay_Settings/WhiskersInActive/Line_Style=5",
        "LineDisplay_Settings/WhiskersInActive/Line_Weight=0",
        "LineDisplay_Settings/WhiskersInActive/Line_Color=0,128,128",
        "LineDisplay_Settings/WhiskersInActive/MarkerStyle=3",
        "LineDisplay_Settings/WhiskersInActive/MarkerSize=7",
        "LineDisplay_Settings/WhiskersInActive/MarkerColor=0,128,128",
        "Processing/",
        "Processing/DataLimitType=User",
        "Processing/DataLimitBottom[m]=-1.500000",
        "Processing/DataLimitTop[m]=10.250000",
        "Processing/DataLimitLeft[m]=0.500000",
        "Processing/DataLimitRight[m]=20.750000",
        "Processing/GPRVelocity[m/ns]=0.085000",
        "Processing/SliceThickness[ns]=4.000000",
        "Processing/SliceOverlap=12.5000",
        "Processing/AmpEqStartGain=2.5000",
        "Processing/AmpEqMaxGain=1500.2500",
        "Processing/AmplitudeAttenuation=1.5000",
        "Processing/BackgroundSubtraction=Y",
        "Processing/BackgroundSubtractionLocal=Y",
        "Processing/BgrSubLocalValue[m]=1.500000",
        "Processing/AmplitudeEqualization=Y",
        "Processing/AmplitudeEqualizationUser=Y",
        "Processing/Migration=N",
        "Processing/Dewow=Y",
        "Processing/Envelope=N",
        "Processing/SliceByTime=Y",
        "Processing/SliceProcessing=Y",
        "Processing/InterpolationLimitUser=Y",
        "Processing/InterpolationLimit[ft]=3.000000",
        "Processing/MaxSliceDepthUser=Y",
        "Processing/MaxSliceDepth[ns]=80.000000",
        "Processing/SliceResolution[cm]=5.000000",
        "Processing/DisplayUnit=ft",
        "General/",
        "General/Cursor_Colour=10,20,30",
        "General/Lines_Colour=70,80,90",
        "General/Scale_Colour=40,50,60",
        "Slice/",
        "Slice/Slice_Sensitivity=85",
        "Slice/Contrast=15",
        "Slice/Colour_Map=Jet Dark.cmp",
        "Slice/XY_Slice=Y",
        "Cross-Section/",
        "Cross-Section/Full_Depth=N",
        "Cross-Section/Depth_Limit[m]=2.500000",
        "Cross-Section/Slice_Sensitivity=75",
        "Cross-Section/Contrast=25",
        "Cross-Section/Colour_Map=gray.cmp",
        "Cross-Section/Gain=Y",
        "Cross-Section/User_Gain=Y",
        "Cross-Section/Media_Attenuation=2.5000",
        "Cross-Section/Start_Gain=1.2500",
        "Cross-Section/Maximum_Gain=400.5000",
        "Cross-Section/Media_Attenuation_Auto=3.5000",
        "Cross-Section/Start_Gain_Auto=2.2500",
        "Cross-Section/Maximum_Gain_Auto=300.7500",
    };
    // Compares the whole list at once, so a missing, extra or misplaced node fails as well as a
    // wrong value.
    EXPECT_EQ(Block(), expected);

    EXPECT_TRUE(XmlWellFormed(path));
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/Processing/GPRVelocity/@units)"), "m/ns");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/Cross-Section/Start_Gain)"), "1.2500");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/LocalWorld_Settings/Zone2)"), "32U");
    // Nine children: three history records and the groups LocalWorld_Settings,
    // LineDisplay_Settings, Processing, General, Slice and Cross-Section.
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/*)"), "9");
    // The survey outside the block is untouched.
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/SiteDefinition/Job/@date)"), "2024-05-17");
}

// Writes the view twice through two writers and saves once, so the second writer has to find the
// first one's groups in the parsed file.
TEST_F(SettingsBlockTest, ARewriteReplacesItsGroupsAndAddsOneHistoryRecord) {
    SKVLSettings s = FilledSettings();
    CSettingsBlockWriter(*xml, Program()).WriteView(s);
    // The first write stored a limit of 2.5 m. Its absence afterwards shows that the old group was
    // removed and not merely updated key by key.
    s.Full_Depth = true;
    s.Slice_Contrast = 40;
    CSettingsBlockWriter(*xml, Program()).WriteView(s);
    Save();
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/Slice)"), "1");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/Slice/Contrast)"), "40");
    // A full-depth cross-section stores no limit.
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/Cross-Section/Depth_Limit)"), "0");
    // XPath counts from 1. The history stays at the top of the block in the order of the writes,
    // even though groups already stood there when the second record was added.
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/*[1]/@action)"), "Settings Created");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/*[2]/@action)"), "Updated View Settings");
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/ModifiedBy)"), "1");
}

// Whichever of the three writers comes first creates the block, and its CreatedBy text differs
// from the "Updated" text the processing and view writers use later.
TEST_F(SettingsBlockTest, HistoryOfAFirstWriteIsACreatedRecordOfThatWriter) {
    struct Case {
        const char* writer;
        const char* created;
    };
    for (const Case& c : {Case{"processing", "Processing Parameters Created"},
                          Case{"view", "Settings Created"}, Case{"local-world", "Section Created"}}) {
        SCOPED_TRACE(c.writer);
        // Back to a project without a block; otherwise the second and third writer would find one
        // and add a ModifiedBy record instead.
        Load(kProject);
        CSettingsBlockWriter writer(*xml, Program());
        const std::string name = c.writer;
        if (name == "processing")
            writer.WriteProcessing(FilledSettings());
        else if (name == "view")
            writer.WriteView(FilledSettings());
        else
            writer.WriteLocalWorld(FilledLocalWorld());
        Save();
        // The record has to come before the groups, not just be present.
        EXPECT_EQ(XmlXPath(path, "name(/QsfProject/Karvel_Settings/*[1])"), "CreatedBy");
        EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/CreatedBy/@action)"), c.created);
    }
}

// A Parameters element beside the block is removed by the local world writer, and General is
// rebuilt by it instead of being merged.
TEST_F(SettingsBlockTest, LocalWorldWriterDropsTheOldBlockAndWritesTheCursorColourOnly) {
    std::string text = kProject;
    text.insert(text.find("</QsfProject>"), "<Parameters><Old>1</Old></Parameters>\n");
    Load(text);
    SKVLSettings s = FilledSettings();
    // Leaves three colours in General. WriteLocalWorld then cuts them down to its own cursor
    // colour, so code that needs the lines and scale colours as well must write the view after the
    // local world, as the round-trip test does.
    CSettingsBlockWriter(*xml, Program()).WriteView(s);
    CSettingsBlockWriter(*xml, Program()).WriteLocalWorld(FilledLocalWorld());
    Save();
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Parameters)"), "0");
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/General/*)"), "1");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/General/Cursor_Colour)"), "1,2,3");
}

// Zone -1 means that no zone is set. The grid's own zone is then left out of the file, while a
// reference point still gets its number, without a letter.
TEST_F(SettingsBlockTest, ZonesAreWrittenWithALetterOnlyWhenThereIsOne) {
    SLocalWorldSettings world = FilledLocalWorld();
    world.Configuration.zone[1] = -1; // a reset configuration: no zone written
    world.Configuration.referencePoints[0].world = GPS_UTM{0.0, 0.0, -1, '\0'};
    // A lower-case letter does not count as a zone letter, so 7 with 'u' is stored as "7".
    world.Configuration.referencePoints[1].world = GPS_UTM{0.0, 0.0, 7, 'u'};
    CSettingsBlockWriter(*xml, Program()).WriteLocalWorld(world);
    Save();
    EXPECT_TRUE(XmlWellFormed(path));
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/LocalWorld_Settings/Zone)"), "0");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/LocalWorld_Settings/Zone1)"), "-1");
    EXPECT_EQ(XmlXPath(path, "string(/QsfProject/Karvel_Settings/LocalWorld_Settings/Zone2)"), "7");
    // The first point's letter is the character zero. Written as it stands it would put a null
    // byte into the XML, which the format does not allow.
    EXPECT_EQ(FileText().find('\0'), std::string::npos);
}

// A text without a letter gets 'T': "17" gives zone 17 and 'T', and "-1" keeps its sign and gives
// -1 and 'T'. With a letter, "5T" splits into 5 and 'T'.
TEST_F(SettingsBlockTest, ZoneTextsGiveZoneAndLetter) {
    struct Case {
        const char* text;
        int zone;
        char letter;
    };
    for (const Case& c : {Case{"5T", 5, 'T'}, Case{"17S", 17, 'S'}, Case{"17", 17, 'T'}, Case{"-1", -1, 'T'},
                          Case{"60X", 60, 'X'}}) {
        SCOPED_TRACE(c.text);
        // The same text goes into Zone and Zone2, so the grid's zone and a reference point's are
        // held to the same rules. Zone1 is left out to see its default survive.
        LoadBlock(std::string("<LocalWorld_Settings><Zone>") + c.text + "</Zone><Zone2>" + c.text +
                  "</Zone2></LocalWorld_Settings>");
        SLocalWorldSettings world;
        CSettingsBlockReader(*xml).ReadLocalWorld(world);
        EXPECT_EQ(world.Configuration.zone[1], c.zone);
        EXPECT_EQ(world.Configuration.zoneLetter[1], c.letter);
        EXPECT_EQ(world.Configuration.referencePoints[1].world.zone, c.zone);
        EXPECT_EQ(world.Configuration.referencePoints[1].world.letter, c.letter);
        EXPECT_EQ(world.Configuration.referencePoints[0].world.zone, 17); // default kept
    }
}

// Type 3 is the user's rectangle and is the one type that reads the stored sides. For 0, 1 and 2
// the reader asks the grid for the bounds of that type, even though the file holds a rectangle.
// Case does not matter in the texts: "outer" and "INNER" are understood.
TEST_F(SettingsBlockTest, DataLimitTypeTextsAndTheRectangleThatFollows) {
    struct Case {
        const char* text;
        int type;
        bool rectangleRead;
    };
    // Four different numbers in feet, so that swapped sides or a lost unit would show.
    const std::string rectangle =
        "<DataLimitBottom units=\"ft\">1</DataLimitBottom><DataLimitTop units=\"ft\">4"
        "</DataLimitTop><DataLimitLeft units=\"ft\">2</DataLimitLeft>"
        "<DataLimitRight units=\"ft\">8</DataLimitRight>";
    for (const Case& c : {Case{"Na", 3, true}, Case{"User", 3, true}, Case{"outer", 0, false},
                          Case{"Clipped", 1, false}, Case{"INNER", 2, false}}) {
        SCOPED_TRACE(c.text);
        // The velocity is there because ReadProcessing returns false without a usable one.
        LoadBlock(std::string("<Processing><DataLimitType>") + c.text + "</DataLimitType>" + rectangle +
                  "<GPRVelocity units=\"m/ns\">0.1</GPRVelocity></Processing>");
        SKVLSettings s;
        s.Clear();
        // The value -1 stands for "not asked". It is reset in each pass because the grid object
        // remembers the type asked for in the case before.
        grid.boundsAsked = -1;
        EXPECT_TRUE(CSettingsBlockReader(*xml).ReadProcessing(s, grid));
        EXPECT_EQ(s.DataLimitType, c.type);
        if (c.rectangleRead) {
            EXPECT_EQ(grid.boundsAsked, -1);
            EXPECT_EQ(s.DataLimit.unit, KTQ::eFoot);
            EXPECT_EQ(s.DataLimit.left, 2.0);
            EXPECT_EQ(s.DataLimit.top, 4.0);
            EXPECT_EQ(s.DataLimit.right, 8.0);
            EXPECT_EQ(s.DataLimit.bottom, 1.0);
        } else {
            EXPECT_EQ(grid.boundsAsked, c.type);
            EXPECT_EQ(s.DataLimit.right, grid.bounds.right);
        }
    }
}

// The sides are read in the order bottom, top, left, right, and reading ends at the first one that
// is absent. Here bottom becomes 1, top is missing, and the stored left of 2 is passed over.
TEST_F(SettingsBlockTest, ARectangleStopsAtItsFirstMissingSide) {
    LoadBlock(
        "<Processing><DataLimitType>User</DataLimitType><DataLimitBottom units=\"m\">1</DataLimitBottom>"
        "<DataLimitLeft units=\"m\">2</DataLimitLeft></Processing>");
    SKVLSettings s;
    s.Clear();
    // The sevens mark sides that were not touched. The result is thus a mixture of new and old
    // sides, so the caller's earlier rectangle still matters.
    s.DataLimit = KTQ::SRectMeasure(7, 7, 7, 7, KTQ::eMeter);
    CSettingsBlockReader(*xml).ReadProcessing(s, grid);
    EXPECT_EQ(s.DataLimit.bottom, 1.0);
    EXPECT_EQ(s.DataLimit.top, 7.0);
    EXPECT_EQ(s.DataLimit.left, 7.0); // after the missing top: not read
}

TEST_F(SettingsBlockTest, ProcessingWithoutAUsableVelocityIsNotUsable) {
    struct Case {
        const char* name;
        const char* velocity;
        bool usable;
    };
    for (const Case& c :
         {Case{"missing", "", false}, Case{"zero", "<GPRVelocity units=\"m/ns\">0</GPRVelocity>", false},
          Case{"tiny", "<GPRVelocity units=\"m/ns\">0.0000001</GPRVelocity>", false},
          Case{"without units", "<GPRVelocity>0.12</GPRVelocity>", false},
          Case{"given", "<GPRVelocity units=\"ft/ns\">0.3</GPRVelocity>", true}}) {
        SCOPED_TRACE(c.name);
        LoadBlock(std::string("<Processing><DataLimitType>Outer</DataLimitType>") + c.velocity +
                  "</Processing>");
        SKVLSettings s;
        s.Clear();
        // A good velocity is already in the record, so returning false for the missing key shows
        // that a leftover value is not taken for one from the file.
        s.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
        // The 9 marks an untouched limit; the fake grid supplies 3.
        s.InterpolationLimit = KTQ::SMeasure(9.0, KTQ::eMeter);
        EXPECT_EQ(CSettingsBlockReader(*xml).ReadProcessing(s, grid), c.usable);
        // Only usable parameters get the interpolation limit from the grid.
        EXPECT_EQ(s.InterpolationLimit.value, c.usable ? 3.0 : 9.0);
        // Unlike the interpolation limit, the slice depth is taken from the grid whether or not
        // the velocity is usable.
        EXPECT_EQ(s.MaxSliceDepth.value, grid.maxDepth.value);
    }
}

// Other measures are treated more leniently than the velocity, which is refused without units.
TEST_F(SettingsBlockTest, AMeasureWithoutUnitsKeepsItsUnitButTakesItsValue) {
    LoadBlock("<Processing><GPRVelocity units=\"m/ns\">0.1</GPRVelocity><SliceThickness>0.05</SliceThickness>"
              "</Processing>");
    SKVLSettings s;
    s.Clear();
    // The text 0.05 replaces the 25 and nothing is converted, so the result is 0.05 mm. What the
    // caller puts in the unit beforehand therefore decides what a bare number means.
    s.SliceThickness = KTQ::SMeasure(25.0, KTQ::eMillimeter);
    EXPECT_TRUE(CSettingsBlockReader(*xml).ReadProcessing(s, grid));
    EXPECT_EQ(s.SliceThickness.value, 0.05);
    EXPECT_EQ(s.SliceThickness.unit, KTQ::eMillimeter);
}

// Two separate conditions, each tried with the other one met or out of the way: the grid must say
// that the project has settings, and the file must contain the Processing group.
TEST_F(SettingsBlockTest, ProcessingNeedsTheProjectsSettingsAndItsGroup) {
    grid.hasBlock = false;
    LoadBlock("<Processing><GPRVelocity units=\"m/ns\">0.1</GPRVelocity></Processing>");
    SKVLSettings s;
    s.Clear();
    EXPECT_FALSE(CSettingsBlockReader(*xml).ReadProcessing(s, grid));
    // Still zero after Clear: the reader gave up before taking values from the group, although the
    // file has a good velocity.
    EXPECT_EQ(s.GPRVelocity.value, 0.0);
    grid.hasBlock = true;
    // Now the grid says yes, but the project on disk has no block.
    Load(kProject);
    EXPECT_FALSE(CSettingsBlockReader(*xml).ReadProcessing(s, grid));
}

// Stored equalisation values count as a finished automatic result when attenuation, maximum gain
// and start gain are all present and the user did not set them. The reader reports that to the
// grid through ampEqAutoDone.
TEST_F(SettingsBlockTest, AmplitudeEqualisationFromTheFileIsCurrentOnlyWhenAllThreeValuesAreThere) {
    struct Case {
        const char* values;
        bool user;
        bool done;
    };
    // Has to outlive the loop, because the cases hold pointers into it.
    const std::string all = "<AmplitudeAttenuation>1</AmplitudeAttenuation><AmpEqMaxGain>2</AmpEqMaxGain>"
                            "<AmpEqStartGain>3</AmpEqStartGain>";
    // All three values with the user flag off count as done. The same values with the flag on do
    // not, as they are the user's, and neither do two values without the attenuation.
    for (const Case& c :
         {Case{all.c_str(), false, true}, Case{all.c_str(), true, false},
          Case{"<AmpEqMaxGain>2</AmpEqMaxGain><AmpEqStartGain>3</AmpEqStartGain>", false, false}}) {
        SCOPED_TRACE(c.values);
        LoadBlock(
            std::string(
                "<Processing><GPRVelocity units=\"m/ns\">0.1</GPRVelocity><AmplitudeEqualizationUser>") +
            (c.user ? "Y" : "N") + "</AmplitudeEqualizationUser>" + c.values + "</Processing>");
        SKVLSettings s;
        s.Clear();
        // Cleared in each pass; the first case leaves it true, which would spoil the two that
        // expect false.
        grid.ampEqAutoDone = false;
        CSettingsBlockReader(*xml).ReadProcessing(s, grid);
        EXPECT_EQ(grid.ampEqAutoDone, c.done);
    }
}

// Three kinds of text: "cm" is a length and is taken, "furlong" is unknown, and "ns" is a known
// unit but measures time. The last two give way to the project's position unit.
TEST_F(SettingsBlockTest, DisplayUnitThatNamesNoLengthFallsBackToTheProjects) {
    // Feet, so that the fallback can be told from the centimetres in the file.
    grid.block.positionUnit = KTQ::eFoot;
    for (const auto& [text, unit] :
         {std::pair{"cm", KTQ::eCentimeter}, std::pair{"furlong", KTQ::eFoot}, std::pair{"ns", KTQ::eFoot}}) {
        SCOPED_TRACE(text);
        LoadBlock(std::string("<Processing><DisplayUnit>") + text + "</DisplayUnit></Processing>");
        SKVLSettings s;
        s.Clear();
        CSettingsBlockReader(*xml).ReadProcessing(s, grid);
        EXPECT_EQ(s.DisplayUnit, unit);
    }
}

// XY_Slice is 0 for X lines, 1 for Y lines and 2 for both. The stored choice gives way to the
// lines that exist: "X&Y" with 3 X lines and no Y lines becomes 0, and with 2 Y lines alone it
// becomes 1.
TEST_F(SettingsBlockTest, AGridOfOneDirectionSlicesItsOwnLinesAndStillReadsTheCrossSection) {
    struct Case {
        int xLines, yLines;
        const char* text;
        int expected;
    };
    // With both directions present the text decides, in either case of letter, and "both" gives 2
    // although the writer's form would be a different word.
    for (const Case& c : {Case{3, 0, "X&Y", 0}, Case{0, 2, "X&Y", 1}, Case{3, 2, "y", 1}, Case{3, 2, "x", 0},
                          Case{3, 2, "both", 2}}) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.xLines) + "/" + std::to_string(c.yLines));
        LoadBlock(std::string("<Slice><XY_Slice>") + c.text +
                  "</XY_Slice></Slice><Cross-Section><Contrast>33</Contrast></Cross-Section>");
        grid.xLines = c.xLines;
        grid.yLines = c.yLines;
        SKVLSettings s;
        s.Clear();
        s.User_Gain = true;
        bool mustWrite = false;
        EXPECT_TRUE(CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite));
        EXPECT_EQ(s.XY_Slice, c.expected);
        // The cross-section comes after the slice group, so 33 shows that reading went on after
        // the choice was overruled.
        EXPECT_EQ(s.CrossSection_Contrast, 33);
    }
}

// With the user's gain off, a stored start gain of 0 means that the automatic gain has yet to be
// worked out: the reader sets AutoGainDue and tells the caller to write the settings back. A
// stored estimate of 1.5 is used as it is.
TEST_F(SettingsBlockTest, AutomaticGainWithoutAStartGainMustBeWrittenBack) {
    struct Case {
        const char* name;
        const char* keys;
        bool mustWrite;
        bool valid;
    };
    // In the third case attenuation and maximum are missing. The gain is then marked invalid, but
    // no write is asked for, because the start gain itself is not zero.
    for (const Case& c :
         {Case{"no start gain",
               "<Media_Attenuation_Auto>2</Media_Attenuation_Auto><Start_Gain_Auto>0</Start_Gain_Auto>"
               "<Maximum_Gain_Auto>90</Maximum_Gain_Auto>",
               true, true},
          Case{"estimate stored",
               "<Media_Attenuation_Auto>2</Media_Attenuation_Auto><Start_Gain_Auto>1.5"
               "</Start_Gain_Auto><Maximum_Gain_Auto>90</Maximum_Gain_Auto>",
               false, true},
          Case{"estimate incomplete", "<Start_Gain_Auto>1.5</Start_Gain_Auto>", false, false}}) {
        SCOPED_TRACE(c.name);
        // The 7 is the user's start gain. It is there to be ignored, since User_Gain is N.
        LoadBlock(std::string("<Cross-Section><User_Gain>N</User_Gain><Start_Gain>7</Start_Gain>") + c.keys +
                  "</Cross-Section>");
        SKVLSettings s;
        s.Clear();
        bool mustWrite = false;
        EXPECT_TRUE(CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite));
        EXPECT_EQ(mustWrite, c.mustWrite);
        EXPECT_EQ(s.AutoGainDue, c.mustWrite);
        EXPECT_EQ(s.AutoGain.Valid, c.valid);
        // The automatic gain is the gain in use, whatever the file held for the user's.
        EXPECT_EQ(s.ActiveGain.Start_Gain, s.AutoGain.Start_Gain);
        EXPECT_EQ(s.ActiveGain.Valid, c.valid);
    }
}

// The 1.5 m in the file is passed over when Full_Depth is Y, so a limit left in a project cannot
// cut a cross-section that should show the whole depth.
TEST_F(SettingsBlockTest, FullDepthTakesTheGridsDepthInsteadOfTheStoredLimit) {
    LoadBlock("<Cross-Section><Full_Depth>Y</Full_Depth><Depth_Limit units=\"m\">1.5</Depth_Limit>"
              "<User_Gain>Y</User_Gain></Cross-Section>");
    SKVLSettings s;
    s.Clear();
    bool mustWrite = false;
    CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite);
    EXPECT_EQ(s.Depth_Limit.value, grid.maxDepth.value);
}

// The result depends on the Cross-Section group, not on whether something was read. A caller that
// gets false may hold a record that is partly filled from the file.
TEST_F(SettingsBlockTest, ViewIsNotReadWithoutTheCrossSectionGroup) {
    LoadBlock("<General><Cursor_Colour>1,2,3</Cursor_Colour></General>");
    SKVLSettings s;
    s.Clear();
    bool mustWrite = false;
    EXPECT_FALSE(CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite));
    EXPECT_EQ(s.Cursor_Colour, RGB(1, 2, 3)); // what was there is taken all the same
    Load(kProject);
    EXPECT_FALSE(CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite));
}

TEST_F(SettingsBlockTest, MissingLocalWorldGroupsAreAddedEmptyAndSavedWithTheFile) {
    LoadBlock("<General><Cursor_Colour>0,0,255</Cursor_Colour></General>");
    SLocalWorldSettings world;
    // This read changes the parsed file: LocalWorld_Settings and LineDisplay_Settings are added
    // because the block exists without them, and the Save below carries them to disk.
    CSettingsBlockReader(*xml).ReadLocalWorld(world);
    EXPECT_EQ(world.Cursor_Colour, RGB(0, 0, 255));
    EXPECT_EQ(world.Configuration.mode, 2); // defaults for everything else
    EXPECT_EQ(world.Configuration.referencePoints[1].world.zone, 17);
    EXPECT_TRUE(world.AutoImport);
    Save();
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/LocalWorld_Settings/*)"), "0");
    // Eight style groups: four kinds of line, each with an Active and an InActive one. They are
    // added without keys, so the defaults in the record are not stored.
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/LineDisplay_Settings/*)"), "8");
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings/LineDisplay_Settings/*/*)"), "0");
    // The fourth in the order LocalXY active and inactive, then GPS_Trace active and inactive, the
    // same order the writer uses.
    EXPECT_EQ(XmlXPath(path, "name(/QsfProject/Karvel_Settings/LineDisplay_Settings/*[4])"),
              "GPS_TraceInActive");
}

// Without the block the reader adds nothing, unlike the case where the block is there but lacks
// its groups. Opening and saving a project that was never configured leaves it without
// Karvel_Settings.
TEST_F(SettingsBlockTest, WithoutABlockTheLocalWorldDefaultsStandAndNothingIsAdded) {
    // Starts from a filled record to show that the reader itself puts the defaults in: mode goes
    // from 1 to 2 and the zone from 32 to -1.
    SLocalWorldSettings world = FilledLocalWorld();
    CSettingsBlockReader(*xml).ReadLocalWorld(world);
    EXPECT_EQ(world.Configuration.mode, 2);
    EXPECT_EQ(world.Configuration.zone[1], -1);
    EXPECT_EQ(world.GPSConfiguration, SLocalWorldSettings::kDefaultGPSConfiguration);
    Save();
    EXPECT_EQ(XmlXPath(path, "count(/QsfProject/Karvel_Settings)"), "0");
}

// CQSFXmlFile has a current node, and GotoChildNode moves relative to it. Readers and writers go
// into the block and must come back, or the next step of a caller who is walking the file would
// start from the wrong place.
TEST_F(SettingsBlockTest, ReadersAndWritersLeaveTheCurrentNodeWhereItWas) {
    ASSERT_TRUE(xml->GotoChildNode("Data", 0));
    CSettingsBlockWriter(*xml, Program()).WriteView(FilledSettings());
    SKVLSettings s;
    s.Clear();
    bool mustWrite = false;
    CSettingsBlockReader(*xml).ReadView(s, grid, mustWrite);
    CSettingsBlockReader(*xml).ReadProcessing(s, grid);
    SLocalWorldSettings world;
    CSettingsBlockReader(*xml).ReadLocalWorld(world);
    EXPECT_TRUE(xml->GotoChildNode("CreatedBy", 0)); // still inside Data
}

// A date needs four, two and two digits that form a real day; a time after it is cut off. With
// both dates good the earlier wins: 2009-06-05T08:00 against 2009-06-03T10:00:00 gives 2009-06-03.
// A bad one is ignored, so 2009-02-30 leaves the field to 2010-01-01, even though that is later.
TEST_F(SettingsBlockTest, CollectionDateIsTheEarlierOfTheJobAndTheCreatedRecord) {
    struct Case {
        const char* job;
        const char* created;
        const char* expected; // empty: left as it was
    };
    for (const Case& c : {Case{"2009-06-01", "2009-06-03T10:00:00", "2009-06-01"},
                          Case{"2009-06-05T08:00", "2009-06-03T10:00:00", "2009-06-03"},
                          Case{"2009-02-30", "2010-01-01", "2010-01-01"}, Case{"2009-6-1", "", ""},
                          Case{"", "20x9-06-01", ""}, Case{"2009-06", "2011-12-31", "2011-12-31"},
                          Case{"2009-13-01", "2009-00-10", ""}}) {
        SCOPED_TRACE(std::string(c.job) + " / " + c.created);
        Load(std::string("<QsfProject version=\"1.10\"><SiteDefinition><Job date=\"") + c.job +
             "\"/></SiteDefinition><Data><CreatedBy date=\"" + c.created + "\"/></Data></QsfProject>");
        // Shows whether the output was touched: when no usable date is found, the function returns
        // false and the caller's text must stay as it was.
        CString out = "unchanged";
        EXPECT_EQ(ReadCollectionDate(*xml, out), *c.expected != '\0');
        EXPECT_STREQ(out, *c.expected ? c.expected : "unchanged");
    }
    // Neither a job nor a created record exists here, which has to end like two unusable dates and
    // not as an error.
    Load("<QsfProject version=\"1.10\"><Data/></QsfProject>");
    CString out = "unchanged";
    EXPECT_FALSE(ReadCollectionDate(*xml, out));
}

} // namespace
