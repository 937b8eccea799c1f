// The document's defaults in the INI file of the running application.

#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/DocGridFacts.h"
#include "karvel/doc/DocIniSettings.h"

#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"

// Without INI access, or with a null argument, nothing changes, m_maxLength included. LoadProject
// passes m_settings for both arguments, so process and view may be parts of one object.
void CKVLDoc::LoadViewDlgSettingsFromINI(SProcessParams* process, SViewSettings* view) {
    KVL_TRACE();
    INIAccess* ini = GetAppIniAccess();
    if (!ini || !process || !view)
        return;
    CDocGridFacts grid(*this);
    m_maxLength = CDocIniSettings(*ini, grid).LoadView(*process, *view);
}

// False also stands for a missing INI or a null argument, and LoadProject then gives up opening
// the project.
bool CKVLDoc::LoadProcessingDlgParamsFromINI(SProcessParams* process, SViewSettings* view) {
    KVL_TRACE();
    INIAccess* ini = GetAppIniAccess();
    if (!ini || !process || !view)
        return false;
    CDocGridFacts grid(*this);
    return CDocIniSettings(*ini, grid).LoadProcessing(*process, *view);
}

// LoadSettingsFromProject consults this flag before it opens the processing dialog by itself.
void CKVLDoc::SaveAutoProcessingDlgOpenToINI() {
    KVL_TRACE();
    // A document without a grid holds cleared settings, not the user's choice.
    INIAccess* ini = GetAppIniAccess();
    if (!ini || !HasGrid())
        return;
    CDocGridFacts grid(*this);
    CDocIniSettings(*ini, grid).SaveAutoProcessingDlgOpen(m_settings.AutoProcessingDlgOpen);
}

// Without an INI the result is zero with no unit; defaultText is not used then, so a caller must
// be ready for eUnitNone.
KTQ::SMeasure CKVLDoc::ReadMeasureFromINI(const CString& section, const CString& key,
                                          const CString& defaultText) {
    KVL_TRACE();
    INIAccess* ini = GetAppIniAccess();
    if (!ini)
        return KTQ::SMeasure(0.0, KTQ::eUnitNone);
    CDocGridFacts grid(*this);
    return CDocIniSettings(*ini, grid).ReadMeasure(section, key, defaultText);
}

// As in ReadMeasureFromINI, a missing INI bypasses defaultText and gives an all-zero rectangle
// without a unit.
KTQ::SRectMeasure CKVLDoc::ReadRectFromINI(const CString& section, const CString& key,
                                           const CString& defaultText) {
    KVL_TRACE();
    INIAccess* ini = GetAppIniAccess();
    if (!ini)
        return KTQ::SRectMeasure(0.0, 0.0, 0.0, 0.0, KTQ::eUnitNone);
    CDocGridFacts grid(*this);
    return CDocIniSettings(*ini, grid).ReadRect(section, key, defaultText);
}
