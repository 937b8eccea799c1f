// The advanced file options of an open project: removing the lines' intermediate files and the
// program's settings block.

#include "karvel/doc/KVLDoc.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/SettingsBlockNames.h"
#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/AfxMessageBox.h"

namespace {

constexpr const char* kQsfAccessError = "An error occured while accessing QSF file.\nOperation aborted.\n";

} // namespace

void CKVLDoc::OnAdvancedfileoptionsDeletetemporaryfiles() {
    KVL_TRACE();
    // A document without lines has no intermediate files.
    if (m_pLineManager && !m_pLineManager->RemoveTempFiles()) {
        AfxMessageBox(
            "An error occured while attempting to remove intermediate files.\n The files could not be "
            "removed.",
            MB_ICONERROR);
        return;
    }
    AfxMessageBox("Intermediate files have been removed successfuly.\n", MB_ICONINFORMATION);
}

void CKVLDoc::OnAdvancedfileoptionsRemovekarvel() {
    KVL_TRACE();
    if (AfxMessageBox(
            "In order to remove Karvel processing settings from the QSF file,\n the file must be closed. "
            "Do you want to proceed?",
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml) {
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
        return;
    }
    xml->PushPosition();
    xml->GotoRootNode();
    if (xml->GotoChildNode(SettingsBlockNames::kBlock, 0))
        xml->RemoveCurrentNode();
    xml->GotoTopPosition();
    xml->PopPosition();
    // A failed save leaves the file as it was and the document open; the user is told.
    if (m_QsfGprDataFiles.SaveQsfXmlFile(nullptr) != 0) {
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
        return;
    }
    // Closing must not write the block back.
    m_settingsUnchanged = true;
    OnCloseDocument();
}
