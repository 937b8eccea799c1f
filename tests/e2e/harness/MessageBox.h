#pragma once
// The program's message boxes ("Karvel"), read and answered from outside as a user would.

#include "harness/XSession.h"

#include <string>

struct MessageBoxSeen {
    std::string window; // empty when no box came
    std::string text;   // caption, text and buttons as the desktop's Ctrl+C copies them
};

// Waits for the box, checks that it has the application's title and the focus, and reads it.
MessageBoxSeen ReadMessage(const XSession& session);
// Answers the box with a key ("Return", "y", "n") and checks that it goes.
void AnswerMessage(const XSession& session, const MessageBoxSeen& box, const std::string& key);
// Both: the box's text ("" when no box came).
std::string ReadMessageAndAnswer(const XSession& session, const std::string& key);
