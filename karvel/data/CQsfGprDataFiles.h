#pragma once

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/CQsfSettingsBlock_V110.h"
#include "platform/win/CString.h"

// One open project file: its XML tree, the data block built from it and the settings block
// of the chosen grid. Either both pointers are null or the file is open with its data block.
class CQsfGprDataFiles {
public:
    // SaveQsfXmlFile without an open file.
    static constexpr int noFileOpen = KTQ::CQSFXmlFile::eNothingLoaded;

    CQsfGprDataFiles() = default;
    CQsfGprDataFiles(const CQsfGprDataFiles&) = delete;
    CQsfGprDataFiles& operator=(const CQsfGprDataFiles&) = delete;
    ~CQsfGprDataFiles();

    // 1 when the project file is open with its data block; 0 otherwise, nothing is held and
    // GetLoadError says why.
    int LoadQsfXmlFile(const char* path);
    const CString& GetLoadError() const { return loadError; }
    // The XML file's save result (0 saved, -202 read-only, other negatives on failure), or
    // noFileOpen. A null path saves where the file was read.
    int SaveQsfXmlFile(const char* path);
    CString GetFilePathName() const;
    void GetFilePathName(CString& path) const;
    void Release();

    KTQ::CQSFXmlFile* GetXmlFile() const { return xmlFile; }
    KTQ::CQsfDataBlockInterface_V110* GetDataBlock() const { return dataBlock; }
    KTQ::CQsfSettingsBlock_V110* GetSettingsBlock() { return &settingsBlock; }

private:
    KTQ::CQSFXmlFile* xmlFile = nullptr;
    KTQ::CQsfDataBlockInterface_V110* dataBlock = nullptr;
    KTQ::CQsfSettingsBlock_V110 settingsBlock;
    CString loadError;
};
