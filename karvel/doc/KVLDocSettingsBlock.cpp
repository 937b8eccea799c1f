// The document's settings in the program's block of its project file.

#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/CollectionDate.h"
#include "karvel/doc/DocGridFacts.h"
#include "karvel/doc/HistoryRecord.h"
#include "karvel/doc/LocalWorldSettingsBlock.h"
#include "karvel/doc/SettingsBlockReader.h"
#include "karvel/doc/SettingsBlockWriter.h"

#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/AfxMessageBox.h"

namespace {

// Shown by the two loaders and the date lookup when no project file is open. The savers show
// nothing and return a code instead.
constexpr const char* kNoProjectFile = "An error occured while accessing QSF file.\nOperation aborted.\n";

} // namespace

// The writer only changes the XML tree in memory, so the save after it is what puts the values on
// disk. The result is kSaveNoFile without an open file, otherwise whatever the save returned.
int CKVLDoc::SaveProcessingDlgParamsToQSF() {
    KVL_TRACE();
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml)
        return kSaveNoFile;
    CSettingsBlockWriter(*xml, ProgramHistoryRecord()).WriteProcessing(m_settings);
    return m_QsfGprDataFiles.SaveQsfXmlFile(nullptr);
}

int CKVLDoc::SaveViewDlgSettingsToQSF() {
    KVL_TRACE();
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml)
        return kSaveNoFile;
    CSettingsBlockWriter(*xml, ProgramHistoryRecord()).WriteView(m_settings);
    return m_QsfGprDataFiles.SaveQsfXmlFile(nullptr);
}

bool CKVLDoc::LoadViewDlgSettingsFromQSF() {
    KVL_TRACE();
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml) {
        AfxMessageBox(kNoProjectFile, MB_OK);
        return false;
    }
    // Its -1 result cannot occur here, because the same holder has just supplied an open file.
    ReadLocalWorldSettings(&m_QsfGprDataFiles, *m_pLocalWorldSettings);
    // Has to follow the read above, which resets the record to defaults before filling it from the
    // block.
    m_GPSInfo.SetConversionModel(m_pLocalWorldSettings->Configuration.model);
    CDocGridFacts grid(*this);
    bool mustWrite = false;
    const bool read = CSettingsBlockReader(*xml).ReadView(m_settings, grid, mustWrite);
    // The flag is only ever cleared here, so a change noted earlier is not lost when this read
    // needs no write.
    if (mustWrite)
        m_settingsUnchanged = false;
    return read;
}

bool CKVLDoc::LoadProcessingDlgParamsFromQSF(KTQ::CQsfSettingsBlock_V110* block) {
    KVL_TRACE();
    if (!block)
        return false;
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml) {
        AfxMessageBox(kNoProjectFile, MB_OK);
        return false;
    }
    // The block goes along because ReadProcessing refuses to run without one and takes the
    // fallback display unit from it.
    CDocGridFacts grid(*this, block);
    return CSettingsBlockReader(*xml).ReadProcessing(m_settings, grid);
}

void CKVLDoc::GetCollectionDate(CString& out) {
    KVL_TRACE();
    KTQ::CQSFXmlFile* xml = m_QsfGprDataFiles.GetXmlFile();
    if (!xml) {
        AfxMessageBox(kNoProjectFile, MB_OK);
        return;
    }
    ReadCollectionDate(*xml, out);
}
