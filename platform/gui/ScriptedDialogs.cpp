/*
 * Plays queued scripts against modal dialogs in place of a user. Expect queues a script for one
 * template, the chained builder calls append closures to it, and Drive takes the front script and
 * runs its steps against the open dialog until they run out or the dialog ends. A step holds
 * control ids, not windows, so controls are looked up only when it runs. The constructor installs
 * the object as the modal driver and the destructor puts the previous one back, so nested
 * instances have to end in reverse order.
 */
#include "platform/gui/ScriptedDialogs.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/ControlWidgets.h"
#include "platform/gui/GuiApplication.h"
#include "platform/win/MessageBoxProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// An id the dialog does not have gives a null handle, which goes on to the control_widgets call as
// it is.
HWND ControlOf(CDialog& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control ? control->m_hWnd : nullptr;
}

void Settle() {
    QCoreApplication::processEvents();
}

} // namespace

ScriptedDialogs::Script& ScriptedDialogs::Script::Type(int id, std::string text) {
    return Do([id, text](CDialog& dialog) { control_widgets::UserType(ControlOf(dialog, id), text); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Click(int id) {
    return Do([id](CDialog& dialog) { control_widgets::UserClick(ControlOf(dialog, id)); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Choose(int id, int index) {
    return Do([id, index](CDialog& dialog) { control_widgets::UserChoose(ControlOf(dialog, id), index); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Slide(int id, int position) {
    return Do(
        [id, position](CDialog& dialog) { control_widgets::UserSlide(ControlOf(dialog, id), position); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Key(int virtualKey) {
    return Do([virtualKey](CDialog& dialog) {
        CWnd* focus = CWnd::GetFocus();
        // The focus counts only when it is a direct child of this dialog; otherwise the dialog
        // itself gets the key.
        CWnd* target = focus && focus->GetParent() == &dialog ? focus : &dialog;
        target->PostMessage(WM_KEYDOWN, WPARAM(virtualKey), 1);
        // The key was only posted, so the event loop has to run for it to arrive within this step.
        Settle();
    });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::FireTimer(std::uintptr_t timerId) {
    return Do([timerId](CDialog& dialog) { dialog.SendMessage(WM_TIMER, timerId); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Wait(int milliseconds) {
    return Do([milliseconds](CDialog& dialog) {
        QElapsedTimer clock;
        clock.start();
        // Short turns of 5 ms let the clock and the dialog's end be looked at again between
        // events.
        while (clock.elapsed() < milliseconds && !dialog.HasEnded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Close() {
    return Do([](CDialog& dialog) { dialog.SendMessage(WM_CLOSE); });
}

ScriptedDialogs::Script& ScriptedDialogs::Script::Do(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs::ScriptedDialogs(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure)), m_previous(ModalDialogDriver::Install(this)) {
    GuiApplication::Ensure();
}

ScriptedDialogs::~ScriptedDialogs() {
    ModalDialogDriver::Install(m_previous);
}

ScriptedDialogs::Script& ScriptedDialogs::Expect(UINT templateId) {
    // A deque keeps references to its elements valid when it grows at the end, so a script can
    // still be extended after later Expect calls, until Drive takes it.
    m_scripts.emplace_back(templateId);
    return m_scripts.back();
}

void ScriptedDialogs::Drive(CDialog& dialog) {
    if (m_scripts.empty()) {
        Fail(dialog, "unscripted dialog");
        return;
    }
    // Taken off the queue before any step runs, so a step that brings up another dialog finds the
    // following script at the front.
    const Script script = std::move(m_scripts.front());
    m_scripts.pop_front();
    if (script.TemplateId() != dialog.GetTemplateId()) {
        Fail(dialog, "dialog " + std::to_string(dialog.GetTemplateId()) + " came instead of " +
                         std::to_string(script.TemplateId()));
        return;
    }
    std::size_t done = 0;
    for (const Step& step : script.Steps()) {
        if (dialog.HasEnded())
            break;
        Settle();
        step(dialog);
        // Counts the steps run: if the third of five ends the dialog, done stays 3 and the failure
        // reports 2 steps left.
        ++done;
        Settle();
    }
    if (!dialog.HasEnded())
        Fail(dialog, "script done with the dialog still open");
    else if (done < script.Steps().size())
        Fail(dialog, "dialog ended with " + std::to_string(script.Steps().size() - done) + " steps left");
}

void ScriptedDialogs::Fail(CDialog& dialog, const std::string& problem) {
    const std::string message = problem + ": \"" + dialog.GetWindowTextString().GetString() + "\"";
    if (!m_onFailure) {
        // Never wait for a user who is not there.
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
    m_onFailure(message);
    // Fail is also called for a dialog that ended too early, which must not be ended twice.
    if (!dialog.HasEnded())
        dialog.EndDialog(IDCANCEL);
}
