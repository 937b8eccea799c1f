#pragma once

// One cross-section gain setting.
struct SGainParams {
    double Media_Attenuation = 0.0; // dB/m
    double Start_Gain = 0.0;
    double Maximum_Gain = 0.0;
    bool Valid = false;
};
