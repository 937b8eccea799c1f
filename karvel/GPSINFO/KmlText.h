#pragma once
// Text of this program (project names, fiducial comments, file names) made fit for a KML
// document: UTF-8 as it stands when it is valid UTF-8, else taken as Windows Latin-1 and
// converted; markup characters escaped; control characters that XML forbids dropped.

#include <cstdio>
#include <string>
#include <string_view>

std::string KmlText(std::string_view text);

// printf into a KML document written as text files of this program always were: every line
// feed stored as carriage return and line feed. Gives the number of characters formatted (line
// feeds counted once), negative when the file could not take them.
int KmlPrintf(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
