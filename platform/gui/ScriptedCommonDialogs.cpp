/*
 * Answers the common dialogs from a queue instead of showing them. A test queues answers in the
 * order the dialogs will come up; each Choose method takes the next one through Next and copies it
 * into the caller's values. Requests for files and printing, and the flags for fonts, are recorded
 * for the test to examine. A dialog without a fitting answer is a failure, reported to the handler
 * or, without one, ending the program.
 */
#include "platform/gui/ScriptedCommonDialogs.h"

#include "platform/win/MessageBoxProvider.h"
#include "platform/gui/PageRanges.h"

#include <cstdio>
#include <cstdlib>

// Takes over as the current provider at once and remembers the one it replaces. Nested objects
// must be destroyed in reverse order, or an ended one would be installed again.
ScriptedCommonDialogs::ScriptedCommonDialogs(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure)), m_previous(CommonDialogs::Install(this)) {}

ScriptedCommonDialogs::~ScriptedCommonDialogs() {
    CommonDialogs::Install(m_previous);
}

void ScriptedCommonDialogs::AnswerFile(std::string path, int filterIndex) {
    Answer answer(Kind::File);
    answer.path = std::move(path);
    answer.filterIndex = filterIndex;
    m_answers.push_back(answer);
}

void ScriptedCommonDialogs::AnswerColor(COLORREF colour) {
    Answer answer(Kind::Color);
    answer.colour = colour;
    m_answers.push_back(answer);
}

void ScriptedCommonDialogs::AnswerFont(const LOGFONTA& font) {
    Answer answer(Kind::Font);
    answer.font = font;
    m_answers.push_back(answer);
}

void ScriptedCommonDialogs::AnswerPrint(PrintAnswer print) {
    Answer answer(Kind::Print);
    answer.print = std::move(print);
    m_answers.push_back(answer);
}

// Fits whichever kind of dialog comes next.
void ScriptedCommonDialogs::Cancel() {
    m_answers.push_back(Answer(Kind::Cancel));
}

// Returns null for a cancelled dialog as well as for a reported failure, so callers answer
// IDCANCEL to both. An answer of the wrong kind stays at the front of the queue.
const ScriptedCommonDialogs::Answer* ScriptedCommonDialogs::Next(Kind kind, const char* dialog) {
    std::string problem;
    if (m_answers.empty())
        problem = std::string("unscripted ") + dialog + " dialog";
    else if (m_answers.front().kind != kind && m_answers.front().kind != Kind::Cancel)
        problem = std::string("the scripted answer is not for a ") + dialog + " dialog";
    if (!problem.empty()) {
        if (!m_onFailure) {
            // Never wait for a user who is not there.
            std::fprintf(stderr, "%s\n", problem.c_str());
            std::abort();
        }
        m_onFailure(problem);
        return nullptr;
    }
    // Copied out because pop_front destroys the queued answer; the returned pointer is good until
    // the next answer is taken.
    m_current = m_answers.front();
    m_answers.pop_front();
    return m_current.kind == Kind::Cancel ? nullptr : &m_current;
}

int ScriptedCommonDialogs::ChooseFile(FileDialogRequest& request) {
    // Recorded before the answer is looked up, so it shows what the caller asked for, even when
    // the dialog is cancelled.
    m_files.push_back(request);
    const Answer* answer = Next(Kind::File, "file");
    if (!answer)
        return IDCANCEL;
    request.path = answer->path;
    // An answer with 0 or less keeps the filter the caller had selected.
    if (answer->filterIndex > 0)
        request.filterIndex = answer->filterIndex;
    return IDOK;
}

int ScriptedCommonDialogs::ChooseColor(HWND /*owner*/, COLORREF& colour) {
    const Answer* answer = Next(Kind::Color, "colour");
    if (!answer)
        return IDCANCEL;
    colour = answer->colour;
    return IDOK;
}

int ScriptedCommonDialogs::ChooseFont(HWND /*owner*/, LOGFONTA& font, DWORD flags) {
    // Unlike the toolkit's dialog, this one only records the flags; the scripted font is handed
    // over whole, effects included.
    m_fontFlags.push_back(flags);
    const Answer* answer = Next(Kind::Font, "font");
    if (!answer)
        return IDCANCEL;
    font = answer->font;
    return IDOK;
}

int ScriptedCommonDialogs::ChoosePrinter(PrintDialogRequest& request) {
    m_prints.push_back(request);
    const Answer* answer = Next(Kind::Print, "print");
    if (!answer)
        return IDCANCEL;
    const PrintAnswer& print = answer->print;
    request.choice = print.choice;
    request.landscape = print.landscape;
    // A script cannot name a printer: the answer carries the default one.
    request.printerName = m_defaultPrinter;
    request.outputFile = print.outputFile;
    // Ranges the caller passed in must not survive, whatever the choice is.
    request.ranges.clear();
    if (print.choice == PrintDialogRequest::Choice::Pages) {
        // Typed text goes through the same limits as the request: with pages 1 to 10, "2-3, 5"
        // gives 2 to 3 and 5 to 5, while "8-12" is refused and reported.
        const auto ranges = PageRanges::Parse(print.pages, request.minPage, request.maxPage);
        if (!ranges) {
            if (m_onFailure)
                m_onFailure("page ranges the dialog refuses: \"" + print.pages + "\"");
            return IDCANCEL;
        }
        request.ranges = *ranges;
    }
    return IDOK;
}
