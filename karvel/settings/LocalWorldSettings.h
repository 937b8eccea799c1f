#pragma once
// The document's GPS display and local-to-world settings, read from and written to the
// project file's settings block.

#include "karvel/settings/LineDisplaySettings.h"

#include "karvel/GPSINFO/SGPSConfiguration.h"
#include "platform/win/WinTypes.h"

#include <string>

struct SLocalWorldSettings {
    // Nine integers and six quoted prefixes; the sixth integer is the conversion model.
    static constexpr const char* kDefaultGPSConfiguration =
        "1,1,2,5,1,23,1,1,2,\", \",\"Lat: \",\"Long: \",\"E: \",\"N: \",\"Z: \"";

    std::string GPSConfiguration;
    std::string GPSTemplate; // built from GPSConfiguration whenever the settings are read or written
    COLORREF Cursor_Colour = 0;
    SGPSConfiguration Configuration;
    SLineDisplaySettings LineDisplay;
    bool AutoImport = false;
    bool FiducialsNotImported = false;

    // What a project starts with before its settings block is read.
    void SetDefaults();
    // GPSTemplate and the conversion model from GPSConfiguration.
    void BuildTemplate();
};
