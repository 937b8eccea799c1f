/*
 * Runs the editor's one dialog, which either builds a project from a recordings folder or edits an
 * open one; m_open tells the two modes apart and ShowMode enables the controls to match. Creating
 * turns the fields into a request for EditorActions and then opens the resulting file in the same
 * window. Editing goes through Change, which applies a request to m_project in memory, and Save
 * later writes the file. FillParameters notes the texts it showed in m_shown, so that saving sends
 * just the parameters whose text differs. FillLines keeps m_rows in step with the list box, whose
 * index the line handlers use to find a row.
 */
#include "platform/qsf_edit/EditorDialog.h"

#include "platform/qsf_edit/EditorActions.h"
#include "platform/qsf_edit/EditorRegistry.h"
#include "platform/qsf_edit/GpsImportCheck.h"
#include "platform/qsf_edit/ProjectCreator.h"
#include "platform/qsf_edit/SurveyFolder.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CComboBox.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CFileDialog.h"
#include "platform/gui/CListBox.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace QsfEdit {

namespace {

using Kind = DetachedControl::Kind;
using E = EditorDialog;

// The label is set 2 units lower than the given y, so a label and an edit field given the same y
// stand on one row. Its id is 0 because no code looks it up.
DetachedControl Label(int x, int y, int width, const char* text) {
    return {0, Kind::Static, x, y + 2, width, 8, text, true, true, 0};
}

DetachedControl Edit(int id, int x, int y, int width) {
    return {id, Kind::Edit, x, y, width, 14, "", true, true, 0};
}

DetachedControl Button(int id, int x, int y, int width, const char* text) {
    return {id, Kind::PushButton, x, y, width, 14, text, true, true, 0};
}

// Only blanks are trimmed, and parts that are empty or blank are dropped: "A, ,B C" gives "A" and
// "B C". An empty text gives an empty list.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        const size_t first = part.find_first_not_of(' ');
        if (first != std::string::npos)
            parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
    }
    return parts;
}

// One wildcard makes the whole text a single pattern, commas included: "LINE*,A" is one pattern,
// while "LINE1, LINE2" becomes two names.
SLineChoice Choice(const std::string& text) {
    SLineChoice choice;
    if (text.find_first_of("*?[") != std::string::npos)
        choice.pattern = text;
    else
        choice.names = Split(text);
    return choice;
}

std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string RowText(const SLineRow& row) {
    char text[160];
    // A row too long for the buffer is cut off. That affects only the display, because the
    // handlers take the name and the place from m_rows, not from this text.
    std::snprintf(text, sizeof text, "%s   %c   across %.6g   from %.6g   %s", row.name.c_str(),
                  row.place.type, row.place.across, row.place.from,
                  row.place.reversed ? "reversed" : "forward");
    return text;
}

// The whole text must be the number: "12x", "+5" and " 5" are refused, while "1e3" passes. After a
// refusal value may still have been overwritten, as with the 12 of "12x", so callers must go by
// the result.
bool IsNumber(const std::string& text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "x,y"; an empty text gives nothing.
bool ReadOffset(const std::string& text, SGridParameters& grid, std::string& error) {
    if (text.empty())
        return true;
    const std::vector<std::string> parts = Split(text);
    double x = 0.0, y = 0.0;
    // Both numbers are parsed before grid is touched, so a bad Y never leaves a new X behind.
    // "1.5, -2" sets offsetX to 1.5 and offsetY to -2.
    if (parts.size() != 2 || !IsNumber(parts[0], x) || !IsNumber(parts[1], y)) {
        error = "Offset: give two numbers as X,Y.";
        return false;
    }
    grid.offsetX = x;
    grid.offsetY = y;
    return true;
}

// "NAME=sample, NAME=sample"; an empty text gives nothing.
bool ReadLineTimeZeros(const std::string& text, std::vector<SLineTimeZero>& entries, std::string& error) {
    for (const std::string& pair : Split(text)) {
        // The last '=' divides the pair, so a name may contain one itself: "A=B=12" means line
        // "A=B" at sample 12.
        const size_t equals = pair.rfind('=');
        double sample = 0.0;
        // Refuses a pair without '=', without a name or without a plain number. "L1= 40" fails
        // too, because the blank after '=' reaches IsNumber. Entries of earlier pairs stay in the
        // list on failure, so the caller must drop the request.
        if (equals == std::string::npos || equals == 0 || !IsNumber(pair.substr(equals + 1), sample)) {
            error =
                "Line t0: give NAME=sample, ... (a line name or pattern and its time-zero sample), not \"" +
                pair + "\".";
            return false;
        }
        entries.push_back({pair.substr(0, equals), sample});
    }
    return true;
}

} // namespace

// Ties the controls' notifications to their handlers. The Close button has no entry because it
// uses IDCANCEL, which CDialog hands to OnCancel.
BEGIN_MESSAGE_MAP(EditorDialog, CDialog)
ON_BN_CLICKED(EditorDialog::kBrowse, &EditorDialog::OnBrowse)
ON_BN_CLICKED(EditorDialog::kCreate, &EditorDialog::OnCreate)
ON_BN_CLICKED(EditorDialog::kSave, &EditorDialog::OnSave)
ON_BN_CLICKED(EditorDialog::kCheckGps, &EditorDialog::OnCheckGps)
ON_BN_CLICKED(EditorDialog::kApplyLine, &EditorDialog::OnApplyLine)
ON_BN_CLICKED(EditorDialog::kReadValues, &EditorDialog::OnReadValues)
ON_EN_CHANGE(EditorDialog::kFolder, &EditorDialog::OnFolderChanged)
ON_LBN_SELCHANGE(EditorDialog::kLineList, &EditorDialog::OnLineSelected)
END_MESSAGE_MAP()

void EditorDialog::RegisterTemplate() {
    // The template has to be registered before a dialog is made, since the constructor passes just
    // the number kTemplate to CDialog.
    DetachedDialogTemplate dialog;
    dialog.caption = "QSF_Edit";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 340;
    dialog.height = 440;
    // Positions are in dialog units. Frames and plain labels have id 0; the velocity label has its
    // own id because FillParameters rewrites it with the project's unit.
    dialog.controls = {
        Label(7, 7, 70, "Recordings folder:"),
        Edit(kFolder, 80, 7, 200),
        Button(kBrowse, 285, 7, 48, "&Browse..."),
        Label(7, 25, 70, "Project file:"),
        Edit(kProject, 80, 25, 253),
        {0, Kind::GroupBox, 7, 44, 326, 68, "Lines", true, true, 0},
        Label(14, 56, 40, "X lines:"),
        Edit(kXLines, 56, 56, 110),
        Label(172, 56, 30, "spacing"),
        Edit(kXSpacing, 204, 56, 40),
        Label(250, 56, 32, "first at"),
        Edit(kXStart, 284, 56, 42),
        Label(14, 74, 40, "Y lines:"),
        Edit(kYLines, 56, 74, 110),
        Label(172, 74, 30, "spacing"),
        Edit(kYSpacing, 204, 74, 40),
        Label(250, 74, 32, "first at"),
        Edit(kYStart, 284, 74, 42),
        Label(14, 92, 40, "Reversed:"),
        Edit(kReversed, 56, 92, 150),
        Label(212, 92, 60, "Every second:"),
        {kReverseEvery, Kind::ComboBox, 274, 92, 52, 60, "", true, true, CBS_DROPDOWNLIST},
        {0, Kind::GroupBox, 7, 116, 326, 122, "Grid and recordings (empty: from the recordings)", true, true,
         0},
        Label(14, 128, 48, "Trace step:"),
        Edit(kTraceStep, 64, 128, 40),
        Label(110, 128, 56, "Separation:"),
        Edit(kSeparation, 168, 128, 40),
        Label(214, 128, 58, "Frequency MHz:"),
        Edit(kFrequency, 274, 128, 52),
        Label(14, 146, 48, "Time zero:"),
        Edit(kTimeZero, 64, 146, 40),
        {kVelocityLabel, Kind::Static, 110, 148, 56, 8, "Velocity m/ns:", true, true, 0},
        Edit(kVelocity, 168, 146, 40),
        Label(214, 146, 58, "Unit:"),
        {kUnit, Kind::ComboBox, 274, 146, 52, 14, "", true, true, CBS_DROPDOWNLIST},
        Label(14, 164, 48, "Samples:"),
        Edit(kSamples, 64, 164, 40),
        Label(110, 164, 56, "Interval ns:"),
        Edit(kInterval, 168, 164, 40),
        Label(214, 164, 58, "Date:"),
        Edit(kDate, 274, 164, 52),
        Label(14, 182, 48, "Line t0:"),
        Edit(kLineTimeZeros, 64, 182, 262),
        Label(14, 200, 48, "Grid name:"),
        Edit(kGridName, 64, 200, 144),
        Label(214, 200, 58, "Rotation (deg):"),
        Edit(kRotation, 274, 200, 52),
        Label(14, 218, 48, "Offset x,y:"),
        Edit(kOffset, 64, 218, 80),
        Button(kReadValues, 226, 218, 100, "Read &values"),
        {kImportGps, Kind::CheckBox, 14, 242, 150, 10, "&Import the GPS files", true, true, WS_GROUP},
        {kSources, Kind::Edit, 7, 256, 326, 84, "", true, true, ES_MULTILINE | ES_READONLY},
        {0, Kind::GroupBox, 7, 344, 326, 68, "Line", true, true, 0},
        {kLineList, Kind::ListBox, 14, 356, 180, 50, "", true, true, 0},
        Label(200, 356, 30, "Across:"),
        Edit(kLineAcross, 232, 356, 40),
        Label(200, 374, 30, "From:"),
        Edit(kLineFrom, 232, 374, 40),
        {kLineType, Kind::ComboBox, 278, 356, 48, 14, "", true, true, CBS_DROPDOWNLIST},
        {kLineReversed, Kind::CheckBox, 278, 376, 48, 10, "&Reversed", true, true, WS_GROUP},
        Button(kApplyLine, 278, 390, 48, "&Apply"),
        Button(kCreate, 7, 420, 60, "&Create"),
        Button(kSave, 72, 420, 60, "&Save"),
        Button(kCheckGps, 137, 420, 60, "Check &GPS"),
        Button(IDCANCEL, 273, 420, 60, "Close"),
    };
    ResourceTable::AddDialog(kTemplate, dialog);
}

// Only keeps the arguments. The project is loaded in OnInitDialog, because Open fills controls
// that do not exist before then.
EditorDialog::EditorDialog(std::string project, bool checkGps)
    : CDialog(kTemplate), m_startProject(std::move(project)), m_checkGpsAtStart(checkGps) {}

BOOL EditorDialog::OnInitDialog() {
    // The base class comes first, so that the GetDlgItem calls below find their controls.
    CDialog::OnInitDialog();
    for (const char* unit : {"m", "ft"})
        static_cast<CComboBox*>(GetDlgItem(kUnit))->AddString(unit);
    static_cast<CComboBox*>(GetDlgItem(kUnit))->SetCurSel(0);
    // The order matters: index 0 is X and 1 is Y for OnLineSelected and OnApplyLine.
    for (const char* type : {"X", "Y"})
        static_cast<CComboBox*>(GetDlgItem(kLineType))->AddString(type);
    // ReadCreateRequest relies on this order: 0 is none, 1 odd and 2 even.
    for (const char* every : {"none", "odd", "even"})
        static_cast<CComboBox*>(GetDlgItem(kReverseEvery))->AddString(every);
    static_cast<CComboBox*>(GetDlgItem(kReverseEvery))->SetCurSel(0);
    CheckDlgButton(kImportGps, BST_UNCHECKED);
    // The check runs only after a successful load. If Open fails it has already shown the error,
    // and the window goes on as one for a new project.
    if (!m_startProject.empty() && Open(m_startProject) && m_checkGpsAtStart)
        OnCheckGps();
    // Comes after Open because it reads m_open; Open itself does not update the enabled controls
    // or the title.
    ShowMode();
    return TRUE;
}

void EditorDialog::OnCancel() {
    if (m_modified) {
        const std::string question = "Save the changes to " + ProjectPath() + "?";
        const int answer = AfxMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel keeps the window open, and so does Yes when saving fails, so the changes are not
        // lost with a failed write. No goes on to close without saving.
        if (answer == IDCANCEL || (answer == IDYES && !Save()))
            return;
    }
    CDialog::OnCancel();
}

void EditorDialog::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "GPR recordings (*.DT1)|*.DT1;*.dt1||", this);
    dialog.m_ofn.lpstrTitle = "Choose one of the survey's .DT1 files";
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen file serves only to find its folder; the file name itself is dropped.
    const std::filesystem::path folder =
        std::filesystem::path(dialog.GetPathName().GetString()).parent_path();
    SetText(kFolder, folder.string());
    // A project path already entered is kept. Otherwise the field gets the path that
    // ProjectCreator derives from the folder alone.
    if (Text(kProject).empty()) {
        SCreateRequest request;
        request.folder = folder.string();
        SetText(kProject, ProjectCreator::ProjectPath(request));
    }
}

void EditorDialog::OnCreate() {
    SCreateRequest request;
    std::string error;
    if (!ReadCreateRequest(request, error)) {
        Tell(error, MB_ICONERROR);
        return;
    }
    const std::string path = ProjectCreator::ProjectPath(request);
    std::error_code code;
    // The error_code form reports a failed lookup as false instead of throwing, in which case no
    // question is asked. The overwrite flag is set here only after the user's Yes.
    if (std::filesystem::exists(path, code)) {
        const std::string question = "The project file " + path + " already exists.\nReplace it?";
        if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        request.overwrite = true;
    }
    const SActionResult result = EditorActions::Create(request);
    if (!result.ok) {
        Tell(result.message, MB_ICONERROR);
        return;
    }
    // Loads the file just created, which turns the window from creating to editing. ShowMode must
    // follow to switch the controls over.
    Open(result.project);
    ShowMode();
    Tell(result.message, MB_ICONINFORMATION);
}

void EditorDialog::OnSave() {
    if (Save())
        Tell("Saved " + ProjectPath() + ".", MB_ICONINFORMATION);
}

void EditorDialog::OnCheckGps() {
    if (!m_open)
        return;
    // The check works on the project in memory, so its outcome reaches the file only through Save.
    // Marking the project as modified makes OnCancel ask before that outcome is dropped.
    const std::string report = GpsImportCheck::Run(m_project);
    m_modified = true;
    Tell("GPS import check:\n" + report + "\nSave the project to keep the result.", MB_ICONINFORMATION);
}

void EditorDialog::OnReadValues() {
    SCreateRequest request;
    std::string error;
    // Uses the same reader as OnCreate, so the preview is based on the values that Create would
    // take. Input errors go into the sources box here, not into a message box.
    if (!ReadCreateRequest(request, error)) {
        SetText(kSources, error);
        return;
    }
    const SActionResult preview = EditorActions::Preview(request);
    // The message is shown whether or not the preview succeeded, so a failure can be read in the
    // same box.
    SetText(kSources, preview.message);
}

// For a new project the GPS tick follows the folder: each change of the text sets it again,
// replacing a choice the user made before. With a project open the handler does nothing.
void EditorDialog::OnFolderChanged() {
    if (m_open)
        return;
    const bool gps = SurveyFolder::HasGpsFiles(Text(kFolder));
    CheckDlgButton(kImportGps, gps ? BST_CHECKED : BST_UNCHECKED);
}

void EditorDialog::OnLineSelected() {
    const int index = static_cast<CListBox*>(GetDlgItem(kLineList))->GetCurSel();
    // GetCurSel gives a negative index when nothing is selected, and m_rows must not be read with
    // it.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const SLineRow& row = m_rows[index];
    SetText(kLineAcross, Shown(row.place.across));
    SetText(kLineFrom, Shown(row.place.from));
    // The comparison gives 0 or 1, which are the positions of X and Y in the box.
    static_cast<CComboBox*>(GetDlgItem(kLineType))->SetCurSel(row.place.type == 'Y');
    CheckDlgButton(kLineReversed, row.place.reversed ? BST_CHECKED : BST_UNCHECKED);
}

void EditorDialog::OnApplyLine() {
    const int index = static_cast<CListBox*>(GetDlgItem(kLineList))->GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        Tell("Choose a line in the list first.", MB_ICONWARNING);
        return;
    }
    SLineChange change;
    change.name = m_rows[index].name;
    std::string error;
    // An empty field passes Number and leaves its optional unset. Both numbers are read before the
    // project is touched, so a typing error changes nothing.
    if (!Number(kLineAcross, "Across", change.across, error) ||
        !Number(kLineFrom, "From", change.from, error)) {
        Tell(error, MB_ICONERROR);
        return;
    }
    change.type = static_cast<CComboBox*>(GetDlgItem(kLineType))->GetCurSel() == 1 ? 'Y' : 'X';
    change.reversed = IsDlgButtonChecked(kLineReversed) == BST_CHECKED;
    SEditRequest request;
    request.lines.push_back(change);
    if (!Change(request))
        return;
    // Only the list is refreshed. Calling FillParameters here would overwrite parameter texts the
    // user has typed but not yet saved.
    FillLines();
    // Refilling empties the list and drops the selection, so the same position is selected again.
    static_cast<CListBox*>(GetDlgItem(kLineList))->SetCurSel(index);
}

bool EditorDialog::Open(const std::string& path) {
    std::string error;
    // The outcome of the load becomes the mode of the window. On failure the project is cleared,
    // so nothing half loaded remains behind a window that is back to creating.
    m_open = m_project.Load(path, error);
    m_modified = false;
    if (!m_open) {
        Tell(error, MB_ICONERROR);
        m_project.Clear();
        return false;
    }
    SetText(kProject, path);
    FillParameters();
    FillLines();
    return true;
}

// Switches between creating and editing. Controls in neither list, such as the trace step or the
// line spacings, stay enabled because both modes read them. Call it after m_open may have changed.
void EditorDialog::ShowMode() {
    for (const int id : {kFolder, kBrowse, kProject, kXLines, kYLines, kReversed, kReverseEvery, kUnit,
                         kImportGps, kSamples, kReadValues, kCreate})
        GetDlgItem(id)->EnableWindow(!m_open);
    for (const int id :
         {kLineList, kLineAcross, kLineFrom, kLineType, kLineReversed, kApplyLine, kSave, kCheckGps})
        GetDlgItem(id)->EnableWindow(m_open);
    const std::string title = m_open ? "QSF_Edit - " + ProjectPath() : "QSF_Edit - new project";
    SetWindowText(title.c_str());
}

void EditorDialog::FillParameters() {
    const SGridParameters p = ProjectEditor::Parameters(m_project, 0);
    const std::string unit = ProjectEditor::Unit(m_project, 0);
    // A parameter the project does not have leaves its field empty rather than showing 0.
    const auto show = [&](int id, const std::optional<double>& value) {
        SetText(id, value ? Shown(*value) : std::string());
    };
    show(kTraceStep, p.traceStep);
    show(kSeparation, p.separation);
    show(kFrequency, p.frequencyMHz);
    show(kTimeZero, p.timeZeroSample);
    show(kVelocity, p.velocity);
    show(kRotation, p.rotationDegrees);
    show(kInterval, p.samplingIntervalNs);
    SetText(kDate, p.date.value_or(""));
    SetText(kSources, "Values of the project file " + ProjectPath() + ".");
    // The lines whose time zero differs from the grid's.
    std::string zeros;
    for (const SLineRow& row : ProjectEditor::Lines(m_project, 0)) {
        // With a grid time zero of 40, a line L3 at 42 is listed as "L3=42" and a line at 40 is
        // left out. A grid without a time zero counts as 0.
        if (row.timeZeroSample != p.timeZeroSample.value_or(0.0))
            zeros += (zeros.empty() ? "" : ", ") + row.name + "=" + Shown(row.timeZeroSample);
    }
    SetText(kLineTimeZeros, zeros);
    SetText(kOffset, Shown(p.offsetX.value_or(0.0)) + "," + Shown(p.offsetY.value_or(0.0)));
    SetText(kGridName, p.name.value_or(""));
    // These fields hold instructions for a new layout, not values read from the project. Emptying
    // them after a save keeps the same spacing from being sent again with the next one.
    for (const int id : {kXSpacing, kXStart, kYSpacing, kYStart})
        SetText(id, "");
    static_cast<CComboBox*>(GetDlgItem(kUnit))->SelectString(-1, unit.c_str());
    SetDlgItemText(kVelocityLabel, ("Velocity " + unit + "/ns:").c_str());
    // Must come after the fields are filled. The texts are read back through Text, so they are
    // trimmed just as Changed will see them. A field tested by Changed has to be in this list,
    // since an id without an entry counts as changed.
    m_shown.clear();
    for (const int id : {kTraceStep, kSeparation, kFrequency, kTimeZero, kVelocity, kRotation, kOffset,
                         kGridName, kInterval, kDate, kLineTimeZeros})
        m_shown[id] = Text(id);
}

void EditorDialog::FillLines() {
    // Rows and list entries are added in the same order, and the template gives the list no
    // sorting style, so a list index is also an index into m_rows.
    m_rows = ProjectEditor::Lines(m_project, 0);
    CListBox* list = static_cast<CListBox*>(GetDlgItem(kLineList));
    list->ResetContent();
    for (const SLineRow& row : m_rows)
        list->AddString(RowText(row).c_str());
}

bool EditorDialog::Change(const SEditRequest& request) {
    // The project's text is kept so that a request that fails partway can be undone as a whole.
    const std::string before = m_project.Text();
    bool changed = false;
    std::string error;
    if (!ProjectEditor::Apply(request, m_project, changed, error)) {
        m_project.Restore(before);
        Tell(error, MB_ICONERROR);
        return false;
    }
    // A request that changes nothing must not clear the mark left by an earlier unsaved change.
    m_modified = m_modified || changed;
    return true;
}

// Reads the fields, applies them in memory and then writes the file, stopping with a message at
// the first failure. If the write itself fails, the applied changes stay in memory, so the user
// can try again.
bool EditorDialog::Save() {
    SEditRequest request;
    std::string error;
    if (!ReadParameterChanges(request, error)) {
        Tell(error, MB_ICONERROR);
        return false;
    }
    if (!Change(request))
        return false;
    if (!m_project.Save(error)) {
        Tell(error, MB_ICONERROR);
        return false;
    }
    // Reported only once the file is written, so a failed save is never announced.
    EditorRegistry::ReportSaved(ProjectPath());
    m_modified = false;
    // Shows the values as the project now holds them and makes their texts the new basis for
    // Changed.
    FillParameters();
    FillLines();
    return true;
}

// Blanks at both ends are removed, so a field holding only blanks counts as empty to the readers,
// and an added trailing blank does not count as a change.
std::string EditorDialog::Text(int id) const {
    CString text;
    GetDlgItemText(id, text);
    std::string value = text.GetString();
    const size_t first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : value.substr(first, value.find_last_not_of(' ') - first + 1);
}

void EditorDialog::SetText(int id, const std::string& text) {
    SetDlgItemText(id, text.c_str());
}

// An empty field is valid and means no value. The value is reset first, so neither an empty nor a
// wrong text leaves an old number behind.
bool EditorDialog::Number(int id, const char* what, std::optional<double>& value, std::string& error) const {
    const std::string text = Text(id);
    value.reset();
    if (text.empty())
        return true;
    double number = 0.0;
    if (!IsNumber(text, number)) {
        error = std::string(what) + ": \"" + text + "\" is not a number.";
        return false;
    }
    value = number;
    return true;
}

// An untouched field gives success and no value, which keeps the rounding of Shown out of the
// file: a stored 0.12345678 shown as 0.123457 is not sent back. A field the user emptied also ends
// without a value.
bool EditorDialog::ChangedNumber(int id, const char* what, std::optional<double>& value,
                                 std::string& error) const {
    value.reset();
    return !Changed(id) || Number(id, what, value, error);
}

// Compares texts, not numbers, so "12" retyped as "12.0" counts as changed.
bool EditorDialog::Changed(int id) const {
    const auto shown = m_shown.find(id);
    return shown == m_shown.end() || shown->second != Text(id);
}

bool EditorDialog::ReadCreateRequest(SCreateRequest& request, std::string& error) const {
    request.folder = Text(kFolder);
    request.projectPath = Text(kProject);
    request.xLines = Choice(Text(kXLines));
    request.yLines = Choice(Text(kYLines));
    request.origin = EOrigin::Window;
    request.reversed = Split(Text(kReversed));
    const int every = static_cast<CComboBox*>(GetDlgItem(kReverseEvery))->GetCurSel();
    // Index 0 (none) and the negative index of an empty selection both leave reverseEvery as it
    // was.
    if (every > 0)
        request.reverseEvery = every == 1 ? 'o' : 'e';
    request.importGps = IsDlgButtonChecked(kImportGps) == BST_CHECKED;
    if (!ReadLineTimeZeros(Text(kLineTimeZeros), request.lineTimeZeros, error))
        return false;
    std::optional<double> samples;
    if (!Number(kSamples, "Samples", samples, error))
        return false;
    // Rejects fractions such as 512.5 and values outside the range. Written as a negated range,
    // the test also catches "nan", which IsNumber lets through. The cast to int below depends on
    // this check.
    if (samples && (*samples != std::floor(*samples) || !(*samples >= 1.0 && *samples <= 1e6))) {
        error = "Samples: give a whole number from 1 to 1000000.";
        return false;
    }
    if (samples)
        request.grid.samples = static_cast<int>(*samples);
    CString unit;
    GetDlgItemText(kUnit, unit);
    request.unit = unit.IsEmpty() ? "m" : unit.GetString();
    SGridParameters& g = request.grid;
    // Name and date are set only when filled in, so an empty field stays distinct from an empty
    // value.
    if (!Text(kGridName).empty())
        g.name = Text(kGridName);
    if (!Text(kDate).empty())
        g.date = Text(kDate);
    // The chain stops at the first bad field, so error names that one. The request may be partly
    // filled by then, and callers use it only when the result is true.
    return Number(kXSpacing, "X spacing", request.xLayout.spacing, error) &&
           Number(kXStart, "First X line", request.xLayout.start, error) &&
           Number(kYSpacing, "Y spacing", request.yLayout.spacing, error) &&
           Number(kYStart, "First Y line", request.yLayout.start, error) &&
           Number(kTraceStep, "Trace step", g.traceStep, error) &&
           Number(kSeparation, "Separation", g.separation, error) &&
           Number(kFrequency, "Frequency", g.frequencyMHz, error) &&
           Number(kTimeZero, "Time zero", g.timeZeroSample, error) &&
           Number(kVelocity, "Velocity", g.velocity, error) &&
           Number(kInterval, "Sampling interval", g.samplingIntervalNs, error) &&
           Number(kRotation, "Rotation", g.rotationDegrees, error) && ReadOffset(Text(kOffset), g, error);
}

bool EditorDialog::ReadParameterChanges(SEditRequest& request, std::string& error) const {
    request.origin = EOrigin::Window;
    SGridParameters& g = request.parameters;
    // Unlike the numbers, an emptied name or date is sent as an empty text, so it differs from a
    // field left alone.
    if (Changed(kGridName))
        g.name = Text(kGridName);
    if (Changed(kDate))
        g.date = Text(kDate);
    if (Changed(kLineTimeZeros) && !ReadLineTimeZeros(Text(kLineTimeZeros), request.lineTimeZeros, error))
        return false;
    if (Changed(kOffset) && !ReadOffset(Text(kOffset), g, error))
        return false;
    // The parameters go through ChangedNumber, but the four layout fields use plain Number:
    // FillParameters leaves them empty, so a text found there was typed since.
    return ChangedNumber(kTraceStep, "Trace step", g.traceStep, error) &&
           ChangedNumber(kSeparation, "Separation", g.separation, error) &&
           ChangedNumber(kFrequency, "Frequency", g.frequencyMHz, error) &&
           ChangedNumber(kTimeZero, "Time zero", g.timeZeroSample, error) &&
           ChangedNumber(kVelocity, "Velocity", g.velocity, error) &&
           ChangedNumber(kInterval, "Sampling interval", g.samplingIntervalNs, error) &&
           ChangedNumber(kRotation, "Rotation", g.rotationDegrees, error) &&
           Number(kXSpacing, "X spacing", request.xLayout.spacing, error) &&
           Number(kXStart, "First X line", request.xLayout.start, error) &&
           Number(kYSpacing, "Y spacing", request.yLayout.spacing, error) &&
           Number(kYStart, "First Y line", request.yLayout.start, error);
}

void EditorDialog::Tell(const std::string& text, UINT icon) {
    AfxMessageBox(text.c_str(), MB_OK | icon);
}

} // namespace QsfEdit
