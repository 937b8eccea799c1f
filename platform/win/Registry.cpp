/*
 * Answers the registry calls from the hive files that RegistryStore keeps. An open key is only a
 * hive and a path: each query, change or deletion goes back to the file, so it sees what other
 * processes have written since the key was opened. Keys come from RegOpenKeyEx or RegCreateKeyEx
 * and belong to the caller until RegCloseKey frees them.
 */
#include "platform/win/Registry.h"

#include "platform/win/RegistryStore.h"

#include <cstring>
#include <string>

struct HKEY__ {
    RegistryStore::Hive hive;
    std::string path;
};

namespace {

// A failure also becomes the thread's last error; success leaves it alone, so that closing
// a key keeps the error of the call that failed before.
LSTATUS Result(DWORD code) {
    if (code != ERROR_SUCCESS)
        SetLastError(code);
    return static_cast<LSTATUS>(code);
}

// The two roots are numbers cast to pointers, not objects, so they must be told apart before a key
// is read through or deleted. The functions for values refuse them.
bool IsPredefined(HKEY key) {
    return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// The hive and full path of `sub` below `root`; false for an unknown root.
bool Locate(HKEY root, LPCSTR sub, RegistryStore::Hive& hive, std::string& path) {
    // Only null is refused here; any pointer other than the two roots is read as a key that is
    // still open.
    if (!root)
        return false;
    if (root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE) {
        hive =
            root == HKEY_CURRENT_USER ? RegistryStore::Hive::CurrentUser : RegistryStore::Hive::LocalMachine;
        path.clear();
    } else {
        hive = root->hive;
        path = root->path;
    }
    // A root path "Software\Karvel" and a sub-key "View\" give "Software\Karvel\View" after
    // normalizing. A null or empty sub-key names the root itself.
    if (sub && *sub)
        path = path.empty() ? std::string(sub) : path + "\\" + sub;
    path = RegistryStore::NormalizePath(path);
    return true;
}

std::string NameOf(LPCSTR name) {
    return name ? std::string(name) : std::string();
}

} // namespace

LSTATUS RegOpenKeyEx(HKEY root, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    // The result is set to null before the work starts, so a failed open leaves no stale key
    // behind.
    if (!result)
        return Result(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    RegistryStore::Hive hive;
    std::string path;
    if (!Locate(root, subKey, hive, path))
        return Result(ERROR_INVALID_HANDLE);
    RegistryStore::Tree tree;
    const DWORD code = RegistryStore::Read(hive, tree);
    if (code != ERROR_SUCCESS)
        return Result(code);
    // An empty path is the hive itself, which has no entry in the tree and opens even when its
    // file does not exist yet.
    if (!path.empty() && !RegistryStore::FindKey(tree, path))
        return Result(ERROR_FILE_NOT_FOUND);
    *result = new HKEY__{hive, path};
    return Result(ERROR_SUCCESS);
}

LSTATUS RegCreateKeyEx(HKEY root, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, PHKEY result,
                       LPDWORD disposition) {
    if (!result)
        return Result(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    RegistryStore::Hive hive;
    std::string path;
    if (!Locate(root, subKey, hive, path))
        return Result(ERROR_INVALID_HANDLE);
    bool created = false;
    // The look-up and the insertion run under the hive's exclusive lock, so two processes that
    // create the same key cannot both add it. The flag `created` is used only once the update has
    // succeeded.
    const DWORD code = RegistryStore::Update(hive, [&](RegistryStore::Tree& tree) {
        if (path.empty() || RegistryStore::FindKey(tree, path))
            return ERROR_SUCCESS;
        tree.push_back(RegistryStore::Key{path, {}});
        created = true;
        return ERROR_SUCCESS;
    });
    if (code != ERROR_SUCCESS)
        return Result(code);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = new HKEY__{hive, path};
    return Result(ERROR_SUCCESS);
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!key || IsPredefined(key))
        return Result(ERROR_INVALID_HANDLE);
    if (!data && size > 0)
        return Result(ERROR_INVALID_PARAMETER);
    // Copied byte for byte, zeros included; null data with size 0 stores an empty value.
    const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    return Result(RegistryStore::Update(key->hive, [&](RegistryStore::Tree& tree) {
        RegistryStore::Key* found = RegistryStore::FindKey(tree, key->path);
        if (!found) {
            tree.push_back(RegistryStore::Key{key->path, {}});
            // Taken after the insertion, because push_back may move the tree's entries.
            found = &tree.back();
        }
        if (RegistryStore::Value* value = RegistryStore::FindValue(*found, NameOf(name))) {
            value->type = type;
            value->data = bytes;
        } else {
            found->values.push_back(RegistryStore::Value{NameOf(name), type, bytes});
        }
        return ERROR_SUCCESS;
    }));
}

LSTATUS RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (!key || IsPredefined(key))
        return Result(ERROR_INVALID_HANDLE);
    if (data && !size)
        return Result(ERROR_INVALID_PARAMETER);
    RegistryStore::Tree tree;
    const DWORD code = RegistryStore::Read(key->hive, tree);
    if (code != ERROR_SUCCESS)
        return Result(code);
    RegistryStore::Key* found = RegistryStore::FindKey(tree, key->path);
    RegistryStore::Value* value = found ? RegistryStore::FindValue(*found, NameOf(name)) : nullptr;
    if (!value)
        return Result(ERROR_FILE_NOT_FOUND);
    if (type)
        *type = value->type;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (!size)
        return Result(ERROR_SUCCESS);
    // For a value of 5 bytes, a buffer of 4 gets no data but the type and *size = 5; a buffer of 8
    // gets the 5 bytes and *size = 5.
    if (data && needed > *size) {
        *size = needed;
        return Result(ERROR_MORE_DATA);
    }
    if (data)
        std::memcpy(data, value->data.data(), needed);
    *size = needed;
    return Result(ERROR_SUCCESS);
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR name) {
    if (!key || IsPredefined(key))
        return Result(ERROR_INVALID_HANDLE);
    return Result(RegistryStore::Update(key->hive, [&](RegistryStore::Tree& tree) {
        RegistryStore::Key* found = RegistryStore::FindKey(tree, key->path);
        const RegistryStore::Value* value = found ? RegistryStore::FindValue(*found, NameOf(name)) : nullptr;
        // This code makes Update return before it writes, so the file stays as it was.
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // The pointer minus the start of the array is the value's index, which gives the iterator
        // that erase needs.
        found->values.erase(found->values.begin() + (value - found->values.data()));
        return ERROR_SUCCESS;
    }));
}

LSTATUS RegCloseKey(HKEY key) {
    if (!key)
        return Result(ERROR_INVALID_HANDLE);
    if (!IsPredefined(key))
        delete key;
    return Result(ERROR_SUCCESS);
}
