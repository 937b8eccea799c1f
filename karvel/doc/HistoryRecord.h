#pragma once

#include "platform/qsf3/SCreatedBy.h"

// A history record of this program for its block in the project file: its internal name,
// product version and "Software DIP" value from its version block, the local date and time now,
// no action yet.
KTQ::SCreatedBy ProgramHistoryRecord();
