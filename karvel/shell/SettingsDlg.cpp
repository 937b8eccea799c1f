/*
 * Runs the settings dialog on a working copy of the document's settings. Init takes the copies
 * before the window opens, OnInitDialog fills the lists and picks the page, and from then on data
 * flows both ways: UpdateControls shows the working copy, UpdateValues reads the controls back.
 * CheckForChanges, called by handlers and by a timer, compares the copies and, with auto preview
 * on, hands changes to the document. While m_updating is set the controls are not read back. Apply
 * and OK save after a check of the fields; Cancel writes the initial copy back.
 */
#include "karvel/shell/SettingsDlg.h"

#include "karvel/shell/SettingsDepthLimit.h"
#include "karvel/shell/SettingsDlgIds.h"
#include "karvel/shell/SettingsDlgTemplate.h"
#include "karvel/shell/SettingsFieldCheck.h"
#include "karvel/shell/SettingsGain.h"
#include "karvel/shell/SettingsLevels.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"
#include "karvel/views/CrossSectionLevel.h"
#include "karvel/views/KVLView.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CColorDialog.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CPaintDC.h"
#include "platform/gui/Gdiplus.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/win/WinPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using DepthLimit = CSettingsDepthLimit;
using Levels = CSettingsLevels;

constexpr UINT_PTR kCheckTimer = 1;
// How often the controls are polled for edits that have no handler of their own.
constexpr UINT kCheckPeriod = 200; // ms
constexpr int kFullRange = 32767;
// Leaves room for the terminating 0.
constexpr int kMaxNameLength = SViewSettings::kColourMapNameSize - 1;
constexpr const char* kAttenuations[] = {"0.00", "1.00", "2.00", "5.00", "10.00", "20.00", "50.00"};
// Controls that belong to the cross-section page and are hidden on the slice page.
constexpr int kCrossSectionOnly[] = {IDC_MAX_SLICE_RADIO, IDC_ALL_RADIO,         IDC_USER_RADIO,
                                     IDC_EDIT_DEPTH,      IDC_EDIT_DEPTH_FACTOR, IDC_GAIN_CHK,
                                     IDC_ATTENUATION,     IDC_EDIT_START_GAIN,   IDC_EDIT_MAX_GAIN};
// Disabled together while the cross-section page merely shows the slice palette.
constexpr int kPaletteControls[] = {IDC_SLIDER_SENSITIVITY, IDC_SLIDER_CONTRAST,   IDC_EDIT_SENSITIVITY,
                                    IDC_EDIT_CONTRAST,      IDC_SENSITIVITY_LABEL, IDC_CONTRAST_LABEL};
constexpr int kGainFields[] = {IDC_ATTENUATION, IDC_EDIT_START_GAIN, IDC_EDIT_MAX_GAIN};

std::string GainText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string IntText(int value) {
    return std::to_string(value);
}

// atof's reading of a gain field; text that reads as no finite number keeps the value.
void ReadGain(const std::string& text, double& value) {
    const double read = std::atof(text.c_str());
    if (std::isfinite(read))
        value = read;
}

// Cuts the text to what the array can hold together with its terminator.
void StoreName(char (&target)[SViewSettings::kColourMapNameSize], const CString& text) {
    const std::string name = std::string(text.GetString()).substr(0, kMaxNameLength);
    SViewSettings::SetColourMapName(target, name.c_str());
}

// The extension is matched in any case, so .CMP counts too. The error code overload makes an entry
// whose status cannot be read a plain no instead of an exception.
bool IsColourMapFile(const std::filesystem::directory_entry& entry) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code ec;
    return extension == ".cmp" && entry.is_regular_file(ec);
}

} // namespace

IMPLEMENT_DYNAMIC(CSettingsDlg, CDialog)

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_RDO_SLICE, &CSettingsDlg::OnBnClickedRdoSlice)
ON_BN_CLICKED(IDC_RDO_XSEC, &CSettingsDlg::OnBnClickedRdoXsec)
ON_BN_CLICKED(IDC_X_RADIO, &CSettingsDlg::OnBnClickedXRadio)
ON_BN_CLICKED(IDC_Y_RADIO, &CSettingsDlg::OnBnClickedYRadio)
ON_BN_CLICKED(IDC_MIXED_RADIO, &CSettingsDlg::OnBnClickedMixedRadio)
ON_CBN_SELCHANGE(IDC_GPR_COMBO, &CSettingsDlg::OnCbnSelchangeGprCombo)
ON_CBN_SELCHANGE(IDC_CMB_COLOURLIST, &CSettingsDlg::OnCbnSelchangeCmbColourlist)
ON_EN_CHANGE(IDC_EDIT_SENSITIVITY, &CSettingsDlg::OnEnChangeEditSensitivity)
ON_EN_CHANGE(IDC_EDIT_CONTRAST, &CSettingsDlg::OnEnChangeEditContrast)
ON_WM_HSCROLL()
ON_BN_CLICKED(IDC_CURSOR_COLOUR, &CSettingsDlg::OnBnClickedCursorColour)
ON_BN_CLICKED(IDC_SCALE_COLOUR, &CSettingsDlg::OnBnClickedScaleColour)
ON_BN_CLICKED(IDC_LINES_COLOUR, &CSettingsDlg::OnBnClickedLinesColour)
ON_BN_CLICKED(IDC_ALL_RADIO, &CSettingsDlg::OnBnClickedAllRadio)
ON_BN_CLICKED(IDC_USER_RADIO, &CSettingsDlg::OnBnClickedUserRadio)
ON_BN_CLICKED(IDC_MAX_SLICE_RADIO, &CSettingsDlg::OnBnClickedMaxSliceRadio)
ON_BN_CLICKED(IDC_GAIN_CHK, &CSettingsDlg::OnBnClickedGainChk)
ON_BN_CLICKED(IDC_SEC_AUTO, &CSettingsDlg::OnBnClickedSecAuto)
ON_BN_CLICKED(IDC_SEC_USER, &CSettingsDlg::OnBnClickedSecUser)
ON_BN_CLICKED(IDC_SETTINGS_DEFAULT, &CSettingsDlg::OnBnClickedDefault)
ON_BN_CLICKED(IDC_SETTINGS_PREVIEW, &CSettingsDlg::OnBnClickedApply)
ON_BN_CLICKED(IDC_AUTO_PREVIEW, &CSettingsDlg::OnBnClickedPreview)
ON_BN_CLICKED(IDOK, &CSettingsDlg::OnBnClickedOk)
ON_BN_CLICKED(IDCANCEL, &CSettingsDlg::OnBnClickedCancel)
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(CWnd* parent) : CDialog(IDD_SETTINGS, parent) {}

CSettingsDlg::~CSettingsDlg() = default;

// Registers the template under the id that the constructor gives to CDialog, so it has to run
// before the dialog is opened.
void CSettingsDlg::Install() {
    ResourceTable::AddDialog(IDD_SETTINGS, SettingsDlgTemplate());
}

// Has to run before the window opens, since OnInitDialog works from the copies and the folder set
// here. The document must not be null; the view may be, and then SaveProcessingType skips it. A
// null folder means the program's own colour map folder.
void CSettingsDlg::Init(CKVLDoc* document, CKVLView* view, bool crossSectionPage,
                        const char* colourMapFolder) {
    KVL_TRACE();
    m_crossSectionPage = crossSectionPage;
    m_pView = view;
    if (colourMapFolder)
        m_colourMapFolder = colourMapFolder;
    else
        GetColourMapFolder(m_colourMapFolder);
    m_pDocument = document;
    const SProcessParams& process = *document->GetProcessParams();
    // With the envelope on, the slice map starts at 0 instead of the negative end.
    m_sliceColourMap.SetRange(process.Envelope ? 0 : -kFullRange, kFullRange);
    m_crossSectionColourMap.SetRange(-kFullRange, kFullRange);
    // Stays the level if no cross-section is open or its view does not offer ICrossSectionLevel.
    int level = CSettingsCopies::kSecGainLevel;
    CView* crossSection = nullptr;
    if (document->GetSelection()->GetCrossSectionView(crossSection)) {
        if (auto* shown = dynamic_cast<ICrossSectionLevel*>(crossSection))
            level = shown->GetProcessLevel();
    }
    m_copies.Take(process, *document->GetViewSettings(), level);
}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    KVL_TRACE();
    CDialog::DoDataExchange(pDX);
    // The controls first: the numbers' change notifications move the sliders.
    DDX_Control(pDX, IDC_CMB_COLOURLIST, m_colourList);
    DDX_Control(pDX, IDC_SLIDER_SENSITIVITY, m_sensitivitySlider);
    DDX_Control(pDX, IDC_SLIDER_CONTRAST, m_contrastSlider);
    DDX_Control(pDX, IDC_EDIT_DEPTH, m_depthEdit);
    DDX_Control(pDX, IDC_EDIT_DEPTH_FACTOR, m_depthFactorEdit);
    DDX_Control(pDX, IDC_ATTENUATION, m_attenuation);
    DDX_Control(pDX, IDC_EDIT_START_GAIN, m_startGainEdit);
    DDX_Control(pDX, IDC_EDIT_MAX_GAIN, m_maxGainEdit);
    DDX_Control(pDX, IDC_GAIN_CHK, m_gainCheck);
    DDX_Control(pDX, IDC_EDIT_SENSITIVITY, m_sensitivityEdit);
    DDX_Control(pDX, IDC_EDIT_CONTRAST, m_contrastEdit);
    DDX_Control(pDX, IDC_GPR_COMBO, m_levelList);
    DDX_Control(pDX, IDC_AUTO_PREVIEW, m_autoPreviewCheck);
    DDX_Text(pDX, IDC_EDIT_SENSITIVITY, m_sensitivity);
    // A number outside 0 to 100 makes UpdateData fail, and UpdateColourMap then leaves the palette
    // alone.
    DDV_MinMaxInt(pDX, m_sensitivity, 0, 100);
    DDX_Text(pDX, IDC_EDIT_CONTRAST, m_contrast);
    DDV_MinMaxInt(pDX, m_contrast, 0, 100);
}

// The order matters: the base call binds the control members, the lists must be filled before
// UpdateControls selects in them, and the timer starts once the controls hold the values that it
// will read back.
BOOL CSettingsDlg::OnInitDialog() {
    KVL_TRACE();
    CDialog::OnInitDialog();
    InitCMList(m_colourMapFolder);
    InitColBar();
    for (const char* attenuation : kAttenuations)
        m_attenuation.AddString(attenuation);
    // Brings the manager's level list up to date from the document's settings before FillLevelList
    // copies it.
    if (CProcessedLineMng* manager = LineManager())
        manager->DetermineProcessingLevels(nullptr);
    FillLevelList();
    UpdateControls();
    // The page flag already has its final value here, so the handler sees no page change and does
    // not read the controls back.
    if (m_crossSectionPage)
        OnBnClickedRdoXsec();
    else
        OnBnClickedRdoSlice();
    PaintColourSwatches();
    SetTimer(kCheckTimer, kCheckPeriod);
    CheckForChanges();
    // The framework puts the focus on the first control that takes it.
    return TRUE;
}

// Null without a document; callers then leave out whatever needs the level list or the lines.
CProcessedLineMng* CSettingsDlg::LineManager() const {
    return m_pDocument ? m_pDocument->GetLineManager() : nullptr;
}

// True where the cross-section page shows the slice palette without letting it be edited.
bool CSettingsDlg::SlicePaletteShown() const {
    return m_crossSectionPage && Levels::ShowsSlicePalette(m_copies.workingLevel);
}

// The choice follows the page and the working level, so both must be up to date before the
// returned map is loaded or drawn.
CColorMap& CSettingsDlg::ActiveColourMap() {
    return Levels::EditsCrossSectionPalette(m_crossSectionPage, m_copies.workingLevel)
               ? m_crossSectionColourMap
               : m_sliceColourMap;
}

// Goes by the page alone and ignores the level; SelectPalette therefore asks for it only after it
// has dealt with the levels that show the slice palette.
char* CSettingsDlg::PageMapName() {
    return m_crossSectionPage ? m_copies.working.CrossSection_Colour_Map : m_copies.working.Slice_Colour_Map;
}

std::string CSettingsDlg::ItemText(int id) const {
    CString text;
    GetDlgItemText(id, text);
    return text.GetString();
}

// Shows the working copy in the controls. The flag is needed because the colour list handler
// called below runs CheckForChanges, which would otherwise read half-filled controls into the
// copy. It is cleared at the end, also for OnBnClickedSecUser, which sets it beforehand.
void CSettingsDlg::UpdateControls() {
    KVL_TRACE();
    m_updating = true;
    SelectLevel();
    CheckRadioButton(IDC_RDO_SLICE, IDC_RDO_XSEC, m_crossSectionPage ? IDC_RDO_XSEC : IDC_RDO_SLICE);
    ShowLineDirections();
    SelectPalette();
    // Selecting by code sends no selection message, so the handler is called directly. It must
    // follow SelectPalette, whose selection it loads.
    OnCbnSelchangeCmbColourlist();
    const SKVLSettings& w = m_copies.working;
    SetDlgItemText(IDC_DEPTH_UNIT, w.SliceByTime ? "ns" : KTQ::CMeasure::UnitToString(w.DisplayUnit).c_str());
    ShowDepthLimit();
    ShowGain();
    ShowSliders();
    CheckRadioButton(IDC_RDO_SLICE, IDC_RDO_XSEC, m_crossSectionPage ? IDC_RDO_XSEC : IDC_RDO_SLICE);
    const int shown = m_crossSectionPage ? SW_SHOW : SW_HIDE;
    m_levelList.ShowWindow(shown);
    GetDlgItem(IDC_GPR_LABEL)->ShowWindow(shown);
    m_updating = false;
    PaintColourSwatches();
    // Comes after ShowSliders, because it takes sensitivity and contrast from the edits filled
    // there.
    UpdateColourMap();
}

void CSettingsDlg::SelectLevel() {
    CProcessedLineMng* manager = LineManager();
    if (!manager)
        return;
    m_levelList.SetCurSel(Levels::FindEntry(manager->m_levelList, m_copies.workingLevel));
}

// XY_Slice is 0 for X, 1 for Y and 2 for both directions.
void CSettingsDlg::ShowLineDirections() {
    const int xySlice = m_copies.working.XY_Slice;
    const int checked = xySlice == 2 ? IDC_MIXED_RADIO : xySlice == 0 ? IDC_X_RADIO : IDC_Y_RADIO;
    // Another value passes id 0, which leaves the group with no button checked. The ids must lie
    // between the mixed and the Y button's.
    CheckRadioButton(IDC_MIXED_RADIO, IDC_Y_RADIO, xySlice >= 0 && xySlice <= 2 ? checked : 0);
    for (int id : {IDC_MIXED_RADIO, IDC_X_RADIO, IDC_Y_RADIO})
        GetDlgItem(id)->ShowWindow(m_crossSectionPage ? SW_HIDE : SW_SHOW);
    CProcessedLineMng* manager = LineManager();
    if (m_crossSectionPage || !manager)
        return;
    const bool xLines = manager->GetLineCount(eXLine) != 0;
    const bool yLines = manager->GetLineCount(eYLine) != 0;
    GetDlgItem(IDC_X_RADIO)->EnableWindow(xLines);
    GetDlgItem(IDC_Y_RADIO)->EnableWindow(yLines);
    // Mixed needs lines in both directions: with X lines only, just the X button can be chosen.
    GetDlgItem(IDC_MIXED_RADIO)->EnableWindow(xLines && yLines);
}

// Selects the stored map in the list and falls back when its file is not there. The name kept in
// the working copy must match what the list shows, so a first entry taken as a last resort is
// stored.
void CSettingsDlg::SelectPalette() {
    if (SlicePaletteShown()) {
        if (m_colourList.SelectString(0, m_copies.working.Slice_Colour_Map) == CB_ERR &&
            m_colourList.SetCurSel(0) != CB_ERR) {
            CString first;
            m_colourList.GetLBText(0, first);
            StoreName(m_copies.working.Slice_Colour_Map, first);
        }
        // The sliders would otherwise edit a palette that belongs to the other page.
        EnablePalette(false);
        return;
    }
    char* name = PageMapName();
    const char* fallback = m_crossSectionPage ? "bone.cmp" : "jet.cmp";
    // Tried in turn: the stored name, the page's default, the first entry. When the default is
    // taken, its name is stored by OnCbnSelchangeCmbColourlist, which UpdateControls calls next.
    if (m_colourList.SelectString(0, name) == CB_ERR && m_colourList.SelectString(0, fallback) == CB_ERR &&
        m_colourList.SetCurSel(0) != CB_ERR) {
        CString first;
        m_colourList.GetLBText(0, first);
        StoreName(m_crossSectionPage ? m_copies.working.CrossSection_Colour_Map
                                     : m_copies.working.Slice_Colour_Map,
                  first);
    }
    EnablePalette(true);
}

// The colour list itself is not among these controls; OnCbnSelchangeCmbColourlist enables or
// disables it.
void CSettingsDlg::EnablePalette(bool enable) {
    for (int id : kPaletteControls)
        GetDlgItem(id)->EnableWindow(enable);
}

// Only the edit that defines the current form takes input: the depth for User, the factor for
// Factor, neither for Max.
void CSettingsDlg::ShowDepthLimit() {
    switch (DepthLimit::Form(m_copies.working)) {
    case DepthLimit::EForm::Max:
        CheckRadioButton(IDC_ALL_RADIO, IDC_MAX_SLICE_RADIO, IDC_ALL_RADIO);
        m_depthFactorEdit.EnableWindow(FALSE);
        m_depthEdit.EnableWindow(FALSE);
        break;
    case DepthLimit::EForm::User:
        CheckRadioButton(IDC_ALL_RADIO, IDC_MAX_SLICE_RADIO, IDC_USER_RADIO);
        m_depthFactorEdit.EnableWindow(FALSE);
        m_depthEdit.EnableWindow(TRUE);
        break;
    case DepthLimit::EForm::Factor:
        CheckRadioButton(IDC_ALL_RADIO, IDC_MAX_SLICE_RADIO, IDC_MAX_SLICE_RADIO);
        m_depthFactorEdit.EnableWindow(TRUE);
        m_depthEdit.EnableWindow(FALSE);
        break;
    }
    SetDepthTexts();
}

void CSettingsDlg::SetDepthTexts() {
    const DepthLimit::STexts texts = DepthLimit::Texts(m_copies.working);
    m_depthFactorEdit.SetWindowText(texts.factor.c_str());
    m_depthEdit.SetWindowText(texts.depth.c_str());
}

// The texts and buttons always show the values, so that reading them back changes nothing
// while the gain is off; the fields take input only while it is on.
void CSettingsDlg::ShowGain() {
    const SProcessParams& w = m_copies.working;
    m_gainCheck.SetCheck(w.Gain ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_SEC_AUTO, IDC_SEC_USER, w.User_Gain ? IDC_SEC_USER : IDC_SEC_AUTO);
    const SGainParams& shown = w.User_Gain ? w.ActiveGain : w.AutoGain;
    // Automatic values that are not valid yet show as blank fields. UpdateValues skips the gain
    // fields while User_Gain is off, so blanks are not read as zeros.
    const bool filled = w.User_Gain || w.AutoGain.Valid;
    m_attenuation.SetWindowText(filled ? GainText(shown.Media_Attenuation).c_str() : "");
    m_startGainEdit.SetWindowText(filled ? GainText(shown.Start_Gain).c_str() : "");
    m_maxGainEdit.SetWindowText(filled ? GainText(shown.Maximum_Gain).c_str() : "");
    for (int id : kGainFields)
        GetDlgItem(id)->EnableWindow(w.Gain && w.User_Gain);
}

void CSettingsDlg::ShowSliders() {
    const SViewSettings& w = m_copies.working;
    // Must follow the same choice as ActiveColourMap, or the sliders would show one palette's
    // numbers and change the other's map.
    const bool crossSection = Levels::EditsCrossSectionPalette(m_crossSectionPage, m_copies.workingLevel);
    const int sensitivity = crossSection ? w.CrossSection_Sensitivity : w.Slice_Sensitivity;
    const int contrast = crossSection ? w.CrossSection_Contrast : w.Slice_Contrast;
    m_sensitivitySlider.SetPos(sensitivity);
    m_sensitivityEdit.SetWindowText(IntText(sensitivity).c_str());
    m_contrastSlider.SetPos(contrast);
    m_contrastEdit.SetWindowText(IntText(contrast).c_str());
}

// Reads the controls into the working copy. Page and level decide where the slider positions go,
// so it has to run before either changes, and only while the controls show the working copy.
void CSettingsDlg::UpdateValues() {
    KVL_TRACE();
    SKVLSettings& w = m_copies.working;
    w.Gain = m_gainCheck.GetCheck() == BST_CHECKED;
    // With the automatic gain the fields show AutoGain; reading them would overwrite the user's
    // own values in ActiveGain.
    if (w.User_Gain) {
        ReadGain(ItemText(IDC_ATTENUATION), w.ActiveGain.Media_Attenuation);
        ReadGain(ItemText(IDC_EDIT_START_GAIN), w.ActiveGain.Start_Gain);
        ReadGain(ItemText(IDC_EDIT_MAX_GAIN), w.ActiveGain.Maximum_Gain);
    }
    // On the cross-section page at a level that shows the slice palette neither pair is stored, as
    // the sliders are disabled there.
    if (!m_crossSectionPage) {
        w.Slice_Sensitivity = m_sensitivitySlider.GetPos();
        w.Slice_Contrast = m_contrastSlider.GetPos();
    } else if (!Levels::ShowsSlicePalette(m_copies.workingLevel)) {
        w.CrossSection_Sensitivity = m_sensitivitySlider.GetPos();
        w.CrossSection_Contrast = m_contrastSlider.GetPos();
    }
    // The form comes from the copy, not from the radio buttons, so a handler that changes the form
    // must do so before calling this.
    switch (DepthLimit::Form(w)) {
    case DepthLimit::EForm::Factor:
        DepthLimit::ReadFactor(w, ItemText(IDC_EDIT_DEPTH_FACTOR));
        // The depth edit is read-out only in this form: with a maximum slice depth of 3 m, typing
        // the factor 0.5 makes it show 1.500.
        m_depthEdit.SetWindowText(DepthLimit::Texts(w).depth.c_str());
        break;
    case DepthLimit::EForm::User:
        DepthLimit::ReadDepth(w, ItemText(IDC_EDIT_DEPTH));
        break;
    case DepthLimit::EForm::Max:
        break;
    }
}

// Reads the controls unless they are being filled, then compares the working and applied copies.
// With m_updating set it still compares, and auto preview can still hand changes over. The result
// tells whether there was a difference on entry, even if auto preview has just handed it over.
bool CSettingsDlg::CheckForChanges() {
    if (!m_updating)
        UpdateValues();
    const bool changed = m_copies.Changed();
    // The button is touched only when its state flips, not at each timer tick.
    if (changed != m_previewEnabled) {
        GetDlgItem(IDC_SETTINGS_PREVIEW)->EnableWindow(changed);
        m_previewEnabled = changed;
    }
    if (changed && m_autoPreviewCheck.GetCheck() == BST_CHECKED) {
        SaveProcessingType(m_copies.workingLevel);
        m_pDocument->SaveProcessParams(&m_copies.working);
        m_pDocument->SaveViewSettings(&m_copies.working);
        // Without this the next tick would find the same difference and save it again.
        m_copies.MarkApplied();
    }
    return changed;
}

// Gives the level to the view passed to Init, if there is one, and to the open cross-section view
// if it takes levels. Unlike LineManager it needs a document.
void CSettingsDlg::SaveProcessingType(int level) {
    KVL_TRACE();
    if (m_pView)
        m_pView->SetProcessingLevel(level);
    CView* crossSection = nullptr;
    if (!m_pDocument->GetSelection()->GetCrossSectionView(crossSection))
        return;
    if (auto* shown = dynamic_cast<ICrossSectionLevel*>(crossSection))
        shown->SetProcessLevel(static_cast<CProcessedGridLine::EProcessLevel>(level));
}

// Hands the working copy to the document, with the initial cross-section palette put in for the
// time of the save where the level shows the slice palette.
void CSettingsDlg::SaveSettings() {
    KVL_TRACE();
    // A number out of range has been reported; the rest is saved all the same.
    UpdateData(TRUE);
    UpdateValues();
    SKVLSettings& w = m_copies.working;
    // Set aside so that the exchange can be undone after the save.
    const int contrast = w.CrossSection_Contrast;
    const int sensitivity = w.CrossSection_Sensitivity;
    char colourMap[SViewSettings::kColourMapNameSize];
    std::copy(std::begin(w.CrossSection_Colour_Map), std::end(w.CrossSection_Colour_Map), colourMap);
    // The reduction and slice levels are drawn through the slice palette: the document keeps
    // the cross-section palette it had.
    const bool keep = Levels::ShowsSlicePalette(m_copies.workingLevel);
    if (keep) {
        w.CrossSection_Contrast = m_copies.initial.CrossSection_Contrast;
        w.CrossSection_Sensitivity = m_copies.initial.CrossSection_Sensitivity;
        std::copy(std::begin(m_copies.initial.CrossSection_Colour_Map),
                  std::end(m_copies.initial.CrossSection_Colour_Map), w.CrossSection_Colour_Map);
    }
    SaveProcessingType(m_copies.workingLevel);
    m_pDocument->SaveProcessParams(&w);
    m_pDocument->SaveViewSettings(&w);
    // The dialog gets its own palette values back, so edits made at another level are not lost
    // when it stays open after Apply.
    if (keep) {
        w.CrossSection_Contrast = contrast;
        w.CrossSection_Sensitivity = sensitivity;
        std::copy(std::begin(colourMap), std::end(colourMap), w.CrossSection_Colour_Map);
    }
}

// Measured against what was last handed over, so it must be asked before MarkApplied makes the two
// copies alike.
bool CSettingsDlg::GainSettingsChanged() const {
    return CSettingsGain::Changed(m_copies.working, m_copies.applied);
}

// Stops at the first field with a problem, reports it and puts the focus there. Fields that are
// hidden, disabled or blank are checked as well.
bool CSettingsDlg::CheckFields() {
    KVL_TRACE();
    for (int id :
         {IDC_EDIT_DEPTH, IDC_EDIT_DEPTH_FACTOR, IDC_EDIT_START_GAIN, IDC_EDIT_MAX_GAIN, IDC_ATTENUATION}) {
        const char* problem = CSettingsFieldCheck::Problem(ItemText(id));
        if (!problem)
            continue;
        AfxMessageBox(problem, MB_OK | MB_ICONWARNING);
        CWnd* field = GetDlgItem(id);
        // The attenuation is a combo box, so the cast to CEdit would be wrong for it.
        if (id != IDC_ATTENUATION)
            static_cast<CEdit*>(field)->SetSel(0, -1);
        field->SetFocus();
        return false;
    }
    return true;
}

// An empty path stands for the current folder. If the folder cannot be opened, the error code
// leaves the loop without entries, the list stays empty and the result is 0.
int CSettingsDlg::InitCMList(const CString& folder) {
    KVL_TRACE();
    m_colourList.ResetContent();
    std::error_code ec;
    const std::filesystem::path path = WinPath::Resolve(folder.GetString());
    for (const auto& entry : std::filesystem::directory_iterator(path.empty() ? "." : path, ec)) {
        if (IsColourMapFile(entry))
            m_colourList.AddString(entry.path().filename().string().c_str());
    }
    return m_colourList.GetCount();
}

void CSettingsDlg::InitColBar() {
    KVL_TRACE();
    CWnd* bar = GetDlgItem(IDC_COLOUR_BAR);
    CRect client;
    bar->GetClientRect(&client);
    // The bar starts one pixel in from the top left: a client area of 200 by 20 gives the
    // rectangle 1, 1, 200, 20 and a bitmap of 199 by 19, so it is drawn unscaled.
    m_colourBarRect = RECT{1, 1, client.right, client.bottom};
    m_colourBar.Create(client.right - 1, client.bottom - 1, bar->GetSafeHwnd());
}

// The palette is rendered into the bitmap only when marked dirty; otherwise the finished bitmap is
// just drawn again. Code that changes the active map has to set the flag first.
void CSettingsDlg::DrawColourBar() {
    if (m_colourBarDirty) {
        ActiveColourMap().DrawColorBar(&m_colourBar, false);
        m_colourBarDirty = false;
    }
    m_colourBar.DrawBitmap(&m_colourBarRect, 1, nullptr, 0, 0.0, 0.0, 0.0f, 0.0, 0.0, CRect());
}

// Draws straight onto the swatch windows, which do not remember it; OnPaint therefore has to call
// it again.
void CSettingsDlg::PaintColourSwatches() {
    const struct {
        int swatch;
        COLORREF colour;
        int button;
    } swatches[] = {{IDC_CURSOR_SWATCH, m_copies.working.Cursor_Colour, IDC_CURSOR_COLOUR},
                    {IDC_SCALE_SWATCH, m_copies.working.Scale_Colour, IDC_SCALE_COLOUR},
                    {IDC_LINES_SWATCH, m_copies.working.Lines_Colour, IDC_LINES_COLOUR}};
    for (const auto& s : swatches) {
        CWnd* swatch = GetDlgItem(s.swatch);
        CDC* dc = swatch->GetDC();
        // The temporary Graphics ends with this statement, before its device context is released.
        Gdiplus::Graphics(*dc).Clear(
            Gdiplus::Color(GetRValue(s.colour), GetGValue(s.colour), GetBValue(s.colour)));
        swatch->ReleaseDC(dc);
        GetDlgItem(s.button)->Invalidate();
    }
}

// Carries the numbers in the edits into the active map and redraws the bar. It does nothing if a
// number is out of range or the map already has both values.
void CSettingsDlg::UpdateColourMap() {
    if (!UpdateData(TRUE))
        return;
    CColorMap& map = ActiveColourMap();
    int sensitivity = 0;
    int contrast = 0;
    // With true the call reads the map's current values; with false, below, it sets them.
    map.SetSensitivityContrast(&sensitivity, &contrast, true);
    if (sensitivity == m_sensitivity && contrast == m_contrast)
        return;
    map.SetSensitivityContrast(&m_sensitivity, &m_contrast, false);
    m_colourBarDirty = true;
    UpdateData(FALSE);
    DrawColourBar();
}

// The two groups are opposites: the lines colour is offered only on the slice page, the depth
// limit and gain only on the cross-section page.
void CSettingsDlg::ShowCrossSectionControls(bool show) {
    for (int id : kCrossSectionOnly)
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_LINES_COLOUR, IDC_LINES_SWATCH})
        GetDlgItem(id)->ShowWindow(show ? SW_HIDE : SW_SHOW);
}

// Entries are added in the manager's order because OnCbnSelchangeGprCombo uses the list position
// as an index into m_levelList; a sorted combo box would break that.
void CSettingsDlg::FillLevelList() {
    m_levelList.ResetContent();
    CProcessedLineMng* manager = LineManager();
    if (!manager)
        return;
    for (int i = 0; i < manager->m_levelList.GetSize(); ++i)
        m_levelList.AddString(manager->m_levelList[i].label);
    m_levelList.SetCurSel(Levels::FindEntry(manager->m_levelList, m_copies.workingLevel));
}

// The slice page shows the left column only; the window keeps its frame.
void CSettingsDlg::SetPageWidth(int dialogUnits) {
    // Only the right edge matters: it turns from dialog units into pixels.
    RECT width{0, 0, dialogUnits, 0};
    MapDialogRect(&width);
    CRect client;
    GetClientRect(&client);
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length filled in beforehand.
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    RECT& outer = placement.rcNormalPosition;
    // An outer width of 600 around a client width of 584 gives a frame of 16; a page of 300 pixels
    // then makes the window 316 wide.
    const int frame = (outer.right - outer.left) - client.Width();
    outer.right = outer.left + width.right + frame;
    SetWindowPlacement(&placement);
}

// The controls are read while the flag still names the page being left, so the slider positions
// reach that page's palette. When the page was already the slice page, as at the start, nothing is
// read.
void CSettingsDlg::OnBnClickedRdoSlice() {
    KVL_TRACE();
    if (m_crossSectionPage)
        UpdateValues();
    SetPageWidth(kSettingsSlicePageWidth);
    m_crossSectionPage = false;
    ShowCrossSectionControls(false);
    UpdateControls();
}

// The counterpart for the other page, with the template's full width; here too the read comes
// before the flag changes.
void CSettingsDlg::OnBnClickedRdoXsec() {
    KVL_TRACE();
    if (!m_crossSectionPage)
        UpdateValues();
    SetPageWidth(SettingsDlgTemplate().width);
    m_crossSectionPage = true;
    UpdateControls();
    ShowCrossSectionControls(true);
}

// The direction buttons write to the copy themselves, since UpdateValues does not read them.
void CSettingsDlg::OnBnClickedXRadio() {
    m_copies.working.XY_Slice = 0;
    CheckForChanges();
}

void CSettingsDlg::OnBnClickedYRadio() {
    m_copies.working.XY_Slice = 1;
    CheckForChanges();
}

void CSettingsDlg::OnBnClickedMixedRadio() {
    m_copies.working.XY_Slice = 2;
    CheckForChanges();
}

// Edits are first collected under the old level, because the level decides which palette the
// sliders belong to. Only then does the new level take effect and the controls get filled again.
void CSettingsDlg::OnCbnSelchangeGprCombo() {
    KVL_TRACE();
    CheckForChanges();
    CProcessedLineMng* manager = LineManager();
    const int selected = m_levelList.GetCurSel();
    // No selection gives -1, and the manager's list may have become shorter than the combo box; in
    // both cases the level stays.
    if (manager && selected >= 0 && selected < manager->m_levelList.GetSize())
        m_copies.workingLevel = manager->m_levelList[selected].level;
    UpdateControls();
}

// Loads the selected map into the active palette and, if the list may be edited, stores its name.
// It also runs from UpdateControls, where m_updating keeps the closing check from reading the
// controls.
void CSettingsDlg::OnCbnSelchangeCmbColourlist() {
    KVL_TRACE();
    CString text;
    const int selected = m_colourList.GetCurSel();
    if (selected >= 0)
        m_colourList.GetLBText(selected, text);
    // At the reduction and slice levels the list only shows the slice palette.
    const bool shownOnly = SlicePaletteShown();
    if (!shownOnly) {
        if (m_crossSectionPage)
            StoreName(m_copies.working.CrossSection_Colour_Map, text);
        else
            StoreName(m_copies.working.Slice_Colour_Map, text);
    }
    m_colourList.EnableWindow(!shownOnly);
    CColorMap& map = ActiveColourMap();
    // Folder and name are simply joined, so the folder has to end with a separator.
    map.Load((m_colourMapFolder + text).GetString(), nullptr);
    if (m_crossSectionPage) {
        // The value range on the cross-section page depends on the level and the envelope, so it
        // is set again with each load.
        const auto [low, high] = Levels::CrossSectionRange(m_copies.workingLevel, m_copies.working.Envelope);
        map.SetRange(low, high);
    }
    m_colourBarDirty = true;
    DrawColourBar();
    CheckForChanges();
}

void CSettingsDlg::OnEnChangeEditSensitivity() {
    // Change messages can arrive during the data exchange, before both controls are bound.
    if (!m_sensitivityEdit.GetSafeHwnd() || !m_sensitivitySlider.GetSafeHwnd())
        return;
    const int value = std::atoi(m_sensitivityEdit.GetWindowTextString().GetString());
    // Typing 150 turns into 100, selected so that the next key replaces it. The new text raises
    // this message again with 100.
    if (value > 100) {
        m_sensitivityEdit.SetWindowText("100");
        m_sensitivityEdit.SetSel(0, 3);
    }
    // Moving the slider is enough to record the edit: UpdateValues reads the slider, at the latest
    // on the next tick.
    m_sensitivitySlider.SetPos(value);
}

// Works like the sensitivity handler, with the contrast edit and slider.
void CSettingsDlg::OnEnChangeEditContrast() {
    if (!m_contrastEdit.GetSafeHwnd() || !m_contrastSlider.GetSafeHwnd())
        return;
    const int value = std::atoi(m_contrastEdit.GetWindowTextString().GetString());
    if (value > 100) {
        m_contrastEdit.SetWindowText("100");
        m_contrastEdit.SetSel(0, 3);
    }
    m_contrastSlider.SetPos(value);
}

// Which slider moved is not examined; OnSliderChanged refreshes both numbers.
void CSettingsDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CDialog::OnHScroll(code, pos, bar);
    OnSliderChanged();
}

void CSettingsDlg::OnSliderChanged() {
    // The edits go first, because UpdateColourMap takes its numbers from them and not from the
    // sliders.
    m_sensitivityEdit.SetWindowText(IntText(m_sensitivitySlider.GetPos()).c_str());
    m_contrastEdit.SetWindowText(IntText(m_contrastSlider.GetPos()).c_str());
    UpdateColourMap();
    CheckForChanges();
}

// The reference points into the working copy, so an accepted colour is in place before the check;
// a cancelled one changes nothing.
void CSettingsDlg::ChooseColour(COLORREF& colour) {
    CColorDialog dialog(colour, 0, this);
    if (dialog.DoModal() == IDOK) {
        colour = dialog.GetColor();
        PaintColourSwatches();
    }
    CheckForChanges();
}

void CSettingsDlg::OnBnClickedCursorColour() {
    ChooseColour(m_copies.working.Cursor_Colour);
}

void CSettingsDlg::OnBnClickedScaleColour() {
    ChooseColour(m_copies.working.Scale_Colour);
}

void CSettingsDlg::OnBnClickedLinesColour() {
    ChooseColour(m_copies.working.Lines_Colour);
}

// Takes the deepest depth of the lines as the limit, in the display unit or, when slicing by time,
// as a time.
void CSettingsDlg::OnBnClickedAllRadio() {
    KVL_TRACE();
    CProcessedLineMng* manager = LineManager();
    if (!manager)
        return;
    SKVLSettings& w = m_copies.working;
    const KTQ::SMeasure maxDepth = manager->GetMaxDepth(0.0);
    KTQ::SMeasure whole = KTQ::CMeasure::ConvertTo(maxDepth, w.DisplayUnit);
    const CProcessedGridLine* first = manager->GetProcessedLine(0, eAnyLine);
    // The first line converts the depth, given in metres, into nanoseconds. Without a line the
    // depth stays in the display unit.
    if (w.SliceByTime && first)
        whole.Set(first->Depth2Time(KTQ::CMeasure::ConvertTo(maxDepth, KTQ::eMeter).value, 0.0),
                  KTQ::eNanosecond);
    // Before UpdateValues, which then sees the Max form and leaves the depth edits unread.
    DepthLimit::ToMax(w, whole);
    m_depthEdit.SetWindowText(DepthLimit::Text(whole.value, DepthLimit::Decimals(w.DisplayUnit)).c_str());
    UpdateValues();
    m_depthEdit.EnableWindow(FALSE);
    m_depthFactorEdit.EnableWindow(FALSE);
    UpdateControls();
    CheckForChanges();
}

void CSettingsDlg::OnBnClickedUserRadio() {
    KVL_TRACE();
    // The form changes first so that UpdateValues reads the depth edit. Coming from a factor of
    // 0.5 with a maximum of 3 m, the limit is briefly 0.5 m, then the shown 1.500 is read and it
    // becomes 1.5 m.
    DepthLimit::ToUser(m_copies.working);
    UpdateValues();
    m_depthEdit.EnableWindow(TRUE);
    m_depthFactorEdit.EnableWindow(FALSE);
    UpdateControls();
    CheckForChanges();
}

void CSettingsDlg::OnBnClickedMaxSliceRadio() {
    KVL_TRACE();
    SKVLSettings& w = m_copies.working;
    if (DepthLimit::Form(w) == DepthLimit::EForm::Factor)
        return;
    // Picks up a depth just typed, so that the factor is worked out from it.
    UpdateValues();
    if (!DepthLimit::ToFactor(w)) {
        // Back to the form the limit still has.
        UpdateControls();
        return;
    }
    SetDepthTexts();
    m_depthEdit.EnableWindow(FALSE);
    m_depthFactorEdit.EnableWindow(TRUE);
    CheckForChanges();
}

// Flips the gain in the copy; UpdateControls then sets the check box from it.
void CSettingsDlg::OnBnClickedGainChk() {
    KVL_TRACE();
    SKVLSettings& w = m_copies.working;
    w.Gain = !w.Gain;
    for (int id : kGainFields)
        GetDlgItem(id)->EnableWindow(w.Gain);
    UpdateControls();
    CheckForChanges();
    CProcessedLineMng* manager = LineManager();
    if (!manager)
        return;
    // Has to run before the list is rebuilt, as it needs the old entries and the selection made in
    // them.
    m_copies.workingLevel =
        Levels::AfterGainToggle(manager->m_levelList, m_gainCheck.GetCheck() == BST_CHECKED,
                                m_copies.workingLevel, m_levelList.GetCurSel());
    // Given the working copy, the manager lists the levels for the edited gain, which the document
    // may not have yet.
    manager->DetermineProcessingLevels(&w);
    FillLevelList();
}

void CSettingsDlg::OnBnClickedSecUser() {
    KVL_TRACE();
    if (!CSettingsGain::ChooseUser(m_copies.working, m_copies.applied))
        return;
    // The fields still show the automatic values: they must not be read back as the user's.
    m_updating = true;
    // Compares without reading the fields; UpdateControls then shows the user's values and clears
    // the flag.
    CheckForChanges();
    UpdateControls();
}

void CSettingsDlg::OnBnClickedSecAuto() {
    KVL_TRACE();
    if (!CSettingsGain::ChooseAuto(m_copies.working, m_copies.applied))
        return;
    // Needs no m_updating, since the gain fields are left unread once User_Gain is off.
    CheckForChanges();
    UpdateControls();
}

// Only the working copy is loaded, passed once for its processing part and once for its view part.
// The controls must be refilled at once, or the next tick would read their old values back over
// it.
void CSettingsDlg::OnBnClickedDefault() {
    KVL_TRACE();
    m_pDocument->LoadViewDlgSettingsFromINI(&m_copies.working, &m_copies.working);
    UpdateControls();
}

// The flag for the automatic gain is set while the applied copy still holds the previous state;
// MarkApplied comes only after the save. The last check then finds the copies alike and disables
// the button.
void CSettingsDlg::OnBnClickedApply() {
    KVL_TRACE();
    if (!CheckFields())
        return;
    m_copies.working.AutoGainDue = GainSettingsChanged();
    SaveSettings();
    m_copies.MarkApplied();
    UpdateControls();
    CheckForChanges();
}

// AutoGainDue is one of the compared flags, so a new value counts as a change by itself and is
// handed over by the next check if auto preview is on.
void CSettingsDlg::OnBnClickedPreview() {
    m_copies.working.AutoGainDue = GainSettingsChanged();
}

void CSettingsDlg::OnBnClickedOk() {
    KVL_TRACE();
    // A message box from CheckFields lets timer messages through; a tick in between could still
    // hand changes over.
    KillTimer(kCheckTimer);
    // Nothing reaches the document before every field has passed.
    if (CheckFields()) {
        m_copies.working.AutoGainDue = GainSettingsChanged();
        SaveSettings();
        // A gain toggled in the dialog rebuilt the list; the document's settings decide it now.
        if (CProcessedLineMng* manager = LineManager())
            manager->DetermineProcessingLevels(nullptr);
        // The base handler validates the numbers once more and can refuse to close, hence the test
        // for an ended dialog below.
        CDialog::OnOK();
    }
    // The dialog stays open: changes must go on being noticed.
    if (!HasEnded())
        SetTimer(kCheckTimer, kCheckPeriod);
}

void CSettingsDlg::OnBnClickedCancel() {
    KVL_TRACE();
    // Stopped first, so that no tick with auto preview on hands the working copy over again after
    // the restore.
    KillTimer(kCheckTimer);
    // Level and settings are written back whether or not anything was applied; the level list is
    // then rebuilt from the restored settings.
    SaveProcessingType(m_copies.initialLevel);
    m_pDocument->SaveProcessParams(&m_copies.initial);
    m_pDocument->SaveViewSettings(&m_copies.initial);
    if (CProcessedLineMng* manager = LineManager())
        manager->DetermineProcessingLevels(nullptr);
    CDialog::OnCancel();
}

// Catches what has no handler, such as typing in the depth and gain fields.
void CSettingsDlg::OnTimer(UINT_PTR) {
    CheckForChanges();
}

void CSettingsDlg::OnPaint() {
    // Must exist even though nothing draws through it: it validates the window, and without it the
    // paint message would keep coming back.
    CPaintDC dc(this);
    DrawColourBar();
    PaintColourSwatches();
}
