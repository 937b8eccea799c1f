#pragma once
// The project editor that is installed beside the program. On a first start, while the registry
// names no editor yet, the program records it there, so that its commands find the editor.

#include "platform/win/CString.h"

constexpr const char* kBundledEditorName = "qsf_edit";

// True when the editor path was recorded now; an editor path already recorded is kept.
bool RegisterBundledEditor(const CString& programFolder);
