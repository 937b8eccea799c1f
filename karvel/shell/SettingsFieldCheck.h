#pragma once
// The check that "OK" makes of the settings dialog's number fields (depth, factor, gains,
// attenuation): each must read as a number from 0 to 32767; an empty field reads 0.

#include <string>

class CSettingsFieldCheck {
public:
    static constexpr double kLargest = 32767.0;
    static constexpr const char* kNegative = "Invalid Field.\nValue cannot be negative.\nPlease correct.";
    static constexpr const char* kTooLarge =
        "Invalid Field.\nValue must be less than 32767.\nPlease correct.";

    // Null when the text passes, else the message for the user.
    static const char* Problem(const std::string& text);
};
