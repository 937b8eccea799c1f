// A document of File New has no project and no grid: the program offers it only what needs
// neither, and nothing done with it reaches the user's settings or asks anything.

#include "FrameFixture.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/FrameResources.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/ResourceTable.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The document menu's commands that need no grid: the program's own, the windows' and closing.
const std::set<UINT> kNeedNoGrid = {
    57601, // Open
    57602, // Close
    32803, // Create New QSF File
    32884, // Clean Intermediate Files on Exit
    32875, // Restore Default Application Settings
    57616, // the recent files
    57665, // Exit
    32855, // Font
    59392, // Toolbar
    59393, // Status Bar
    57650, // Cascade
    57651, // Tile Horizontally
    57652, // Tile Vertically
    57649, // Arrange Icons
    57667, // Help Topics
    32848, // contact information
    57664, // About
};

// The document menu's commands with their labels.
std::vector<std::pair<UINT, std::string>> DocMenuCommands() {
    std::vector<std::pair<UINT, std::string>> commands;
    const MenuResource* menu = ResourceTable::FindMenu(129);
    for (const MenuLine& line : menu ? menu->lines : std::vector<MenuLine>{}) {
        if (line.text && line.id != 0)
            commands.emplace_back(line.id, line.text);
    }
    return commands;
}

// "section/key" -> value of an INI file's text.
std::map<std::string, std::string> IniValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        if (!line.empty() && line.front() == '[')
            section = line;
        else if (equals != std::string::npos)
            values[section + "/" + line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

class NewDocumentTest : public FrameFixture {
protected:
    void SetUp() override {
        RegisterFrameResources();
        Start();
        // A user whose projects open with their processing dialog (the setting a new document
        // once turned off) and whose views show no scale and no legend.
        INIAccess& ini = *app->GetIniAccess();
        ini.WriteLogical("Processing", "AutoProcessingDlgOpen", true);
        ini.WriteLogical("View", "Scale", false);
        ini.WriteLogical("View", "Legend", false);
        iniBefore = IniText();
        app->OnFileNew();
        Pump();
        CDocTemplate* first = app->GetCrossSectionTemplate();
        POSITION position = first->GetFirstDocPosition();
        doc = position ? dynamic_cast<CKVLDoc*>(first->GetNextDoc(position)) : nullptr;
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetLineManager(), nullptr);
    }
    bool Enabled(UINT command) {
        CCmdUI state(command);
        state.DoUpdate(Main(), TRUE);
        return state.m_bEnabled;
    }
    // Every value the user's INI file held is still there, unchanged. The settings store fixes
    // a missing key's default on its first read; that adds lines but changes nothing.
    void ExpectIniKept() const {
        const auto after = IniValues(IniText());
        for (const auto& [key, value] : IniValues(iniBefore)) {
            const auto found = after.find(key);
            EXPECT_TRUE(found != after.end() && found->second == value) << key << "=" << value;
        }
    }

    std::string iniBefore;
    CKVLDoc* doc = nullptr;
};

TEST_F(NewDocumentTest, OnlyCommandsThatNeedNoGridAreEnabled) {
    const auto commands = DocMenuCommands();
    ASSERT_FALSE(commands.empty());
    for (const auto& [id, label] : commands) {
        if (kNeedNoGrid.count(id))
            continue;
        EXPECT_FALSE(Enabled(id)) << label << " (" << id << ")";
    }
    EXPECT_TRUE(Enabled(ID_FILE_CLOSE));
    EXPECT_TRUE(Enabled(57601)); // Open
}

TEST_F(NewDocumentTest, CommandsThatNeedAGridDoNothingWhenSentAnyway) {
    const std::size_t views = Views(doc).size();
    for (const auto& [id, label] : DocMenuCommands()) {
        if (kNeedNoGrid.count(id))
            continue;
        SCOPED_TRACE(label);
        Main()->SendMessage(WM_COMMAND, id);
        Pump();
        // A dialog or box would have failed the test on the way.
        ASSERT_EQ(OpenDocuments(), 1);
        EXPECT_EQ(Views(doc).size(), views);
    }
    EXPECT_TRUE(boxes.Shown().empty());
    ExpectIniKept();
}

TEST_F(NewDocumentTest, ChangedSettingsReachNeitherTheIniFileNorAQuestionOnClosing) {
    // What the settings dialog hands over when its gain box is ticked.
    SKVLSettings changed = *static_cast<SKVLSettings*>(doc->GetProcessParams());
    changed.User_Gain = !changed.User_Gain;
    doc->SaveProcessParams(&changed);
    SViewSettings view = *doc->GetViewSettings();
    view.Slice_Contrast += 10;
    doc->SaveViewSettings(&view);
    Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
    ExpectIniKept();
}

TEST_F(NewDocumentTest, NewThenCloseLeavesTheIniFileAsItWas) {
    Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
    ExpectIniKept();
}

} // namespace
