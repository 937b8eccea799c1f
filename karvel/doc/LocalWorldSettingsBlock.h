#pragma once
// The local-world part of the program's block in the project file, for a project-file holder.

#include "karvel/settings/LocalWorldSettings.h"

class CQsfGprDataFiles;

// Writes "General" (cursor colour only), "LocalWorld_Settings" and "LineDisplay_Settings" into
// the tree; the caller saves the file. 0, or -1 without a holder or an open file.
int WriteLocalWorldSettings(CQsfGprDataFiles* holder, const SLocalWorldSettings& settings);
// The defaults, then whatever the block holds. 0, or -1 without a holder or an open file.
int ReadLocalWorldSettings(CQsfGprDataFiles* holder, SLocalWorldSettings& settings);
