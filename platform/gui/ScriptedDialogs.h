#pragma once
// A test's user for modal dialogs. For each dialog expected, in order, a script of actions
// (type into a control, click, choose an entry, move a slider, press a key, fire a timer, let
// time pass, or any check of the dialog's state) runs while the dialog is up. A dialog with no
// script left, of another template than expected, or still open when its script is done, fails
// at once: by default the process stops with the dialog's caption.

#include "platform/gui/ModalDialogDriver.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedDialogs : public IModalDialogDriver {
public:
    using Step = std::function<void(CDialog& dialog)>;
    using FailureHandler = std::function<void(const std::string& problem)>;

    class Script {
    public:
        explicit Script(UINT templateId) : m_templateId(templateId) {}
        Script& Type(int id, std::string text);
        Script& Click(int id);
        // An entry of a combo box or list box.
        Script& Choose(int id, int index);
        Script& Slide(int id, int position);
        // Posted to the control with the focus (or the dialog), as a key press arrives.
        Script& Key(int virtualKey);
        Script& FireTimer(std::uintptr_t timerId);
        // Runs the event loop for that long: timers tick, posted messages arrive.
        Script& Wait(int milliseconds);
        Script& Close();
        Script& Do(Step step);

        UINT TemplateId() const { return m_templateId; }
        const std::vector<Step>& Steps() const { return m_steps; }

    private:
        UINT m_templateId;
        std::vector<Step> m_steps;
    };

    explicit ScriptedDialogs(FailureHandler onFailure = {});
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    ~ScriptedDialogs() override;

    Script& Expect(UINT templateId);
    std::size_t Unused() const { return m_scripts.size(); }

    void Drive(CDialog& dialog) override;

private:
    void Fail(CDialog& dialog, const std::string& problem);

    FailureHandler m_onFailure;
    IModalDialogDriver* m_previous;
    std::deque<Script> m_scripts;
};
