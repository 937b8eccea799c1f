/*
 * Answers message boxes from a queue. The handler installed by the constructor forwards each box
 * to Show, which takes the front answer, records the box and returns it; the destructor hands the
 * handler's place back.
 */
#include "platform/gui/ScriptedMessageBoxes.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

ScriptedMessageBoxes::ScriptedMessageBoxes(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure)),
      m_previous(MessageBoxProvider::Install(
          [this](HWND, const char* text, const char*, UINT type) { return Show(text, type); })) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    MessageBoxProvider::Install(std::move(m_previous));
}

int ScriptedMessageBoxes::Show(const char* text, UINT type) {
    if (m_answers.empty())
        return Fail("unscripted message box", text, type);
    const int answer = m_answers.front();
    // Taken before the check, so an answer that does not fit is used up and never tried on the
    // next box.
    m_answers.pop_front();
    if (!IsAnswerOf(type, answer))
        return Fail("scripted answer " + std::to_string(answer) + " is not a button of", text, type);
    m_shown.push_back(Box{text, type, answer});
    return answer;
}

int ScriptedMessageBoxes::Fail(const std::string& problem, const char* text, UINT type) {
    const std::string message = problem + ": \"" + text + "\"";
    if (!m_onFailure) {
        // Never wait for a user who is not there.
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
    m_onFailure(message);
    // The mask drops icon and default-button flags: MB_YESNO with an icon still compares equal to
    // MB_YESNO and gives IDNO.
    const UINT buttons = type & MB_TYPEMASK;
    const int answer = buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
    m_shown.push_back(Box{text, type, answer});
    return answer;
}
