#pragma once
// A test's common dialogs: answers are queued beforehand, in the order the dialogs come, and
// every request is recorded. While it lives it is the provider. A dialog with no answer queued,
// or of another kind than the answer, fails at once: by default the process stops.

#include "platform/gui/CommonDialogProvider.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedCommonDialogs : public ICommonDialogProvider {
public:
    using FailureHandler = std::function<void(const std::string& problem)>;
    struct PrintAnswer {
        PrintDialogRequest::Choice choice = PrintDialogRequest::Choice::All;
        // As typed in the dialog, such as "2-3, 5".
        std::string pages;
        std::string outputFile;
        bool landscape = true;
    };

    explicit ScriptedCommonDialogs(FailureHandler onFailure = {});
    ScriptedCommonDialogs(const ScriptedCommonDialogs&) = delete;
    ScriptedCommonDialogs& operator=(const ScriptedCommonDialogs&) = delete;
    ~ScriptedCommonDialogs() override;

    // filterIndex 0 keeps the dialog's.
    void AnswerFile(std::string path, int filterIndex = 0);
    void AnswerColor(COLORREF colour);
    void AnswerFont(const LOGFONTA& font);
    void AnswerPrint(PrintAnswer answer);
    // The next dialog, of any kind, is cancelled.
    void Cancel();
    void SetDefaultPrinter(std::string name) { m_defaultPrinter = std::move(name); }

    const std::vector<FileDialogRequest>& FileRequests() const { return m_files; }
    const std::vector<PrintDialogRequest>& PrintRequests() const { return m_prints; }
    const std::vector<DWORD>& FontFlags() const { return m_fontFlags; }
    std::size_t Unused() const { return m_answers.size(); }

    int ChooseFile(FileDialogRequest& request) override;
    int ChooseColor(HWND owner, COLORREF& colour) override;
    int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) override;
    int ChoosePrinter(PrintDialogRequest& request) override;
    std::string DefaultPrinter() override { return m_defaultPrinter; }

private:
    enum class Kind { File, Color, Font, Print, Cancel };
    struct Answer {
        explicit Answer(Kind k = Kind::Cancel) : kind(k) {}
        Kind kind;
        std::string path;
        int filterIndex = 0;
        COLORREF colour = 0;
        LOGFONTA font{};
        PrintAnswer print;
    };
    // The next answer for a dialog of `kind`; null when the dialog is cancelled.
    const Answer* Next(Kind kind, const char* dialog);

    FailureHandler m_onFailure;
    ICommonDialogProvider* m_previous;
    std::deque<Answer> m_answers;
    Answer m_current;
    std::string m_defaultPrinter;
    std::vector<FileDialogRequest> m_files;
    std::vector<PrintDialogRequest> m_prints;
    std::vector<DWORD> m_fontFlags;
};
