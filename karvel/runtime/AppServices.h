#pragma once
// What the layers below the shell need of the running application: its settings store, its
// temporary-file word and its busy indicator. The application object implements the interface;
// the free functions ask the running one and give neutral answers when none runs (tools and
// tests without one).

#include <atomic>

class CBusyIndicator;
class INIAccess;

class IAppServices {
public:
    // Bits of the temporary-file word.
    static constexpr int kTempFilesCache = 1; // processed levels may be cached in files
    static constexpr int kTempFilesKeep = 2;  // the files stay when a document closes
    static constexpr int kTempFilesAll = 4;   // every level is cached

    virtual INIAccess* GetIniAccess() = 0;
    virtual int GetTempFilesFlags() const = 0;
    virtual CBusyIndicator* GetBusyIndicator() = 0;

    // Caching of processed levels stops for the rest of the run once a level file cannot be
    // written (a full disk); true only for the call that stopped it.
    bool StopLevelCache() { return !m_levelCacheStopped.exchange(true); }
    bool LevelCacheStopped() const { return m_levelCacheStopped; }

protected:
    ~IAppServices() = default;

private:
    std::atomic<bool> m_levelCacheStopped{false};
};

// The running application object's services; null when none runs.
IAppServices* GetAppServices();
// The settings store of the running application object; null when none runs.
INIAccess* GetAppIniAccess();
// The temporary-file word of the running application object, without its caching bit once
// caching stopped; 0 when none runs.
int GetAppTempFilesFlags();
// Begin and End on the running application's busy indicator; nothing when none runs.
void BeginAppBusyStep();
void EndAppBusySteps(int steps);
