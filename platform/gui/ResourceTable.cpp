/*
 * Stores the program's resources in one map for each kind, keyed by id, behind static functions.
 * The Add functions fill the maps and the Find functions return pointers into them, or null for an
 * unknown id. Adding an id again replaces its entry. There is no locking, so registration must not
 * overlap with lookups from other threads.
 */
#include "platform/gui/ResourceTable.h"

#include <map>

namespace {

// Ids need to be unique only within one kind: a menu, a toolbar and an icon can share a number.
struct Tables {
    std::map<UINT, MenuResource> menus;
    std::map<UINT, AcceleratorResource> accelerators;
    std::map<UINT, ToolBarResource> toolBars;
    std::map<UINT, CursorResource> cursors;
    std::map<UINT, IconResource> icons;
    std::map<UINT, std::string> strings;
    std::map<UINT, DetachedDialogTemplate> dialogs;
    std::map<UINT, AnimationClip> animations;
};

// Created on first use, so that resources can be registered even while other static objects are
// being constructed.
Tables& Get() {
    static Tables tables;
    return tables;
}

// The pointer leads into the map itself. It stays valid while other ids are added, but not after
// Clear.
template <class Map> const typename Map::mapped_type* Find(const Map& map, UINT id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

void ResourceTable::AddMenu(MenuResource menu) {
    // std::move alone moves nothing; the assignment does, after menu.id has been read as the key.
    Get().menus[menu.id] = std::move(menu);
}

void ResourceTable::AddAccelerators(AcceleratorResource table) {
    Get().accelerators[table.id] = std::move(table);
}

void ResourceTable::AddToolBar(ToolBarResource toolBar) {
    Get().toolBars[toolBar.id] = std::move(toolBar);
}

void ResourceTable::AddDialog(UINT id, DetachedDialogTemplate dialog) {
    Get().dialogs[id] = std::move(dialog);
}

void ResourceTable::AddAnimation(UINT id, AnimationClip clip) {
    Get().animations[id] = std::move(clip);
}

const DetachedDialogTemplate* ResourceTable::FindDialog(UINT id) {
    return Find(Get().dialogs, id);
}

const AnimationClip* ResourceTable::FindAnimation(UINT id) {
    return Find(Get().animations, id);
}

void ResourceTable::AddIcon(IconResource icon) {
    // Copies only the pointer and size of the picture, so its bytes must outlive the table.
    Get().icons[icon.id] = icon;
}

const IconResource* ResourceTable::FindIcon(UINT id) {
    return Find(Get().icons, id);
}

void ResourceTable::AddCursor(CursorResource cursor) {
    Get().cursors[cursor.id] = std::move(cursor);
}

void ResourceTable::AddStrings(const std::vector<StringResource>& strings) {
    // The text is copied, and a null text is stored as an empty string. A later table overrides
    // equal ids from an earlier one.
    for (const StringResource& s : strings)
        Get().strings[s.id] = s.text ? s.text : "";
}

void ResourceTable::Clear() {
    Get() = Tables{};
}

const MenuResource* ResourceTable::FindMenu(UINT id) {
    return Find(Get().menus, id);
}

const AcceleratorResource* ResourceTable::FindAccelerators(UINT id) {
    return Find(Get().accelerators, id);
}

const ToolBarResource* ResourceTable::FindToolBar(UINT id) {
    return Find(Get().toolBars, id);
}

const CursorResource* ResourceTable::FindCursor(UINT id) {
    return Find(Get().cursors, id);
}

// A registered string wins even if it is empty; the built-in text is used only when the id is
// absent.
CString ResourceTable::LoadString(UINT id) {
    if (const std::string* text = Find(Get().strings, id))
        return CString(text->c_str());
    return id == AFX_IDP_COMMAND_FAILURE ? CString("Command failed.") : CString();
}
