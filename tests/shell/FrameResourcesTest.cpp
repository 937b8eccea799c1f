#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/FrameResources.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinMessages.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// Framework commands that the frames' tables may name without a menu item of their own.
const std::set<UINT> kFrameworkCommands = {
    57600, // File New
    57603, // Save
    57634, // Copy
    57635, // Cut
    57637, // Paste
    57643, // Undo
    57680, // Next pane
    57681, // Previous pane
};

// Framework commands that nothing in the program handles: shown and pressed, they stay disabled.
const std::set<UINT> kUnhandledFrameworkCommands = {57603, 57634, 57635, 57637, 57643, 57680, 57681};

std::set<UINT> MenuCommands(UINT menuId) {
    std::set<UINT> commands;
    const MenuResource* menu = ResourceTable::FindMenu(menuId);
    for (const MenuLine& line : menu ? menu->lines : std::vector<MenuLine>{}) {
        if (line.text && line.id != 0)
            commands.insert(line.id);
    }
    return commands;
}

class FrameResourcesTest : public FrameFixture {
protected:
    void SetUp() override { RegisterFrameResources(); }
};

TEST_F(FrameResourcesTest, ToolbarButtonsAndAcceleratorsTargetMenuOrFrameworkCommands) {
    const std::set<UINT> menu = MenuCommands(129);
    ASSERT_FALSE(menu.empty());
    const ToolBarResource* toolBar = ResourceTable::FindToolBar(128);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->buttonWidth, 19);
    EXPECT_EQ(toolBar->buttonHeight, 18);
    for (UINT id : toolBar->buttons) {
        if (id == ID_SEPARATOR)
            continue;
        EXPECT_TRUE(menu.count(id) || kFrameworkCommands.count(id)) << "button " << id;
    }
    const AcceleratorResource* keys = ResourceTable::FindAccelerators(128);
    ASSERT_NE(keys, nullptr);
    for (const ACCEL& key : keys->keys)
        EXPECT_TRUE(menu.count(key.cmd) || kFrameworkCommands.count(key.cmd)) << "key " << key.key;
    // Menu 128 is what the program shows without a document: a part of the same commands.
    for (UINT id : MenuCommands(128))
        EXPECT_TRUE(menu.count(id) || id == 32883) << "menu 128 command " << id;
}

// The key a menu item shows after its tab ("Ctrl+C", "[ . ]" for a key of its own) as the
// accelerator table holds it; nothing for a text of another form.
std::optional<ACCEL> ShownKey(const std::string& text, UINT command) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return std::nullopt;
    std::string key = text.substr(tab + 1);
    BYTE flags = FVIRTKEY;
    if (key.rfind("Ctrl+", 0) == 0) {
        flags |= FCONTROL;
        key = key.substr(5);
    }
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return ACCEL{flags, WORD(key[0]), WORD(command)};
    const std::map<std::string, int> punctuation = {
        {"[ . ]", VK_OEM_PERIOD}, {"[ / ]", VK_OEM_2}, {"[ [ ]", VK_OEM_4}, {"[ ] ]", VK_OEM_6}};
    const auto found = punctuation.find(key);
    if (found == punctuation.end())
        return std::nullopt;
    return ACCEL{flags, WORD(found->second), WORD(command)};
}

// Each menu item shows the key that really runs it.
TEST_F(FrameResourcesTest, EveryKeyAMenuItemShowsRunsItsCommand) {
    const AcceleratorResource* keys = ResourceTable::FindAccelerators(128);
    ASSERT_NE(keys, nullptr);
    for (UINT menuId : {128u, 129u}) {
        const MenuResource* menu = ResourceTable::FindMenu(menuId);
        ASSERT_NE(menu, nullptr);
        for (const MenuLine& line : menu->lines) {
            if (!line.text)
                continue;
            const std::string text = line.text;
            SCOPED_TRACE(text);
            // The navigation keys ("[Page Up]") are the views' own, not the table's.
            if (const std::optional<ACCEL> shown = ShownKey(text, line.id)) {
                EXPECT_TRUE(std::any_of(keys->keys.begin(), keys->keys.end(),
                                        [&](const ACCEL& k) {
                                            return k.fVirt == shown->fVirt && k.key == shown->key &&
                                                   k.cmd == shown->cmd;
                                        }))
                    << "no such key runs command " << line.id;
            }
            // An ampersand is shown as "&&"; one alone marks the next letter as the item's key.
            if (line.id == 32783) {
                EXPECT_EQ(text, "&Apply Default To Contrast && Sensitivity");
            }
        }
    }
}

TEST_F(FrameResourcesTest, EveryMenuCommandHasItsStatusBarPrompt) {
    for (UINT menuId : {128u, 129u}) {
        for (UINT id : MenuCommands(menuId)) {
            const CString prompt = ResourceTable::LoadString(id);
            EXPECT_FALSE(prompt.IsEmpty()) << "menu " << menuId << " command " << id;
            EXPECT_NE(prompt.GetAt(0), '\n') << id;
        }
    }
    // Every toolbar button has a tool tip after its prompt.
    for (UINT id : ResourceTable::FindToolBar(128)->buttons) {
        if (id == ID_SEPARATOR)
            continue;
        EXPECT_NE(ResourceTable::LoadString(id).Find('\n'), -1) << "button " << id;
    }
}

// A command id wired wrongly in the menu or the key table would otherwise pass unnoticed.
TEST_F(FrameResourcesTest, EveryDocumentMenuCommandAndAcceleratorReachesAHandler) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    ASSERT_NE(Open(survey.summary().projectPath), nullptr);
    std::set<UINT> commands = MenuCommands(129);
    for (const ACCEL& key : ResourceTable::FindAccelerators(128)->keys) {
        // The framework's edit and pane keys do nothing here; they show disabled (below).
        if (!kUnhandledFrameworkCommands.count(key.cmd))
            commands.insert(key.cmd);
    }
    for (UINT id : commands) {
        AFX_CMDHANDLERINFO info{nullptr};
        EXPECT_TRUE(Main()->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << "nothing handles " << id;
    }
}

TEST_F(FrameResourcesTest, FrameworkCommandsThatNothingHandlesShowDisabled) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    ASSERT_NE(Open(survey.summary().projectPath), nullptr);
    for (UINT id : kUnhandledFrameworkCommands) {
        CCmdUI state(id);
        state.DoUpdate(Main(), TRUE);
        EXPECT_FALSE(state.m_bEnabled) << id;
    }
    // While the handled ones are enabled.
    for (UINT id : {57601u, 57602u, 57651u, CMainFrame::ID_WINDOW_NEWPLAN, CMainFrame::ID_VIEW_TOOLBAR}) {
        CCmdUI state(id);
        state.DoUpdate(Main(), TRUE);
        EXPECT_TRUE(state.m_bEnabled) << id;
    }
}

} // namespace
