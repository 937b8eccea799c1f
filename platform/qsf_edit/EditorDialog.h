#pragma once
// The editor's window: a new project from a folder of recordings, or the grid, the lines and
// the GPS import check of an open project. Every button runs the same actions as the command
// line; changes stay in memory until Save.

#include "platform/qsf_edit/EditRequests.h"
#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "platform/gui/CDialog.h"

#include <map>
#include <string>
#include <vector>

namespace QsfEdit {

class EditorDialog : public CDialog {
public:
    static constexpr UINT kTemplate = 200;
    enum EControl : int {
        kFolder = 1001,
        kBrowse,
        kProject,
        kXLines,
        kXSpacing,
        kXStart,
        kYLines,
        kYSpacing,
        kYStart,
        kReversed,
        kTraceStep,
        kSeparation,
        kFrequency,
        kTimeZero,
        kVelocity,
        kUnit,
        kGridName,
        kRotation,
        kOffset,
        kImportGps,
        kLineList,
        kLineAcross,
        kLineFrom,
        kLineType,
        kLineReversed,
        kApplyLine,
        kCreate,
        kSave,
        kCheckGps,
        kVelocityLabel,
        kReverseEvery,
        kSamples,
        kInterval,
        kDate,
        kLineTimeZeros,
        kReadValues,
        kSources,
    };

    static void RegisterTemplate();

    // project empty: the window starts on a new project.
    EditorDialog(std::string project, bool checkGps);

    BOOL OnInitDialog() override;
    // Enter does nothing: only the buttons act.
    void OnOK() override {}
    // Asks to save unsaved changes first.
    void OnCancel() override;

    void OnBrowse();
    void OnCreate();
    void OnSave();
    void OnCheckGps();
    void OnLineSelected();
    void OnApplyLine();
    // Shows what the recordings give for each acquisition value, and from where.
    void OnReadValues();
    // A new folder: the GPS import is on when its recordings have .GPS files.
    void OnFolderChanged();

    // The open project; empty while a new one is being made.
    const std::string& ProjectPath() const { return m_project.Path(); }
    bool IsOpen() const { return m_open; }
    bool IsModified() const { return m_modified; }

private:
    bool Open(const std::string& path);
    void ShowMode();
    void FillParameters();
    void FillLines();
    // Applies a change to the open project, or leaves it as it was when the change is refused.
    bool Change(const SEditRequest& request);
    bool Save();

    std::string Text(int id) const;
    void SetText(int id, const std::string& text);
    // Empty text: nothing given. False with a message when the text is not a number.
    bool Number(int id, const char* what, std::optional<double>& value, std::string& error) const;
    // Whether the user changed what the window showed after opening (always true for a new project).
    bool Changed(int id) const;
    // A number only when the user changed what the window showed.
    bool ChangedNumber(int id, const char* what, std::optional<double>& value, std::string& error) const;
    bool ReadCreateRequest(SCreateRequest& request, std::string& error) const;
    bool ReadParameterChanges(SEditRequest& request, std::string& error) const;
    void Tell(const std::string& text, UINT icon);

    std::string m_startProject;
    bool m_checkGpsAtStart;
    ProjectDocument m_project;
    bool m_open = false;
    bool m_modified = false;
    std::map<int, std::string> m_shown;
    std::vector<SLineRow> m_rows;

    DECLARE_MESSAGE_MAP()
};

} // namespace QsfEdit
