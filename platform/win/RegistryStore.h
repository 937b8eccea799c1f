#pragma once
// The registry as one text file per hive, shared safely between processes: every change is a
// read-modify-write under an exclusive lock on a companion lock file, and the new content
// replaces the old file in one rename, so a reader sees either the old or the new store.
// Files: user hive $XDG_CONFIG_HOME/karvel/registry/user.reg, machine hive
// <first of $XDG_CONFIG_DIRS>/karvel/registry/machine.reg. Key paths and value names are
// case-insensitive; keys are always kept across restarts.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class RegistryStore {
public:
    enum class Hive { CurrentUser, LocalMachine };

    struct Value {
        std::string name;
        DWORD type = 0;
        std::string data;
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
    };
    using Tree = std::vector<Key>;

    static std::string FilePath(Hive hive);
    // A missing store reads as empty. Returns a Win32 error code.
    static DWORD Read(Hive hive, Tree& tree);
    // Runs `change` on the current content and writes the result when it returns success.
    static DWORD Update(Hive hive, const std::function<DWORD(Tree&)>& change);

    // "A\\B\\" and "a\b" name the same key: separators collapsed, ends trimmed.
    static std::string NormalizePath(const std::string& path);
    static Key* FindKey(Tree& tree, const std::string& path);
    static Value* FindValue(Key& key, const std::string& name);

    static std::string Serialize(const Tree& tree);
    static Tree Parse(const std::string& text);
};
