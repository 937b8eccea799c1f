/*
 * Sets up the GUI application and the dialog template, both needed before the modal editor window
 * can run, then returns 0.
 */
#include "platform/qsf_edit/EditorWindow.h"

#include "platform/qsf_edit/EditorDialog.h"

#include "platform/gui/GuiApplication.h"

namespace QsfEdit {

int RunEditorWindow(int argc, char** argv, const std::string& project, bool checkGps) {
    GuiApplication application(argc, argv);
    EditorDialog::RegisterTemplate();
    EditorDialog dialog(project, checkGps);
    dialog.DoModal();
    return 0;
}

} // namespace QsfEdit
