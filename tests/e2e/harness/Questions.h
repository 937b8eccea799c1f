#pragma once
// What the program asks on its own: its message boxes (titled "Karvel") and dialogs that come
// without a command, such as the first opening's "Data Processing". A test names each question
// it expects; the harness reads every box that comes, answers an expected one with its key and
// fails the test on any other (declining it with Escape, so that the test can go on).

#include "harness/XSession.h"

#include <string>
#include <vector>

struct Question {
    std::string title;  // the window's title: "Karvel" for a message box
    std::string text;   // a piece of the message box's text (read with Ctrl+C); "" for a dialog
    std::string answer; // the key that answers it ("Return", "Escape", "y", "n")
};

// The processing dialog a project never processed here opens with: accepted with Return (the
// suggested values) or declined with Escape.
Question AcceptProcessing();
Question DeclineProcessing();
// The advice to import the GPS data that lies beside a project's lines, declined.
Question DeclineGpsImport();
// A message box that shows the text, answered with the key.
Question Message(std::string text, std::string answer);

// The questions a test still expects, and the text of each box read so far.
class Questions {
public:
    explicit Questions(std::vector<Question> expected) : m_expected(std::move(expected)) {}

    // Reads the box in front, if one is up, and answers it: a box that matches an expected
    // question takes that question off the list; any other fails the test. False when no box is
    // up.
    bool AnswerBox(const XSession& session);
    // Fails the test for each expected question that never came.
    void ExpectAllAsked(const char* when) const;
    bool AllAsked() const { return m_expected.empty(); }
    // The text of each message box read, in order.
    const std::vector<std::string>& Read() const { return m_read; }

private:
    std::vector<Question> m_expected;
    std::vector<std::string> m_read;
};

// The boxes on the screen: visible dialog windows other than the busy indicator.
std::vector<std::string> OpenBoxes(const XSession& session);
