#pragma once

#include "karvel/shell/KVL.h"

#include "common/TempHome.h"

// A started application whose settings file holds the temporary-file word, with the default
// per-level keys. Its program folder and settings live in a temporary HOME.
class StartedApp {
public:
    explicit StartedApp(int word);
    ~StartedApp();
    StartedApp(const StartedApp&) = delete;
    StartedApp& operator=(const StartedApp&) = delete;

    CKVLApp& app() { return m_app; }
    bool started() const { return m_started; }

private:
    TempHome m_home;
    CKVLApp m_app;
    bool m_started = false;
};
