// The data-processing command and the hyperbola velocity calibration, which hand over to each
// other: the dialog's hyperbola button starts a calibration, whose end runs the dialog again.

#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/DocMainFrame.h"
#include "karvel/doc/ProcessingDialog.h"
#include "karvel/runtime/CodeLogger.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/Rounding.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CWinApp.h"

namespace {

// Velocities that agree to this many decimals in m/ns count as unchanged: 0.1004 and 0.1001 both
// round to 0.100, so ending a calibration between them asks nothing.
constexpr int kVelocityDecimals = 3;

double InMetresPerNanosecond(const KTQ::SMeasure& velocity) {
    return KTQ::CMeasure::ConvertTo(velocity, KTQ::eMeterPerNanosecond).value;
}

// Velocities are shown in the display unit per ns; metres when the display unit is no length.
KTQ::EUnitType DisplaySpeedUnit(KTQ::EUnitType displayUnit) {
    const KTQ::EUnitType distance = KTQ::CMeasure::IsDistanceUnit(displayUnit) ? displayUnit : KTQ::eMeter;
    // A speed unit packs the distance into the high 16 bits and the time into the low 16;
    // GetCrossSectionDepthLimit takes the time out again with the mask 0xFFFF.
    return KTQ::EUnitType((int(distance) << 16) + KTQ::eNanosecond);
}

bool MainFrameClosing() {
    // With no main window, or one that is not an IDocMainFrame, the cast gives null and the answer
    // is false.
    const auto* frame = dynamic_cast<const IDocMainFrame*>(AfxGetMainWnd());
    return frame && frame->IsClosing();
}

} // namespace

int CKVLDoc::GetCalibrationState() const {
    return m_calibrationState;
}

void CKVLDoc::OnToolDataprocessing() {
    KVL_TRACE();
    IProcessingDialog* dialog = m_pProcessingDlg;
    if (!dialog)
        return;
    if (dialog->GetHyperbolaFlag()) {
        // Back from a calibration: the edits made before it stay, the velocity is its result.
        dialog->GetWorkingSettings()->GPRVelocity = KTQ::CMeasure::ConvertTo(
            KTQ::SMeasure(m_hyperbola.velocity, KTQ::eMeterPerNanosecond), m_hyperbola.currentVelocity.unit);
    } else {
        const SKVLSettings copy = m_settings;
        dialog->LoadSettings(&copy);
    }
    const INT_PTR result = dialog->DoModal();
    if (result == IDOK || result == IDCANCEL) {
        // Cleared before the saves: they notify the views, and GetVelocity answers with the
        // hyperbola's velocity as long as the state is not 0.
        m_calibrationState = 0;
        // Cancel re-applies the settings of the opening, which undoes every preview.
        const SKVLSettings applied =
            result == IDOK ? *dialog->GetWorkingSettings() : *dialog->GetInitialSettings();
        // Both saves compare first, so a run that changed nothing causes no update.
        SaveViewSettings(&applied);
        SaveProcessParams(&applied);
        return;
    }
    if (result != IProcessingDialog::kHyperbolaResult)
        return;
    // The state is 0 here, so this call starts a calibration and sets state 1. The lines after it
    // must follow: they turn the state into -1, which marks the dialog as the origin, and replace
    // the document's velocity with the one being edited in the dialog.
    OnToolHyperbolavelocitycalibration();
    m_calibrationState = -1;
    const KTQ::SMeasure velocity = dialog->GetWorkingSettings()->GPRVelocity;
    m_hyperbola.velocity = InMetresPerNanosecond(velocity);
    m_hyperbola.currentVelocity = velocity;
    // The start has already notified the views with the document's velocity; this second hint
    // follows the switch to the dialog's.
    UpdateAllViews(nullptr, kHintCalibrationFromDialog);
}

void CKVLDoc::OnUpdateToolDataprocessing(CCmdUI* ui) {
    ui->Enable(m_calibrationState == 0);
}

void CKVLDoc::OnUpdateToolHyperbolavelocitycalibration(CCmdUI* ui) {
    ui->SetCheck(m_calibrationState != 0 ? 1 : 0);
}

void CKVLDoc::OnToolHyperbolavelocitycalibration() {
    KVL_TRACE();
    if (m_calibrationState == 0) {
        StartCalibration();
    } else if (m_calibrationState == 1 || m_calibrationState == -1) {
        // Cancel leaves the state and the time slicing as they are, so neither the hint nor the
        // raised frame follows.
        if (!EndCalibration())
            return;
    } else {
        return;
    }
    UpdateAllViews(nullptr, kHintCalibration);
    if (CFrameWnd* frame = GetFirstViewFrame())
        frame->BringWindowToTop();
}

void CKVLDoc::StartCalibration() {
    // Comes first because it backs up the settings before slicing by time is forced on.
    SwitchCalibrationSettings(false);
    m_calibrationState = 1;
    // The plain number in m/ns is the value under calibration; currentVelocity keeps the starting
    // velocity with its unit, and EndCalibration compares the two.
    m_hyperbola.velocity = InMetresPerNanosecond(m_settings.GPRVelocity);
    m_hyperbola.currentVelocity = m_settings.GPRVelocity;
    CView* crossSection = nullptr;
    if (!m_selection.GetCrossSectionView(crossSection))
        PostToMainFrame(kNewCrossSectionViewCommand);
}

bool CKVLDoc::EndCalibration() {
    const double current = InMetresPerNanosecond(m_hyperbola.currentVelocity);
    const bool closing = MainFrameClosing();
    // A closing main frame ends the calibration without a question, and a changed velocity is then
    // not saved.
    if (KTQ::Round(m_hyperbola.velocity, kVelocityDecimals) == KTQ::Round(current, kVelocityDecimals) ||
        closing) {
        SwitchCalibrationSettings(true);
    } else {
        const KTQ::EUnitType unit = DisplaySpeedUnit(m_settings.DisplayUnit);
        const std::string symbol = KTQ::CMeasure::UnitToString(unit);
        CString question;
        question.Format(
            "Do you wish to change the velocity?\nCurrent velocity:\t%.3f %s\nNew velocity:\t%.3f %s",
            KTQ::CMeasure::ConvertTo(m_hyperbola.currentVelocity, unit).value, symbol.c_str(),
            KTQ::CMeasure::ConvertTo(m_hyperbola.velocity, KTQ::eMeterPerNanosecond, unit), symbol.c_str());
        const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false; // the calibration goes on
        // Must precede the copy of m_settings below, or the time slicing forced for the
        // calibration would be saved as the user's own choice.
        SwitchCalibrationSettings(true);
        // In state -1 a Yes saves nothing here: the new velocity stays in m_hyperbola, from where
        // OnToolDataprocessing puts it into the dialog's working settings. A No puts the old
        // velocity back, so the dialog receives that one.
        if (answer == IDYES && m_calibrationState == 1) {
            SProcessParams params = m_settings;
            params.GPRVelocity = KTQ::SMeasure(
                KTQ::CMeasure::ConvertTo(m_hyperbola.velocity, KTQ::eMeterPerNanosecond, unit), unit);
            SaveProcessParams(&params);
        } else if (answer != IDYES) {
            m_hyperbola.velocity = current;
        }
    }
    const bool fromDialog = m_calibrationState == -1;
    // The dialog run decides the state anew: its hyperbola button starts the next calibration.
    m_calibrationState = 0;
    // This runs the dialog modally inside the ending, so another calibration may already be under
    // way when it returns. While the main frame closes, the dialog stays shut.
    if (fromDialog && !closing)
        OnToolDataprocessing();
    return true;
}
