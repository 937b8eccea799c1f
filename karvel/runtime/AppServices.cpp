/*
 * Looks up the running application and forwards requests to it. Each helper asks GetAppServices
 * anew and tests the result, so nothing is cached between calls.
 */
#include "karvel/runtime/AppServices.h"

#include "karvel/runtime/BusyIndicator.h"

#include "platform/win/CWinAppBase.h"

IAppServices* GetAppServices() {
    // Also null when the current application object does not implement IAppServices.
    return dynamic_cast<IAppServices*>(CWinAppBase::Current());
}

INIAccess* GetAppIniAccess() {
    IAppServices* app = GetAppServices();
    return app ? app->GetIniAccess() : nullptr;
}

int GetAppTempFilesFlags() {
    const IAppServices* app = GetAppServices();
    if (!app)
        return 0;
    const int flags = app->GetTempFilesFlags();
    // Only the caching bit goes: 7 becomes 6.
    return app->LevelCacheStopped() ? flags & ~IAppServices::kTempFilesCache : flags;
}

void BeginAppBusyStep() {
    IAppServices* app = GetAppServices();
    if (app && app->GetBusyIndicator())
        app->GetBusyIndicator()->Begin();
}

void EndAppBusySteps(int steps) {
    IAppServices* app = GetAppServices();
    if (app && app->GetBusyIndicator())
        app->GetBusyIndicator()->End(steps);
}
