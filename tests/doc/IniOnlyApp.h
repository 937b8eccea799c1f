#pragma once

#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/INIAccess.h"

#include "platform/gui/CWinApp.h"

// A running application whose services are a settings store and nothing else.
class IniOnlyApp : public CWinApp, public IAppServices {
public:
    INIAccess* GetIniAccess() override { return &ini; }
    int GetTempFilesFlags() const override { return 0; }
    CBusyIndicator* GetBusyIndicator() override { return nullptr; }

    INIAccess ini;
};
