#pragma once
// The entries of one folder, listed once, for asking about many names in it: a name is there
// when an entry matches it exactly or without regard to case, as WinPath::Resolve finds it.

#include <string>
#include <unordered_set>

class FolderEntries {
public:
    // A folder that cannot be listed has no entries.
    explicit FolderEntries(const std::string& folder);

    // A plain name (no '\' or '/').
    bool Contains(const std::string& name) const;

private:
    std::unordered_set<std::string> m_lowerNames;
};
