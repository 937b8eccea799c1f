#pragma once
// Copies of data blocks, their raw files and views on trace records: the levels of a processed
// line are kept in temporary files as the bytes of their block, without a header.

#include "Tarnex3/datablock/BrixData.h"

// A deep copy of the source's block; the target takes the source's view and position.
int BrixDuplicate(BrixDataPtr* target, const BrixDataPtr* source);
// Reads up to bytes (0: the view's size) into the block from the current element. 0 exactly
// when the file held that many bytes; negative when short or unreadable, positive when longer.
int BrixLoadFile(BrixDataPtr* p, const char* path, int bytes, int* openError);
// Writes bytes (0: the view's size) from the view's first element. 0 on success; otherwise
// -bytes with errno telling why.
int BrixSaveFile(const BrixDataPtr* p, const char* path, int bytes);

// A view on the words of trace records whose first axis runs over one record's words, header
// first: 'A' every 16-bit word (the 64 header words at -64 to -1), 'H' the header as 26
// four-byte values, 'T' the samples only. The view shares the record's block. 0 for a record
// shorter than 130 bytes or another letter.
int BrixTraceView(BrixDataPtr* view, char letter, const BrixDataPtr* record);
