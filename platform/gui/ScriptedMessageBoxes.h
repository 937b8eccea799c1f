#pragma once
// A test's message boxes: answers are queued beforehand and every box shown is recorded.
// While it lives it is the installed message-box handler. A box with no answer queued, or whose queued answer
// is not one of its buttons, fails at once: by default the process stops with the box's text.

#include "platform/win/MessageBoxProvider.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedMessageBoxes {
public:
    struct Box {
        std::string text;
        UINT type;
        int answer;
    };
    // Told what went wrong; the box then answers Cancel (OK or No where there is no Cancel).
    using FailureHandler = std::function<void(const std::string& problem)>;

    explicit ScriptedMessageBoxes(FailureHandler onFailure = {});
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;
    ~ScriptedMessageBoxes();

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<Box>& Shown() const { return m_shown; }
    std::size_t Unused() const { return m_answers.size(); }

    int Show(const char* text, UINT type);

private:
    int Fail(const std::string& problem, const char* text, UINT type);

    FailureHandler m_onFailure;
    MessageBoxProvider::Handler m_previous;
    std::deque<int> m_answers;
    std::vector<Box> m_shown;
};
