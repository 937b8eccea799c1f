/*
 * Runs a modal settings dialog over a working copy of a document's settings. LoadSettings must
 * fill that copy before DoModal; OnInitDialog then turns it into m_values, numbers in the display
 * unit, and from there into radios, check boxes and edits. Click handlers change m_values, grey
 * controls through EnableControls and turn Preview on, while several edits are read only when
 * their numbers are needed. Preview, "OK", the hyperbola button and a unit switch write m_values
 * back into the working copy. Greying, the three data rectangles and the resolution list are
 * worked out again from m_values and the survey whenever these change.
 */
#include "karvel/shell/DataProcessingDlg.h"

#include "karvel/data/QsfGprLines.h"
#include "karvel/doc/DocIniSettings.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/ProgramFolder.h"
#include "karvel/runtime/VelocityRange.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/DataProcessingDlgTemplate.h"
#include "karvel/shell/DataProcessingEnabling.h"
#include "karvel/shell/DataProcessingExchange.h"
#include "karvel/shell/DataProcessingLabels.h"
#include "karvel/shell/DataProcessingSlicing.h"
#include "karvel/shell/DataProcessingValueMap.h"
#include "karvel/shell/KVL.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/win/WinFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

using ValueMap = CDataProcessingValueMap;

// Room for 399 characters and the terminator. The longest "%lf" text of a double, a sign, 309
// digits, the point and six decimals, takes 317, so the largest number still fits.
constexpr int kBufferSize = 400;
constexpr int kLabelSize = 64;
// The mouse mode that SwitchUnit ends by setting mode 0.
constexpr int kMouseModeMeasure = 4;
constexpr const char* kReadMeName = "VelocityReadMe.txt";

// Reads an INI count; a count of 0 or below would divide the rectangle by nothing.
int ReadCount(const char* key, int fallback) {
    INIAccess* ini = GetAppIniAccess();
    // Without INI access the fallback is returned as it is, so callers must pass a count above 0.
    return ini ? CDocIniSettings::ReadResolutionCount(*ini, key, fallback) : fallback;
}

// The dialog's data exchange as the rules' fields.
class DialogFields : public CDataProcessingExchange::IFields {
public:
    // Borrows the exchange object, so a DialogFields must not outlive the DoDataExchange call that
    // made it.
    explicit DialogFields(CDataExchange* pDX) : m_pDX(pDX) {}
    // The direction comes from the exchange object: the same call fills the edit or reads it into
    // `value`.
    void Number(int id, double& value) override { DDX_Text(m_pDX, id, value); }
    // Must directly follow the Number call of the same field, because a failed check points the
    // user to the control exchanged last.
    void Range(double value, double low, double high) override { DDV_MinMaxDouble(m_pDX, value, low, high); }

private:
    CDataExchange* m_pDX;
};

// With its trailing separator; tools and tests without an application use the same folder.
CString ProgramFolder() {
    CString folder;
    // The application's folder comes first; the general lookup steps in both when there is no
    // application and when it gives an empty folder.
    if (CKVLApp* app = GetKVLApp())
        app->GetAppFolder(folder);
    if (folder.IsEmpty())
        GetProgramFolder(folder);
    return folder;
}

// One number between a control's text and a double, "%lf" both ways, without any check. Text
// that does not scan, or scans as no finite number, leaves the value as it was.
void ExchangeDlgItemDouble(CWnd* dialog, int controlId, double* value, bool toControl) {
    // A control that the dialog does not have is passed over, and the value stays.
    CWnd* control = dialog->GetDlgItem(controlId);
    if (!control)
        return;
    if (toControl) {
        char text[kBufferSize];
        // Six decimals are shown, so a value of 0.1234567 becomes "0.123457" and reads back as
        // that rounded number.
        std::snprintf(text, sizeof text, "%lf", *value);
        control->SetWindowText(text);
        return;
    }
    const std::string text =
        std::string(control->GetWindowTextString().GetString()).substr(0, kBufferSize - 1);
    double read = 0.0;
    // Only the start of the text has to be a number: "12abc" gives 12, while "abc" and an empty
    // edit leave the value alone. "inf" and "nan" do scan, hence the separate finite check.
    if (std::sscanf(text.c_str(), "%lf", &read) == 1 && std::isfinite(read))
        *value = read;
}

} // namespace

// Edit controls send EN_CHANGE when code sets their text as well as when the user types, so the
// OnEnChange handlers in this map also run while the dialog fills itself. They have to tolerate
// being called with the numbers already stored.
IMPLEMENT_DYNAMIC(CDataProcessingDlg, CDialog)

BEGIN_MESSAGE_MAP(CDataProcessingDlg, CDialog)
ON_BN_CLICKED(IDC_DATALIMIT_OUTER, &CDataProcessingDlg::OnBnClickedDataLimitOuter)
ON_BN_CLICKED(IDC_DATALIMIT_CLIPPED, &CDataProcessingDlg::OnBnClickedDataLimitClipped)
ON_BN_CLICKED(IDC_DATALIMIT_INNER, &CDataProcessingDlg::OnBnClickedDataLimitInner)
ON_BN_CLICKED(IDC_DATALIMIT_USER, &CDataProcessingDlg::OnBnClickedDataLimitUser)
ON_BN_CLICKED(IDC_METRIC, &CDataProcessingDlg::OnBnClickedMetric)
ON_BN_CLICKED(IDC_IMPERIAL, &CDataProcessingDlg::OnBnClickedImperial)
ON_BN_CLICKED(IDC_HYPERBOLA, &CDataProcessingDlg::OnBnClickedHyperbola)
ON_BN_CLICKED(IDC_DEFAULTS, &CDataProcessingDlg::OnBnClickedDefaults)
ON_BN_CLICKED(IDC_APPLY, &CDataProcessingDlg::OnBnClickedApply)
ON_BN_CLICKED(IDOK, &CDataProcessingDlg::OnBnClickedOk)
ON_BN_CLICKED(IDCANCEL, &CDataProcessingDlg::OnBnClickedCancel)
ON_EN_CHANGE(IDC_DATALIMIT_LOWER, &CDataProcessingDlg::OnEnChangeDataLimitLower)
ON_EN_CHANGE(IDC_DATALIMIT_LEFT, &CDataProcessingDlg::OnEnChangeDataLimitLeft)
ON_EN_CHANGE(IDC_DATALIMIT_UPPER, &CDataProcessingDlg::OnEnChangeDataLimitUpper)
ON_EN_CHANGE(IDC_DATALIMIT_RIGHT, &CDataProcessingDlg::OnEnChangeDataLimitRight)
ON_BN_CLICKED(IDC_MAXDEPTH_USER, &CDataProcessingDlg::OnBnClickedMaxDepthUser)
ON_BN_CLICKED(IDC_INTLIMIT_AUTO, &CDataProcessingDlg::OnBnClickedIntLimitAuto)
ON_BN_CLICKED(IDC_INTLIMIT_USER, &CDataProcessingDlg::OnBnClickedIntLimitUser)
ON_EN_CHANGE(IDC_AMPLITUDE_EQ, &CDataProcessingDlg::OnEnChangeAmplitudeEq)
ON_EN_CHANGE(IDC_START_GAIN, &CDataProcessingDlg::OnEnChangeStartGain)
ON_EN_CHANGE(IDC_MAX_GAIN, &CDataProcessingDlg::OnEnChangeMaxGain)
ON_EN_CHANGE(IDC_EDIT_VELOCITY, &CDataProcessingDlg::OnEnChangeEditVelocity)
ON_EN_CHANGE(IDC_THICKNESS, &CDataProcessingDlg::OnEnChangeThickness)
ON_EN_CHANGE(IDC_OVERLAP, &CDataProcessingDlg::OnEnChangeOverlap)
ON_EN_CHANGE(IDC_MAXDEPTH, &CDataProcessingDlg::OnEnChangeMaxDepth)
ON_EN_CHANGE(IDC_INTLIMIT, &CDataProcessingDlg::OnEnChangeIntLimit)
ON_BN_CLICKED(IDC_AMPLITUDE_EQ_AUTO, &CDataProcessingDlg::OnBnClickedAmplitudeEqAuto)
ON_BN_CLICKED(IDC_AMPLITUDE_EQ_USER, &CDataProcessingDlg::OnBnClickedAmplitudeEqUser)
ON_BN_CLICKED(IDC_BTN_VELQUESTION, &CDataProcessingDlg::OnBnClickedBtnVelquestion)
ON_BN_CLICKED(IDC_MAXDEPTH_AUTO, &CDataProcessingDlg::OnBnClickedMaxDepthAuto)
ON_BN_CLICKED(IDC_MIGRATION, &CDataProcessingDlg::OnBnClickedMigration)
ON_BN_CLICKED(IDC_AMPLITUDE_EQUALIZATION, &CDataProcessingDlg::OnBnClickedAmplitudeEqualization)
ON_BN_CLICKED(IDC_BACKGROUND_SUBTRACTION, &CDataProcessingDlg::OnBnClickedBackgroundSubtraction)
ON_BN_CLICKED(IDC_SLICE_PROCESSING, &CDataProcessingDlg::OnBnClickedSliceProcessing)
ON_CBN_EDITCHANGE(IDC_RESOLUTION, &CDataProcessingDlg::OnCbnEditchangeResolution)
ON_CBN_SELCHANGE(IDC_RESOLUTION, &CDataProcessingDlg::OnCbnSelchangeResolution)
ON_BN_CLICKED(IDC_SLICE_DEPTH, &CDataProcessingDlg::OnBnClickedSliceDepth)
ON_BN_CLICKED(IDC_SLICE_TIME, &CDataProcessingDlg::OnBnClickedSliceTime)
ON_BN_CLICKED(IDC_TOTAL_BACKGROUND, &CDataProcessingDlg::OnBnClickedTotalBackground)
ON_BN_CLICKED(IDC_LOCAL_BACKGROUND, &CDataProcessingDlg::OnBnClickedLocalBackground)
ON_EN_CHANGE(IDC_EDIT_BGRSUBSIZE, &CDataProcessingDlg::OnEnChangeEditBgrsubsize)
ON_BN_CLICKED(IDC_DIALOG_OPEN_AUTO, &CDataProcessingDlg::OnBnClickedDialogOpenAuto)
ON_BN_CLICKED(IDC_DEWOW, &CDataProcessingDlg::OnBnClickedDewow)
ON_BN_CLICKED(IDC_ENVELOPE, &CDataProcessingDlg::OnBnClickedEnvelope)
END_MESSAGE_MAP()

CDataProcessingDlg::CDataProcessingDlg(CKVLDoc* document, CWnd* parent)
    : CDialog(IDD_DATAPROCESSING, parent), m_pDocument(document), m_minVelocity(0.0, KTQ::eMeter),
      m_maxVelocity(0.0, KTQ::eMeter), m_survey(document) {
    KVL_TRACE();
    // The index order of low, medium and high is what the resolution suggestions receive; with the
    // fallbacks the array is 250, 500, 1000.
    m_resolutionCounts[2] = ReadCount("HighResolution", 1000);
    m_resolutionCounts[1] = ReadCount("MediumResolution", 500);
    m_resolutionCounts[0] = ReadCount("LowResolution", 250);
    // Read once per dialog object, so a change of the INI limits shows only in a dialog
    // constructed later.
    const CVelocityRange velocities =
        CVelocityRange::Read(GetAppIniAccess(), {0.01, CVelocityRange::kLargest});
    // Only the number is set; the unit stays the metre given in the initializer list.
    m_minVelocity.value = velocities.minimum;
    m_maxVelocity.value = velocities.maximum;
}

CDataProcessingDlg::~CDataProcessingDlg() = default;

// Has to run before the first dialog is shown, since the constructor names its template only by
// id. The maker returns a plain `new` object without a parent window, so whoever calls the maker
// has to see to its deletion.
void CDataProcessingDlg::Install() {
    ResourceTable::AddDialog(IDD_DATAPROCESSING, DataProcessingDlgTemplate());
    IProcessingDialog::SetMaker([](CKVLDoc* document) { return new CDataProcessingDlg(document); });
}

// Copies the settings twice and keeps no pointer to them; `settings` must not be null. The working
// copy takes the edits, while the initial one stays untouched as the baseline that Initialize
// compares with.
void CDataProcessingDlg::LoadSettings(const SKVLSettings* settings) {
    KVL_TRACE();
    m_workingSettings = *settings;
    m_initialSettings = *settings;
}

// Serves both directions: the base OnInitDialog runs it to fill the controls, UpdateData(TRUE) to
// read and check them. The limits are gathered anew on every run because they depend on the
// survey.
void CDataProcessingDlg::DoDataExchange(CDataExchange* pDX) {
    KVL_TRACE();
    CDataProcessingExchange::SLimits limits;
    limits.traceStep = m_survey.TraceStep();
    CDialog::DoDataExchange(pDX);
    limits.minimumVelocity = m_minVelocity;
    limits.maximumVelocity = m_maxVelocity;
    limits.maximumResolution = m_survey.MaxResolution();
    // A callback rather than a number, so the depth is computed when the rules ask for it, from
    // m_values as they stand at that moment. The argument is unused because GetMaxDepth reads
    // m_values itself.
    limits.maxDepth = [this](const SDataProcessingValues&) { return GetMaxDepth(); };
    DialogFields fields(pDX);
    CDataProcessingExchange::Run(fields, m_values, limits);
    // These bind the button, check and combo members to their windows on the first run; until then
    // the members have no window to act on.
    DDX_Control(pDX, IDC_APPLY, m_previewButton);
    DDX_Control(pDX, IDC_BACKGROUND_SUBTRACTION, m_backgroundSubtractionCheck);
    DDX_Control(pDX, IDC_SLICE_PROCESSING, m_sliceProcessingCheck);
    DDX_Control(pDX, IDC_MIGRATION, m_migrationCheck);
    DDX_Control(pDX, IDC_DEWOW, m_dewowCheck);
    DDX_Control(pDX, IDC_ENVELOPE, m_envelopeCheck);
    DDX_Control(pDX, IDC_AMPLITUDE_EQUALIZATION, m_amplitudeEqualizationCheck);
    DDX_Control(pDX, IDC_RESOLUTION, m_resolutionCombo);
    DDX_Control(pDX, IDC_DIALOG_OPEN_AUTO, m_dialogOpenAutoCheck);
}

BOOL CDataProcessingDlg::OnInitDialog() {
    KVL_TRACE();
    // The base call runs DoDataExchange and so binds m_resolutionCombo and the other control
    // members, which everything below uses.
    CDialog::OnInitDialog();
    // The list's one blank entry until the first fill.
    m_resolutionCombo.AddString(" ");
    Initialize(false);
    // TRUE leaves the initial keyboard focus to the system.
    return TRUE;
}

// Fills the whole dialog from the working copy, on opening with `defaults` false and for the
// Defaults button with true. The order matters: updating the controls may change the data limits
// and the resolution in m_values, so the samples and the edits come after it.
void CDataProcessingDlg::Initialize(bool defaults) {
    KVL_TRACE();
    // The defaults go into the working copy alone; m_initialSettings keeps what LoadSettings gave.
    if (defaults)
        m_pDocument->LoadProcessingDlgParamsFromINI(&m_workingSettings, &m_workingSettings);
    LoadDialogValuesFromStruct(m_workingSettings);
    UpdateDialogControlsFromValues();
    PopulateResolutionSamples();
    UpdateLabelUnits();
    UpdateEditBoxes(true);
    // Filling the edits turned Preview on; what counts is whether anything differs.
    const SProcessParams& process = m_workingSettings;
    const SViewSettings& view = m_workingSettings;
    // Defaults turn Preview on even if they equal the initial settings. On opening the copies can
    // already differ, because EnableControls may have written the document's computed gains into
    // the working one.
    EnablePreview(defaults || process != m_initialSettings ||
                  view != static_cast<const SViewSettings&>(m_initialSettings));
}

void CDataProcessingDlg::LoadDialogValuesFromStruct(const SKVLSettings& settings) {
    KVL_TRACE();
    KTQ::SMeasure separation(0.0, KTQ::eMeter);
    // With a user-chosen interpolation limit the average is not asked for, and the separation
    // stays 0 m.
    if (!settings.InterpolationLimitUser)
        m_survey.AverageLineSeparation(separation);
    m_values = ValueMap::Load(settings, separation);
}

// Stores m_values as they stand, without looking at the controls. Callers first bring in typed
// text with UpdateEditBoxes(false) or a checked data exchange, or it would be missing from the
// result.
void CDataProcessingDlg::SaveDialogValuesToStruct(SKVLSettings& settings) {
    KVL_TRACE();
    ValueMap::Save(m_values, settings);
}

void CDataProcessingDlg::Exchange(int id, double& value, bool toControl) {
    ExchangeDlgItemDouble(this, id, &value, toControl);
}

// Moves the edit numbers in one direction without range checks. Handlers that recompute something
// call it with false first and with true afterwards, so that typed text enters the computation and
// is not overwritten by older values.
void CDataProcessingDlg::UpdateEditBoxes(bool toControls) {
    KVL_TRACE();
    SDataProcessingValues& v = m_values;
    // Writing an edge or the velocity raises its change handler, which reads the same edit back;
    // m_values then holds the number as shown, rounded to six decimals.
    Exchange(IDC_DATALIMIT_UPPER, v.DataLimitTop, toControls);
    Exchange(IDC_DATALIMIT_LEFT, v.DataLimitLeft, toControls);
    Exchange(IDC_DATALIMIT_LOWER, v.DataLimitBottom, toControls);
    Exchange(IDC_DATALIMIT_RIGHT, v.DataLimitRight, toControls);
    // The local window size is written in every case but read only while local subtraction is in
    // use; otherwise the value keeps its last number.
    if (toControls || (v.BackgroundSubtraction && v.BackgroundSubtractionLocal))
        Exchange(IDC_EDIT_BGRSUBSIZE, v.BgrSubLocalValue, toControls);
    Exchange(IDC_EDIT_VELOCITY, v.GPRVelocity, toControls);
    Exchange(IDC_RESOLUTION, v.SliceResolution, toControls);
    Exchange(IDC_THICKNESS, v.SliceThickness, toControls);
    Exchange(IDC_MAXDEPTH, v.MaxSliceDepth, toControls);
    Exchange(IDC_INTLIMIT, v.InterpolationLimit, toControls);
    // The same rule for the three gains: with equalization off, whatever their edits show does not
    // reach m_values.
    if (toControls || v.AmplitudeEqualization) {
        Exchange(IDC_AMPLITUDE_EQ, v.AmplitudeAttenuation, toControls);
        Exchange(IDC_START_GAIN, v.AmpEqStartGain, toControls);
        Exchange(IDC_MAX_GAIN, v.AmpEqMaxGain, toControls);
    }
    Exchange(IDC_OVERLAP, v.SliceOverlap, toControls);
}

// Sets radios and check boxes from m_values. Checking a button from code sends no click message,
// so the toggling handlers do not flip the values here, and the data-limit handler has to be
// called by hand.
void CDataProcessingDlg::UpdateDialogControlsFromValues() {
    KVL_TRACE();
    // A reference, not a copy: `v` shows the changes that the calls below make to m_values, which
    // is why the stored kind is saved separately.
    const SDataProcessingValues& v = m_values;
    // The rectangles the lines give, first: a stored kind that they cannot give falls back, with
    // the rectangle of the kind it falls back to, before a radio is checked.
    const int stored = v.DataLimitType;
    CheckAvailableDataLimits();
    // Kind 3 has no rectangle from the lines, so the user's edges stay. If a stored 2 falls back
    // to 1, for example, the clipped rectangle replaces the inner one's edges.
    if (v.DataLimitType != stored && v.DataLimitType != 3)
        TakeDataLimit(v.DataLimitType);
    // Follows the fallback because the suggested resolutions are worked out from the edges.
    PopulateResolutionOptions();
    // Each handler called here finds its kind already set, so it skips its change branch and only
    // updates the greying and, for kinds 0 to 2, the edge edits.
    switch (v.DataLimitType) {
    case 3:
        CheckRadioButton(IDC_DATALIMIT_OUTER, IDC_DATALIMIT_USER, IDC_DATALIMIT_USER);
        OnBnClickedDataLimitUser();
        break;
    case 2:
        CheckRadioButton(IDC_DATALIMIT_OUTER, IDC_DATALIMIT_USER, IDC_DATALIMIT_INNER);
        OnBnClickedDataLimitInner();
        break;
    case 1:
        CheckRadioButton(IDC_DATALIMIT_OUTER, IDC_DATALIMIT_USER, IDC_DATALIMIT_CLIPPED);
        OnBnClickedDataLimitClipped();
        break;
    case 0:
        CheckRadioButton(IDC_DATALIMIT_OUTER, IDC_DATALIMIT_USER, IDC_DATALIMIT_OUTER);
        OnBnClickedDataLimitOuter();
        break;
    default:
        break;
    }
    // Any unit but the metre shows as imperial.
    CheckRadioButton(IDC_METRIC, IDC_IMPERIAL, v.DisplayUnit == KTQ::eMeter ? IDC_METRIC : IDC_IMPERIAL);
    CheckRadioButton(IDC_MAXDEPTH_AUTO, IDC_MAXDEPTH_USER,
                     v.MaxSliceDepthUser ? IDC_MAXDEPTH_USER : IDC_MAXDEPTH_AUTO);
    CheckRadioButton(IDC_INTLIMIT_AUTO, IDC_INTLIMIT_USER,
                     v.InterpolationLimitAuto ? IDC_INTLIMIT_AUTO : IDC_INTLIMIT_USER);
    m_sliceProcessingCheck.SetCheck(v.SliceProcessing);
    m_migrationCheck.SetCheck(v.Migration);
    m_dewowCheck.SetCheck(v.Dewow);
    m_envelopeCheck.SetCheck(v.Envelope);
    CheckRadioButton(IDC_SLICE_DEPTH, IDC_SLICE_TIME, v.SliceByTime ? IDC_SLICE_TIME : IDC_SLICE_DEPTH);
    m_backgroundSubtractionCheck.SetCheck(v.BackgroundSubtraction);
    CheckRadioButton(IDC_TOTAL_BACKGROUND, IDC_LOCAL_BACKGROUND,
                     v.BackgroundSubtractionLocal ? IDC_LOCAL_BACKGROUND : IDC_TOTAL_BACKGROUND);
    m_amplitudeEqualizationCheck.SetCheck(v.AmplitudeEqualization);
    CheckRadioButton(IDC_AMPLITUDE_EQ_AUTO, IDC_AMPLITUDE_EQ_USER,
                     v.AmplitudeEqualizationUser ? IDC_AMPLITUDE_EQ_USER : IDC_AMPLITUDE_EQ_AUTO);
    m_dialogOpenAutoCheck.SetCheck(v.AutoProcessingDlgOpen);
    // Needed here as well, because a kind outside 0 to 3 calls no handler above that would have
    // set the greying.
    EnableControls();
}

// The text on screen is the input, so from the second call on WithUnits gets labels that already
// carry a unit from an earlier call.
void CDataProcessingDlg::UpdateLabelUnits() {
    KVL_TRACE();
    for (int id : CDataProcessingLabels::kUnitLabels) {
        CString text;
        GetDlgItemText(id, text);
        // At most 63 characters of a label are kept.
        const std::string label = std::string(text.GetString()).substr(0, kLabelSize - 1);
        // Labels of slicing quantities are marked, since slices can be measured in time and these
        // labels then need a time unit instead of a length.
        const bool slicing = std::find(std::begin(CDataProcessingLabels::kSlicingLabels),
                                       std::end(CDataProcessingLabels::kSlicingLabels),
                                       id) != std::end(CDataProcessingLabels::kSlicingLabels);
        SetDlgItemText(
            id, CDataProcessingLabels::WithUnits(label, m_values.DisplayUnit, slicing, m_values.SliceByTime)
                    .c_str());
    }
}

// Works from m_values, not from the edits, so numbers typed but not yet read do not count.
double CDataProcessingDlg::GetMaxDepth() {
    KVL_TRACE();
    return CDataProcessingSlicing::MaxDepth(m_values, m_survey);
}

// Refreshes the three rectangle members that TakeDataLimit copies from, so it has to run before
// that method is used.
void CDataProcessingDlg::CheckAvailableDataLimits() {
    KVL_TRACE();
    bool available[3];
    // The second argument is the kind and the result tells whether the lines give such a
    // rectangle; the index in `available` is the same kind.
    available[2] = m_survey.DataBounds(m_innerLimits, 2);
    available[0] = m_survey.DataBounds(m_outerLimits, 0);
    available[1] = m_survey.DataBounds(m_clippedLimits, 1);
    const int radios[3] = {IDC_DATALIMIT_OUTER, IDC_DATALIMIT_CLIPPED, IDC_DATALIMIT_INNER};
    for (int kind : {2, 1, 0}) {
        // Greys only; nothing in this method turns a radio on again.
        if (!available[kind])
            GetDlgItem(radios[kind])->EnableWindow(FALSE);
    }
    // May change the kind but never the edges. A caller that needs edges to match the new kind has
    // to call TakeDataLimit, as UpdateDialogControlsFromValues does.
    m_values.DataLimitType = CQsfGprLines::FallBack(m_values.DataLimitType, available);
}

// Brings the enabled state of the controls in line with m_values, so handlers change the value
// first and call this afterwards. It also looks after the contents of the three gain edits, which
// depend on the automatic or user mode.
void CDataProcessingDlg::EnableControls() {
    KVL_TRACE();
    CheckAvailableDataLimits();
    for (const auto& state : CDataProcessingEnabling::ControlStates(m_values))
        GetDlgItem(state.id)->EnableWindow(state.enabled);
    // With slicing or equalization off, the gain edits keep the state the table gave them, and
    // their values are not touched.
    if (!m_values.SliceProcessing || !m_values.AmplitudeEqualization)
        return;
    const bool user = m_values.AmplitudeEqualizationUser;
    // In automatic mode the gains that the processing computed; the user's stay as typed.
    if (!user) {
        // The gains go into m_values and the working copy together, so that a later save and a
        // later comparison see the same numbers.
        const SProcessParams* current = m_pDocument->GetProcessParams();
        m_workingSettings.AmplitudeAttenuation = m_values.AmplitudeAttenuation =
            current->AmplitudeAttenuation;
        m_workingSettings.AmpEqStartGain = m_values.AmpEqStartGain = current->AmpEqStartGain;
        m_workingSettings.AmpEqMaxGain = m_values.AmpEqMaxGain = current->AmpEqMaxGain;
    }
    // Compares the mode selected now with the mode last saved in the working copy; the answer
    // decides whether the edits are filled, emptied or left.
    switch (CDataProcessingEnabling::GainEdits(user, m_workingSettings.AmplitudeEqualizationUser)) {
    case CDataProcessingEnabling::EGainEdits::Fill:
        Exchange(IDC_AMPLITUDE_EQ, m_values.AmplitudeAttenuation, true);
        Exchange(IDC_START_GAIN, m_values.AmpEqStartGain, true);
        Exchange(IDC_MAX_GAIN, m_values.AmpEqMaxGain, true);
        break;
    case CDataProcessingEnabling::EGainEdits::Empty:
        // Only the texts go; m_values keep their gains, and UpdateEditBoxes(false) leaves them
        // too, since empty text does not scan.
        for (int id : {IDC_AMPLITUDE_EQ, IDC_START_GAIN, IDC_MAX_GAIN})
            SetDlgItemText(id, "");
        break;
    case CDataProcessingEnabling::EGainEdits::Keep:
        break;
    }
    // Comes after the table's states and overrides them for these three edits: they accept typing
    // only in user mode.
    for (int id : {IDC_AMPLITUDE_EQ, IDC_START_GAIN, IDC_MAX_GAIN})
        GetDlgItem(id)->EnableWindow(user);
}

void CDataProcessingDlg::CalculateSuggestedResolutions(const KTQ::SRectMeasure& rectangle,
                                                       const int (&counts)[3],
                                                       const KTQ::SMeasure& maximumResolution,
                                                       KTQ::SMeasure& suggested, KTQ::SMeasure* resolutions) {
    CResolutionSuggestions::Calculate(rectangle, counts, maximumResolution, suggested, resolutions);
}

// Takes the values as a parameter instead of using m_values, so that SuggestedResolution can ask
// about settings that the dialog does not show.
CResolutionSuggestions::SList CDataProcessingDlg::ResolutionList(const SDataProcessingValues& v) {
    const KTQ::SRectMeasure rectangle(v.DataLimitLeft, v.DataLimitTop, v.DataLimitRight, v.DataLimitBottom,
                                      v.DisplayUnit);
    return CResolutionSuggestions::List(rectangle, m_resolutionCounts, m_survey.MaxResolution());
}

// Touches neither controls nor m_values, so it also works while no dialog window exists; the
// counts it needs were read by the constructor.
KTQ::SMeasure CDataProcessingDlg::SuggestedResolution(const SKVLSettings& settings) {
    KVL_TRACE();
    // The line separation plays no part in the data rectangle.
    const SDataProcessingValues values = ValueMap::Load(settings, KTQ::SMeasure(0.0, KTQ::eMeter));
    // The list's number is in the display unit of the given settings, so that unit has to go with
    // it.
    return KTQ::SMeasure(ResolutionList(values).suggested, values.DisplayUnit);
}

// Rebuilds the list for the current edges and is therefore called whenever an edge or the
// data-limit kind changes.
void CDataProcessingDlg::PopulateResolutionOptions() {
    KVL_TRACE();
    const CResolutionSuggestions::SList list = ResolutionList(m_values);
    m_resolutionCombo.ResetContent();
    for (const std::string& entry : list.entries)
        m_resolutionCombo.AddString(entry.c_str());
    // A resolution of 0 stands for "none chosen" and takes the suggestion. Any other number
    // survives: 0.05 stays 0.05 even if the new rectangle suggests something else.
    if (!ValueMap::Differs(m_values.SliceResolution, 0.0)) {
        m_resolutionCombo.SelectString(-1, list.entries[list.marked].c_str());
        m_values.SliceResolution = list.suggested;
    }
    // Emptying the list also clears the combo's edit field, so the number has to be shown again.
    ShowResolution();
}

// The number alone: an entry's label would fail the number check of "OK" and "Preview".
void CDataProcessingDlg::ShowResolution() {
    char text[kBufferSize];
    std::snprintf(text, sizeof text, "%f", m_values.SliceResolution);
    m_resolutionCombo.SetWindowText(text);
}

void CDataProcessingDlg::PopulateResolutionSamples() {
    KVL_TRACE();
    // Display units per metre: 1 in metres, about 3.28 in feet. Scaling the line positions by it
    // puts them in the same unit as the slice resolution and the edges.
    const double metre = KTQ::CMeasure::ConvertTo(1.0, KTQ::eMeter, m_values.DisplayUnit);
    const SLinePositions lines = m_survey.LinePositions().ConvertedTo(metre);
    SetDlgItemText(IDC_RESOLUTION_SAMPLES, CResolutionSuggestions::SamplesText(m_values, lines).c_str());
}

// An enabled Preview button tells the user that something may differ from what was applied. Only
// Initialize and OnBnClickedApply can turn it off; the handlers use the default argument and turn
// it on.
void CDataProcessingDlg::EnablePreview(bool enable) {
    m_previewButton.EnableWindow(enable);
}

// `kind` must be 0, 1 or 2; a 3 would index past the array. The rectangles must have been filled
// by CheckAvailableDataLimits.
void CDataProcessingDlg::TakeDataLimit(int kind) {
    SDataProcessingValues& v = m_values;
    const KTQ::SRectMeasure* limits[3] = {&m_outerLimits, &m_clippedLimits, &m_innerLimits};
    const KTQ::SRectMeasure& rectangle = *limits[kind];
    // Each side is converted from the rectangle's own unit: 3.048 m becomes 10 with feet on
    // display.
    auto in = [&](double side) { return KTQ::CMeasure::ConvertTo(side, rectangle.unit, v.DisplayUnit); };
    v.DataLimitTop = in(rectangle.top);
    v.DataLimitLeft = in(rectangle.left);
    v.DataLimitBottom = in(rectangle.bottom);
    v.DataLimitRight = in(rectangle.right);
    v.DataLimitType = kind;
}

void CDataProcessingDlg::SelectDataLimit(int kind) {
    KVL_TRACE();
    SDataProcessingValues& v = m_values;
    // Clicking the kind already in force, or the call made while filling the dialog, leaves edges
    // and resolution list alone and only refreshes greying and edit texts.
    if (v.DataLimitType != kind) {
        TakeDataLimit(kind);
        EnablePreview();
        PopulateResolutionOptions();
        PopulateResolutionSamples();
    }
    EnableControls();
    Exchange(IDC_DATALIMIT_UPPER, v.DataLimitTop, true);
    Exchange(IDC_DATALIMIT_LEFT, v.DataLimitLeft, true);
    Exchange(IDC_DATALIMIT_LOWER, v.DataLimitBottom, true);
    Exchange(IDC_DATALIMIT_RIGHT, v.DataLimitRight, true);
}

void CDataProcessingDlg::OnBnClickedDataLimitOuter() {
    SelectDataLimit(0);
}

void CDataProcessingDlg::OnBnClickedDataLimitClipped() {
    SelectDataLimit(1);
}

void CDataProcessingDlg::OnBnClickedDataLimitInner() {
    SelectDataLimit(2);
}

void CDataProcessingDlg::OnBnClickedDataLimitUser() {
    KVL_TRACE();
    // The edges stay as they are, so typing starts from the rectangle shown last and no edit has
    // to be rewritten.
    if (m_values.DataLimitType != 3) {
        m_values.DataLimitType = 3;
        EnablePreview();
        PopulateResolutionOptions();
        PopulateResolutionSamples();
    }
    EnableControls();
}

// `edge` is in the display unit and `stored` in the unit of the working copy's rectangle. Text
// that is no number, such as a lone "-", leaves the edge unchanged.
void CDataProcessingDlg::EdgeEdited(int id, double& edge, double stored) {
    Exchange(id, edge, false);
    const KTQ::SRectMeasure& limit = m_workingSettings.DataLimit;
    // Stops when the edit merely shows the stored edge: 3.048 m in the working copy against 10 in
    // a dialog set to feet is no difference. Filling the edits with stored edges thus turns no
    // Preview on.
    if (!ValueMap::Differs(edge, KTQ::CMeasure::ConvertTo(stored, limit.unit, m_values.DisplayUnit)))
        return;
    EnablePreview();
    PopulateResolutionOptions();
    PopulateResolutionSamples();
}

void CDataProcessingDlg::OnEnChangeDataLimitLower() {
    EdgeEdited(IDC_DATALIMIT_LOWER, m_values.DataLimitBottom, m_workingSettings.DataLimit.bottom);
}

void CDataProcessingDlg::OnEnChangeDataLimitLeft() {
    EdgeEdited(IDC_DATALIMIT_LEFT, m_values.DataLimitLeft, m_workingSettings.DataLimit.left);
}

void CDataProcessingDlg::OnEnChangeDataLimitUpper() {
    EdgeEdited(IDC_DATALIMIT_UPPER, m_values.DataLimitTop, m_workingSettings.DataLimit.top);
}

void CDataProcessingDlg::OnEnChangeDataLimitRight() {
    EdgeEdited(IDC_DATALIMIT_RIGHT, m_values.DataLimitRight, m_workingSettings.DataLimit.right);
}

void CDataProcessingDlg::OnEnChangeEditVelocity() {
    KVL_TRACE();
    Exchange(IDC_EDIT_VELOCITY, m_values.GPRVelocity, false);
    // The greyed depth limit follows every velocity typed, the earlier one typed back too; one
    // that already shows the velocity's depth stays, so filling the dialog changes nothing.
    if (!m_values.MaxSliceDepthUser && m_values.GPRVelocity >= CDataProcessingSlicing::kMinimumVelocity) {
        const double depth = GetMaxDepth();
        if (ValueMap::Differs(depth, m_values.MaxSliceDepth)) {
            m_values.MaxSliceDepth = depth;
            Exchange(IDC_MAXDEPTH, m_values.MaxSliceDepth, true);
        }
    }
    // The stored velocity is converted to the unit on display before the comparison, so a
    // difference of units alone does not count as a change.
    if (ValueMap::Differs(m_values.GPRVelocity,
                          ValueMap::In(m_workingSettings.GPRVelocity, m_values.SpeedUnit())))
        EnablePreview();
}

void CDataProcessingDlg::OnBnClickedSliceTime() {
    KVL_TRACE();
    if (m_values.SliceByTime)
        return;
    // The thickness, overlap and depth edits do not store their text when it changes. Without this
    // read the conversion would work on older numbers, and the refill below would wipe out what
    // was typed.
    UpdateEditBoxes(false);
    CDataProcessingSlicing::ToTime(m_values, m_survey);
    UpdateEditBoxes(true);
    UpdateLabelUnits();
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedSliceDepth() {
    KVL_TRACE();
    if (!m_values.SliceByTime)
        return;
    // Read, convert, refill and relabel in the same order as for time, and for the same reason.
    UpdateEditBoxes(false);
    CDataProcessingSlicing::ToDepth(m_values, m_survey);
    UpdateEditBoxes(true);
    UpdateLabelUnits();
    EnablePreview();
}

void CDataProcessingDlg::OnCbnSelchangeResolution() {
    KVL_TRACE();
    const int selected = m_resolutionCombo.GetCurSel();
    // No selection gives -1, which is no valid index for the entry's text.
    if (selected < 0)
        return;
    CString entry;
    m_resolutionCombo.GetLBText(selected, entry);
    // "0.2000 (med)*": the leading number.
    double resolution = 0.0;
    if (std::sscanf(entry.GetString(), "%lf", &resolution) == 1 && std::isfinite(resolution))
        m_values.SliceResolution = resolution;
    ShowResolution();
    PopulateResolutionSamples();
    EnablePreview();
}

void CDataProcessingDlg::OnCbnEditchangeResolution() {
    KVL_TRACE();
    // The text is read at every edit, but the list is not rebuilt: that ends in ShowResolution,
    // which would replace a half-typed "0.2" by "0.200000".
    Exchange(IDC_RESOLUTION, m_values.SliceResolution, false);
    PopulateResolutionSamples();
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedMaxDepthAuto() {
    KVL_TRACE();
    if (!m_values.MaxSliceDepthUser)
        return;
    EnablePreview();
    m_values.MaxSliceDepthUser = false;
    EnableControls();
    // Reads the other edits so that the depth is computed from what they show. It also reads the
    // old depth, so the computed one has to be assigned after this line.
    UpdateEditBoxes(false);
    m_values.MaxSliceDepth = GetMaxDepth();
    UpdateEditBoxes(true);
}

void CDataProcessingDlg::OnBnClickedMaxDepthUser() {
    KVL_TRACE();
    if (m_values.MaxSliceDepthUser)
        return;
    // The depth itself stays, so the user starts from the last automatic number.
    m_values.MaxSliceDepthUser = true;
    EnableControls();
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedIntLimitAuto() {
    KVL_TRACE();
    if (m_values.InterpolationLimitAuto)
        return;
    m_values.InterpolationLimitAuto = true;
    EnableControls();
    EnablePreview();
    UpdateEditBoxes(false);
    KTQ::SMeasure separation(0.0, KTQ::eMeter);
    m_survey.AverageLineSeparation(separation);
    // The average separation is converted to the display unit before the factor is applied: 2 m
    // counts as about 6.56 in feet.
    m_values.InterpolationLimit =
        ValueMap::kInterpolationLimitFactor * ValueMap::In(separation, m_values.DisplayUnit);
    UpdateEditBoxes(true);
}

void CDataProcessingDlg::OnBnClickedIntLimitUser() {
    KVL_TRACE();
    if (!m_values.InterpolationLimitAuto)
        return;
    m_values.InterpolationLimitAuto = false;
    EnableControls();
    EnablePreview();
}

// The automatic cross-section gain is estimated on background-subtracted data: whatever
// changes that data makes the estimate stale.
void CDataProcessingDlg::OnBnClickedBackgroundSubtraction() {
    KVL_TRACE();
    ProcessingStepToggled(m_values.BackgroundSubtraction, true);
}

void CDataProcessingDlg::OnBnClickedLocalBackground() {
    KVL_TRACE();
    // Clicking the radio already checked must not discard a valid gain estimate, so nothing
    // happens then.
    if (m_values.BackgroundSubtractionLocal)
        return;
    // The flag lives in the working copy, not in m_values, so it takes effect at once and passes
    // to the document together with the other settings.
    m_workingSettings.AutoGain.Valid = false;
    m_values.BackgroundSubtractionLocal = true;
    EnableControls();
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedTotalBackground() {
    KVL_TRACE();
    if (!m_values.BackgroundSubtractionLocal)
        return;
    m_workingSettings.AutoGain.Valid = false;
    m_values.BackgroundSubtractionLocal = false;
    EnableControls();
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeEditBgrsubsize() {
    // Only marks the estimate as stale; the new size is not read here but later, for instance by
    // UpdateEditBoxes(false).
    m_workingSettings.AutoGain.Valid = false;
    EnablePreview();
}

// `step` refers to a member of m_values and is flipped instead of being read from its check box.
// The two agree only because UpdateDialogControlsFromValues set the check from the same value;
// code that changes one must change the other.
void CDataProcessingDlg::ProcessingStepToggled(bool& step, bool invalidatesGain) {
    step = !step;
    if (invalidatesGain)
        m_workingSettings.AutoGain.Valid = false;
    EnableControls();
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedDewow() {
    KVL_TRACE();
    // Dewow changes the data that the gain is estimated on, so it discards the estimate.
    ProcessingStepToggled(m_values.Dewow, true);
}

void CDataProcessingDlg::OnBnClickedMigration() {
    KVL_TRACE();
    // No greying is refreshed here, unlike for the steps that go through ProcessingStepToggled.
    m_values.Migration = !m_values.Migration;
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedEnvelope() {
    KVL_TRACE();
    // The gain estimate stays valid when the envelope is switched.
    ProcessingStepToggled(m_values.Envelope, false);
}

void CDataProcessingDlg::OnBnClickedSliceProcessing() {
    KVL_TRACE();
    ProcessingStepToggled(m_values.SliceProcessing, false);
}

void CDataProcessingDlg::OnBnClickedDialogOpenAuto() {
    KVL_TRACE();
    m_values.AutoProcessingDlgOpen = !m_values.AutoProcessingDlgOpen;
    EnablePreview();
}

void CDataProcessingDlg::OnBnClickedAmplitudeEqualization() {
    KVL_TRACE();
    ProcessingStepToggled(m_values.AmplitudeEqualization, false);
}

void CDataProcessingDlg::OnBnClickedAmplitudeEqAuto() {
    KVL_TRACE();
    if (!m_values.AmplitudeEqualizationUser)
        return;
    m_values.AmplitudeEqualizationUser = false;
    EnablePreview();
    // Brings in the document's computed gains for the automatic mode and locks the edits.
    EnableControls();
}

void CDataProcessingDlg::OnBnClickedAmplitudeEqUser() {
    KVL_TRACE();
    if (m_values.AmplitudeEqualizationUser)
        return;
    m_values.AmplitudeEqualizationUser = true;
    EnablePreview();
    // Unlocks the gain edits if slicing and equalization are on; the gains in m_values stay as the
    // starting point.
    EnableControls();
}

// Like the handlers for start gain, maximum gain, thickness, overlap, depth and interpolation
// limit below, it only turns Preview on. The numbers stay in the edits until a later read, so
// half-typed text never enters a computation by itself.
void CDataProcessingDlg::OnEnChangeAmplitudeEq() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeStartGain() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeMaxGain() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeThickness() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeOverlap() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeMaxDepth() {
    EnablePreview();
}

void CDataProcessingDlg::OnEnChangeIntLimit() {
    EnablePreview();
}

// Converts every number by a round trip through the working copy: read the edits, save, change the
// unit, load again. The typed numbers thus enter the working copy without range checks, even if
// the user cancels later.
void CDataProcessingDlg::SwitchUnit(KTQ::EUnitType unit) {
    KVL_TRACE();
    if (m_values.DisplayUnit == unit)
        return;
    UpdateEditBoxes(false);
    SaveDialogValuesToStruct(m_workingSettings);
    // Must come between save and load. The save still interprets the numbers in the old unit, and
    // the load returns them in the new one, so 10 ft comes back as 3.048 m and not as 10 m.
    m_workingSettings.DisplayUnit = unit;
    LoadDialogValuesFromStruct(m_workingSettings);
    UpdateDialogControlsFromValues();
    UpdateEditBoxes(true);
    UpdateLabelUnits();
    // A measurement in progress was taken in the old unit.
    if (CKVLApp* app = GetKVLApp(); app && app->GetMouseMode() == kMouseModeMeasure)
        app->SetMouseMode(0);
}

void CDataProcessingDlg::OnBnClickedMetric() {
    SwitchUnit(KTQ::eMeter);
}

void CDataProcessingDlg::OnBnClickedImperial() {
    SwitchUnit(KTQ::eFoot);
}

void CDataProcessingDlg::OnBnClickedBtnVelquestion() {
    KVL_TRACE();
    // Plain joining works because ProgramFolder gives the trailing separator.
    const CString path = ProgramFolder() + kReadMeName;
    FILE* file = WinFile::Open(path.GetString(), "r");
    if (!file) {
        AfxMessageBox(CString("An error occured while atempting to access file:\n") + path +
                          "\nOperation aborted.\nReinstalling application may fix this problem.",
                      MB_ICONEXCLAMATION);
        return;
    }
    std::string text;
    char buffer[kBufferSize];
    // Each call takes at most 399 characters, so a longer line arrives in pieces, which the
    // appending joins again.
    while (std::fgets(buffer, sizeof buffer, file))
        text += buffer;
    std::fclose(file);
    // Ends an unfinished last line; the check for empty text keeps back() from being called on an
    // empty string.
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    AfxMessageBox(text.c_str(), MB_ICONINFORMATION);
}

void CDataProcessingDlg::OnBnClickedDefaults() {
    KVL_TRACE();
    // Replaces everything entered so far; the document itself does not get the defaults before
    // Preview or "OK".
    Initialize(true);
}

void CDataProcessingDlg::OnBnClickedApply() {
    KVL_TRACE();
    // Reads all fields with their range checks. If one fails, the dialog stays as it is and
    // neither the working copy nor the document changes.
    if (!UpdateData(TRUE))
        return;
    SaveDialogValuesToStruct(m_workingSettings);
    m_pDocument->SaveViewSettings(&m_workingSettings);
    m_pDocument->SaveProcessParams(&m_workingSettings);
    EnablePreview(false);
    // Runs after the document has the new settings, so in automatic mode the gains it now holds
    // are taken over, and the mode comparison uses the mode just saved.
    EnableControls();
}

void CDataProcessingDlg::OnBnClickedOk() {
    KVL_TRACE();
    // The base reads and checks the edits and closes the dialog only on success. It has to come
    // before the save below, which stores what was read.
    CDialog::OnOK();
    // The flag belongs to the object and outlasts one DoModal run, so "OK" and "Cancel" both clear
    // it; otherwise an earlier calibration request would still be reported.
    m_hyperbola = false;
    // Also after failed checks; the dialog then stays open and nothing reaches the document.
    SaveDialogValuesToStruct(m_workingSettings);
}

void CDataProcessingDlg::OnBnClickedCancel() {
    KVL_TRACE();
    m_hyperbola = false;
    // Text still in the edits is dropped without being read or checked.
    EndDialog(IDCANCEL);
}

void CDataProcessingDlg::OnBnClickedHyperbola() {
    KVL_TRACE();
    m_hyperbola = true;
    // Brings in the edits that do not store their text on change; text that is no number leaves
    // the earlier value.
    UpdateEditBoxes(false);
    // No checks: the calibration starts from whatever the edits hold.
    SaveDialogValuesToStruct(m_workingSettings);
    // Ends DoModal with a result of its own, while GetHyperbolaFlag reports the same choice to the
    // caller.
    EndDialog(int(kHyperbolaResult));
}
