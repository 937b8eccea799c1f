/*
 * Declares a dialog that tests can steer and read from outside: they set the public fields and the
 * start-up callback, run the dialog and then inspect the log and the values. The control ids tie
 * the template, the message map and the data exchange together, so a changed id must stay unique
 * within the dialog.
 */
#pragma once
// Small dialogs for the dialog tests: their templates and a dialog that logs every notification.

#include "platform/gui/CComboBox.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CSliderCtrl.h"

#include <functional>
#include <string>
#include <vector>

namespace test_dialogs {

constexpr UINT kControlsDialog = 300;
constexpr UINT kNestedDialog = 301;
constexpr int kEdit = 1001;
constexpr int kCombo = 1002; // editable
constexpr int kRadioA = 1003;
constexpr int kRadioB = 1004;
constexpr int kCheck = 1005;
constexpr int kSlider = 1006;
constexpr int kSortedList = 1007; // sorted drop-down list
constexpr int kList = 1008;
constexpr int kPushLikeA = 1009;
// Not next to kPushLikeA: a call over the range 1009 to 1013 would also take in the three edits
// from 1010 to 1012.
constexpr int kPushLikeB = 1013;
constexpr int kVelocity = 1010; // double 0.01 .. 0.3
constexpr int kCount = 1011;    // int 0 .. 100
constexpr int kThickness = 1012;
constexpr int kFrame = 1014;
constexpr int kNestButton = 1015;
constexpr int kThicknessLabel = 1016; // "Thic&kness:", just before kThickness

void RegisterTemplates();

class LoggingDialog : public CDialog {
public:
    explicit LoggingDialog(UINT id = kControlsDialog) : CDialog(id) {}

    // Entries are added in order of arrival and are not cleared when the dialog is shown again.
    std::vector<std::string> log;
    // The starting values of velocity and count must lie within the limits checked in
    // DoDataExchange.
    double velocity = 0.1;
    int count = 5;
    double thickness = 1.5;
    // This and the slider have no window until the first data exchange attaches them.
    CComboBox sorted;
    CSliderCtrl slider;
    // Runs inside OnInitDialog, after the base.
    std::function<void(LoggingDialog&)> onInit;
    int timerTicks = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEditChange() { log.push_back("edit change"); }
    void OnComboSel() { log.push_back("combo select"); }
    void OnComboEdit() { log.push_back("combo edit"); }
    void OnRadioA() { log.push_back("radio A"); }
    void OnRadioB() { log.push_back("radio B"); }
    void OnCheck();
    void OnPushLikeA() { log.push_back("push-like A"); }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnTimer(UINT_PTR id);
    void OnNest();
    DECLARE_MESSAGE_MAP()
};

} // namespace test_dialogs
