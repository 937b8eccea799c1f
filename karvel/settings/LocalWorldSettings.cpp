/*
 * Sets the starting GPS and local-to-world values, then derives the format template and conversion
 * model from the configuration text.
 */
#include "karvel/settings/LocalWorldSettings.h"

#include "karvel/GPSINFO/GPSUtils.h"

void SLocalWorldSettings::SetDefaults() {
    GPSConfiguration = kDefaultGPSConfiguration;
    Cursor_Colour = RGB(255, 0, 0);

    Configuration = SGPSConfiguration{};
    Configuration.mode = 2;
    Configuration.twoPointDefinition = false;
    Configuration.lastView = -1;
    Configuration.referenceKind = 0;
    Configuration.zone[0] = Configuration.zone[1] = -1;
    Configuration.zoneLetter[0] = Configuration.zoneLetter[1] = 'T';
    Configuration.fitGrid = true;
    for (SGPSReferencePoint& point : Configuration.referencePoints)
        point = SGPSReferencePoint{0.0, 0.0, GPS_UTM{0.0, 0.0, 17, 'T'}};
    Configuration.keepScale = true;
    Configuration.shiftX = Configuration.shiftY = Configuration.rotation = 0.0;
    Configuration.unit = KTQ::eMeter;

    LineDisplay.SetDefaults();
    AutoImport = true;
    FiducialsNotImported = true;
    // Comes after the text is set and Configuration is reset: built earlier, the model would be
    // lost in that reset.
    BuildTemplate();
}

void SLocalWorldSettings::BuildTemplate() {
    // The builder takes the model by address, so a local int carries it in and its result back
    // out.
    int model = Configuration.model;
    GPSTemplate = static_cast<const char*>(BuildGPSFormatString(GPSConfiguration.c_str(), &model));
    Configuration.model = model;
}
