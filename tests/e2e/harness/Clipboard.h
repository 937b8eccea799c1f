#pragma once
// What a key makes the program copy to the clipboard, read from outside.

#include "harness/XSession.h"

#include <string>
#include <vector>

// Offers a text of our own on the clipboard first, so that an old copy is never taken for the new
// one, presses the keys ("ctrl+c") and waits until the program has taken the clipboard; what it
// copied, "" when it copied nothing within the time.
std::string CopyByKeys(const XSession& session, const std::vector<std::string>& keys,
                       std::chrono::milliseconds timeout = 30s);
