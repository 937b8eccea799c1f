#pragma once
// The program's message boxes ("Karvel"), read and answered as a user would.

#include "harness/XSession.h"

#include <string>

// The text of the message box that comes up, through the desktop's Ctrl+C, after checking that
// it has the focus; then answered with the key. Empty when no box came.
std::string ReadMessageAndAnswer(const XSession& session, const std::string& key);
