#pragma once

// Leading numbers of a text as atoi and atof read them (blanks, a sign, then digits; nothing
// readable gives 0), but with range checks instead of undefined overflow.

// False when the number does not fit an int; value is then the nearest int.
bool ReadLeadingInt(const char* text, int& value);
// False when the number is not finite (too large, "inf" or "nan"); value is then 0.
bool ReadLeadingReal(const char* text, double& value);
