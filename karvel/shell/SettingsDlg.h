#pragma once
// The "Settings" dialog (template 134) of a view: palettes, sensitivity and contrast of the
// slice and the cross-section display, the cursor, scale and lines colours, the line
// directions of the slices, the cross-section's depth limit, gain and processing level. It
// edits copies of the document's settings and hands them to the document's setters: at once
// with "Preview", by itself with "Auto Preview" (checked every 200 ms), on "OK"; "Cancel"
// hands back the settings it was opened with.

#include "karvel/shell/SettingsCopies.h"

#include "karvel/data/CColorMap.h"
#include "karvel/draw/KTQCBitmap.h"
#include "platform/gui/CButton.h"
#include "platform/gui/CComboBox.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CSliderCtrl.h"

class CKVLDoc;
class CKVLView;
class CProcessedLineMng;
class CScrollBar;

class CSettingsDlg : public CDialog {
    DECLARE_DYNAMIC(CSettingsDlg)

public:
    explicit CSettingsDlg(CWnd* parent = nullptr);
    ~CSettingsDlg() override;

    // Registers the template.
    static void Install();

    // Null folder: the program's colour-map folder.
    void Init(CKVLDoc* document, CKVLView* view, bool crossSectionPage, const char* colourMapFolder);

private:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void UpdateControls();
    void UpdateValues();
    bool CheckForChanges();
    void SaveProcessingType(int level);
    void SaveSettings();
    bool GainSettingsChanged() const;
    bool CheckFields();
    int InitCMList(const CString& folder);
    void InitColBar();
    void DrawColourBar();
    void PaintColourSwatches();
    void UpdateColourMap();
    void ShowCrossSectionControls(bool show);

    // Parts of UpdateControls.
    void SelectLevel();
    void ShowLineDirections();
    void SelectPalette();
    void ShowDepthLimit();
    void ShowGain();
    void ShowSliders();
    void EnablePalette(bool enable);
    // Fills the level list from the line manager's, selecting the working level's entry.
    void FillLevelList();
    void SetPageWidth(int dialogUnits);
    void SetDepthTexts();
    void ChooseColour(COLORREF& colour);

    CProcessedLineMng* LineManager() const;
    bool SlicePaletteShown() const;
    CColorMap& ActiveColourMap();
    // The name of the palette that the page edits.
    char* PageMapName();
    std::string ItemText(int id) const;

    void OnBnClickedRdoSlice();
    void OnBnClickedRdoXsec();
    void OnBnClickedXRadio();
    void OnBnClickedYRadio();
    void OnBnClickedMixedRadio();
    void OnCbnSelchangeGprCombo();
    void OnCbnSelchangeCmbColourlist();
    void OnEnChangeEditSensitivity();
    void OnEnChangeEditContrast();
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSliderChanged();
    void OnBnClickedCursorColour();
    void OnBnClickedScaleColour();
    void OnBnClickedLinesColour();
    void OnBnClickedAllRadio();
    void OnBnClickedUserRadio();
    void OnBnClickedMaxSliceRadio();
    void OnBnClickedGainChk();
    void OnBnClickedSecAuto();
    void OnBnClickedSecUser();
    void OnBnClickedDefault();
    void OnBnClickedApply();
    void OnBnClickedPreview();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnTimer(UINT_PTR id);
    void OnPaint();

    CString m_colourMapFolder;
    bool m_crossSectionPage = false;
    CSettingsCopies m_copies;
    CKVLDoc* m_pDocument = nullptr;
    CComboBox m_colourList;
    CSliderCtrl m_sensitivitySlider;
    CSliderCtrl m_contrastSlider;
    CEdit m_depthEdit;
    CEdit m_depthFactorEdit;
    CComboBox m_attenuation;
    CEdit m_startGainEdit;
    CEdit m_maxGainEdit;
    CButton m_gainCheck;
    CEdit m_sensitivityEdit;
    CEdit m_contrastEdit;
    CComboBox m_levelList;
    CColorMap m_sliceColourMap;
    CColorMap m_crossSectionColourMap;
    bool m_updating = false;
    int m_sensitivity = 100;
    int m_contrast = 0;
    KTQCBitmap m_colourBar;
    RECT m_colourBarRect{};
    bool m_colourBarDirty = true;
    bool m_previewEnabled = true;
    CKVLView* m_pView = nullptr;
    CButton m_autoPreviewCheck;

    DECLARE_MESSAGE_MAP()
};
