#pragma once
// Copies of data blocks and their raw files: the levels of a processed line are kept in
// temporary files as the bytes of their block, without a header.

#include "Tarnex3/datablock/BrixData.h"

// A deep copy of the source's block; the target takes the source's view and position.
int BrixDuplicate(BrixDataPtr* target, const BrixDataPtr* source);
// Reads up to bytes (0: the view's size) into the block from the current element. 0 exactly
// when the file held that many bytes; negative when short or unreadable, positive when longer.
int BrixLoadFile(BrixDataPtr* p, const char* path, int bytes, int* openError);
// Writes bytes (0: the view's size) from the view's first element. 0 on success.
int BrixSaveFile(const BrixDataPtr* p, const char* path, int bytes);
