/*
 * Redirects the environment variables that locate user and machine settings, and puts the recorded
 * values back on destruction.
 */
#include "common/TempHome.h"

#include <cstdlib>

TempHome::TempHome() {
    Set("HOME", m_root);
    Set("XDG_CONFIG_HOME", m_root + "/config");
    Set("XDG_DATA_HOME", m_root + "/data");
    Set("XDG_CONFIG_DIRS", m_root + "/machine");
    unsetenv("KARVEL_PROGRAM_DIR");
}

TempHome::~TempHome() {
    for (const Saved& saved : m_saved) {
        // A variable that was unset is removed again, not left as an empty string.
        if (saved.wasSet)
            setenv(saved.name.c_str(), saved.value.c_str(), 1);
        else
            unsetenv(saved.name.c_str());
    }
}

void TempHome::Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    m_saved.push_back(Saved{name, old != nullptr, old ? std::string(old) : std::string()});
    setenv(name.c_str(), value.c_str(), 1);
}
