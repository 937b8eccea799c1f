#pragma once
// The "Data Processing" dialog (template 130) of one document: processing steps, velocity,
// slicing and the data rectangle, shown in metres, feet or nanoseconds. It edits a working copy
// of the document's settings; "Preview" hands that copy to the document's setters at once, and
// the document applies the working or the initial copy after "OK" or "Cancel".

#include "karvel/doc/ProcessingDialog.h"
#include "karvel/shell/DataProcessingValues.h"
#include "karvel/shell/DocProcessingSurvey.h"
#include "karvel/shell/ResolutionSuggestions.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/gui/CButton.h"
#include "platform/gui/CComboBox.h"
#include "platform/gui/CDialog.h"

class CKVLDoc;

class CDataProcessingDlg : public CDialog, public IProcessingDialog {
    DECLARE_DYNAMIC(CDataProcessingDlg)

public:
    CDataProcessingDlg(CKVLDoc* document, CWnd* parent = nullptr);
    ~CDataProcessingDlg() override;

    // Registers the template and makes this dialog every new document's processing dialog.
    static void Install();
    // The three suggested slice resolutions in the rectangle's unit and the one to prefer (see
    // CResolutionSuggestions); `resolutions` may be null.
    static void CalculateSuggestedResolutions(const KTQ::SRectMeasure& rectangle, const int (&counts)[3],
                                              const KTQ::SMeasure& maximumResolution,
                                              KTQ::SMeasure& suggested, KTQ::SMeasure* resolutions);

    void LoadSettings(const SKVLSettings* settings) override;
    INT_PTR DoModal() override { return CDialog::DoModal(); }
    bool GetHyperbolaFlag() const override { return m_hyperbola; }
    SKVLSettings* GetWorkingSettings() override { return &m_workingSettings; }
    const SKVLSettings* GetInitialSettings() const override { return &m_initialSettings; }
    KTQ::SMeasure SuggestedResolution(const SKVLSettings& settings) override;

private:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void Initialize(bool defaults);
    void LoadDialogValuesFromStruct(const SKVLSettings& settings);
    void SaveDialogValuesToStruct(SKVLSettings& settings);
    void UpdateEditBoxes(bool toControls);
    void UpdateDialogControlsFromValues();
    void UpdateLabelUnits();
    double GetMaxDepth();
    void CheckAvailableDataLimits();
    void EnableControls();
    void PopulateResolutionOptions();
    // The suggestions for the values' data rectangle in their display unit.
    CResolutionSuggestions::SList ResolutionList(const SDataProcessingValues& values);
    void PopulateResolutionSamples();
    void ShowResolution();
    void EnablePreview(bool enable = true);
    void Exchange(int id, double& value, bool toControl);
    // The kind's rectangle into the edges (kinds 0 Outer, 1 Clipped, 2 Inner).
    void SelectDataLimit(int kind);
    // The rectangle of kind 0 to 2 into the values, with the kind.
    void TakeDataLimit(int kind);
    void EdgeEdited(int id, double& edge, double stored);
    void SwitchUnit(KTQ::EUnitType unit);
    void ProcessingStepToggled(bool& step, bool invalidatesGain);

    void OnBnClickedDataLimitOuter();
    void OnBnClickedDataLimitClipped();
    void OnBnClickedDataLimitInner();
    void OnBnClickedDataLimitUser();
    void OnBnClickedMetric();
    void OnBnClickedImperial();
    void OnBnClickedHyperbola();
    void OnBnClickedDefaults();
    void OnBnClickedApply();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnEnChangeDataLimitLower();
    void OnEnChangeDataLimitLeft();
    void OnEnChangeDataLimitUpper();
    void OnEnChangeDataLimitRight();
    void OnBnClickedMaxDepthUser();
    void OnBnClickedIntLimitAuto();
    void OnBnClickedIntLimitUser();
    void OnEnChangeAmplitudeEq();
    void OnEnChangeStartGain();
    void OnEnChangeMaxGain();
    void OnEnChangeEditVelocity();
    void OnEnChangeThickness();
    void OnEnChangeOverlap();
    void OnEnChangeMaxDepth();
    void OnEnChangeIntLimit();
    void OnBnClickedAmplitudeEqAuto();
    void OnBnClickedAmplitudeEqUser();
    void OnBnClickedBtnVelquestion();
    void OnBnClickedMaxDepthAuto();
    void OnBnClickedMigration();
    void OnBnClickedAmplitudeEqualization();
    void OnBnClickedBackgroundSubtraction();
    void OnBnClickedSliceProcessing();
    void OnCbnEditchangeResolution();
    void OnCbnSelchangeResolution();
    void OnBnClickedSliceDepth();
    void OnBnClickedSliceTime();
    void OnBnClickedTotalBackground();
    void OnBnClickedLocalBackground();
    void OnEnChangeEditBgrsubsize();
    void OnBnClickedDialogOpenAuto();
    void OnBnClickedDewow();
    void OnBnClickedEnvelope();

    SKVLSettings m_workingSettings;
    SKVLSettings m_initialSettings;
    bool m_hyperbola = false;
    CKVLDoc* m_pDocument;
    KTQ::SRectMeasure m_innerLimits;
    KTQ::SRectMeasure m_clippedLimits;
    KTQ::SRectMeasure m_outerLimits;
    int m_resolutionCounts[3]; // low, medium, high
    KTQ::SMeasure m_minVelocity;
    KTQ::SMeasure m_maxVelocity;
    CButton m_previewButton;
    CButton m_backgroundSubtractionCheck;
    CButton m_sliceProcessingCheck;
    CButton m_migrationCheck;
    CButton m_dewowCheck;
    CButton m_envelopeCheck;
    CButton m_amplitudeEqualizationCheck;
    CButton m_dialogOpenAutoCheck;
    CComboBox m_resolutionCombo;
    SDataProcessingValues m_values;
    CDocProcessingSurvey m_survey;

    DECLARE_MESSAGE_MAP()
};
