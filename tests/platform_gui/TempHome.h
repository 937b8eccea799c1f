/*
 * Changes the environment of the whole process while an object lives, so it must exist before the
 * code under test looks up its folders. Set records each old value before overwriting it, and the
 * destructor deletes the folder and puts the recorded values back.
 */
#pragma once
// Points HOME and the XDG folders at a fresh temporary folder for one test.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class TempHome {
public:
    TempHome() {
        // mkdtemp writes the folder's name over the six X's, so this must be a writable array.
        char pattern[] = "/tmp/karvel-test-XXXXXX";
        m_root = mkdtemp(pattern);
        Set("HOME", m_root);
        Set("XDG_CONFIG_HOME", m_root + "/config");
        Set("XDG_DATA_HOME", m_root + "/data");
        Set("XDG_CONFIG_DIRS", m_root + "/machine");
        unsetenv("KARVEL_PROGRAM_DIR");
    }
    ~TempHome() {
        // With an error code remove_all reports failure without throwing, as a destructor must not
        // throw.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        for (const auto& [name, value] : m_saved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Root() const { return m_root; }

private:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The flag tells an unset variable from an empty one. The value is copied before setenv,
        // which may invalidate the pointer from getenv.
        m_saved.emplace_back(name, std::make_pair(old != nullptr, old ? std::string(old) : std::string()));
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::string m_root;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};
