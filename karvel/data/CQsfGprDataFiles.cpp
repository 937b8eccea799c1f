#include "karvel/data/CQsfGprDataFiles.h"

#include <new>

CQsfGprDataFiles::~CQsfGprDataFiles() {
    Release();
}

int CQsfGprDataFiles::LoadQsfXmlFile(const char* path) {
    Release();
    loadError = "";
    if (path == nullptr) {
        loadError = "no file name";
        return 0;
    }
    xmlFile = new (std::nothrow) KTQ::CQSFXmlFile;
    if (xmlFile == nullptr) {
        loadError = "not enough memory";
        return 0;
    }
    if (!xmlFile->Initialize(path)) {
        loadError = xmlFile->GetLoadError();
        Release();
        return 0;
    }
    dataBlock = KTQ::CQsfDataBlockInterface::CreateAndInit(xmlFile, 1, &loadError);
    if (dataBlock == nullptr) {
        Release();
        return 0;
    }
    xmlFile->GotoRootNode();
    if (!xmlFile->GotoChildNode("Data", 0)) {
        loadError = "no <Data> element";
        Release();
        return 0;
    }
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
    delete dataBlock;
    dataBlock = nullptr;
    delete xmlFile;
    xmlFile = nullptr;
}
