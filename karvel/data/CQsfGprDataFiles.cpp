/*
 * Opens a project file as an XML tree plus the data block built from it, and holds both or
 * neither. Loading drops the earlier file first; a step that fails then calls Release, so no
 * half-open state remains. Saving and the path queries go to the tree.
 */
#include "karvel/data/CQsfGprDataFiles.h"

#include <new>

CQsfGprDataFiles::~CQsfGprDataFiles() {
    Release();
}

int CQsfGprDataFiles::LoadQsfXmlFile(const char* path) {
    Release();
    // Set ahead of the step it describes, so an early return already carries its reason.
    loadError = "no file name";
    if (path == nullptr)
        return 0;
    loadError = "out of memory";
    xmlFile = new (std::nothrow) KTQ::CQSFXmlFile;
    if (xmlFile == nullptr)
        return 0;
    if (!xmlFile->Initialize(path)) {
        // Copied before Release deletes the object that supplies the text.
        loadError = xmlFile->GetLoadError();
        Release();
        return 0;
    }
    CString reason;
    dataBlock = KTQ::CQsfDataBlockInterface::CreateAndInit(xmlFile, 1, &reason);
    if (dataBlock == nullptr) {
        loadError = reason.IsEmpty() ? CString("not a project file") : "not a project file: " + reason;
        Release();
        return 0;
    }
    xmlFile->GotoRootNode();
    if (!xmlFile->GotoChildNode("Data", 0)) {
        loadError = "not a project file: no Data element";
        Release();
        return 0;
    }
    loadError.Empty();
    return 1;
}

int CQsfGprDataFiles::SaveQsfXmlFile(const char* path) {
    if (xmlFile == nullptr)
        return noFileOpen;
    return xmlFile->Save(path != nullptr ? path : "");
}

CString CQsfGprDataFiles::GetFilePathName() const {
    return xmlFile != nullptr ? xmlFile->GetFilePathName() : CString();
}

void CQsfGprDataFiles::GetFilePathName(CString& path) const {
    path = GetFilePathName();
}

void CQsfGprDataFiles::Release() {
    // The data block goes before the tree it was built from.
    delete dataBlock;
    dataBlock = nullptr;
    delete xmlFile;
    xmlFile = nullptr;
}
