#pragma once

#include "common/TempFolder.h"

#include <string>
#include <utility>
#include <vector>

// Points HOME and the XDG folders at a fresh temporary folder for one test.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Root() const { return m_root; }

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    void Set(const std::string& name, const std::string& value);

    TempFolder m_folder;
    std::string m_root = m_folder.dir().string();
    std::vector<Saved> m_saved;
};
