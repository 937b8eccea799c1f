#pragma once
// The range of velocities (m/ns) that the user may choose, from the INI section
// "ProcessingDialog" (keys "MinimumVelocity" and "MaximumVelocity"). Each reader brings its own
// defaults; a velocity outside 0..0.3 reads as the reader's default.

class INIAccess;

class CVelocityRange {
public:
    static constexpr const char* kSection = "ProcessingDialog";
    static constexpr double kLargest = 0.3;

    double minimum = 0.0;
    double maximum = 0.0;

    // Without a settings store the defaults. A range whose minimum is not below its maximum
    // would refuse every velocity: the defaults then hold and are written back.
    static CVelocityRange Read(INIAccess* ini, CVelocityRange defaults);
};
