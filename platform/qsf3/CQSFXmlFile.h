#pragma once

#include "platform/qsf3/SCreatedBy.h"
#include "platform/win/CString.h"

#include <memory>

namespace pugi {
class xml_document;
}

namespace KTQ {

// The project file as an XML tree with one current node that every node call works on.
// Node calls return nonzero on success and leave the current node alone when they fail.
class CQSFXmlFile {
public:
    // Results of Save.
    enum ESaveResult : int {
        eSaved = 0,
        eNothingLoaded = -200,
        eWriteFailed = -201,
        eReadOnly = -202,
    };

    CQSFXmlFile();
    CQSFXmlFile(const CQSFXmlFile&) = delete;
    CQSFXmlFile& operator=(const CQSFXmlFile&) = delete;
    virtual ~CQSFXmlFile();

    // Reads a project file; the root becomes current. A failure leaves the object empty and
    // GetLoadError says why (missing file, folder, the XML parser's reason and byte offset).
    int Initialize(const char* path);
    const CString& GetLoadError() const { return m_loadError; }
    // Writes the tree to path, or where it was read when path is null or empty. The file is
    // replaced whole or not at all. A copy saved elsewhere leaves the open file's path as it was.
    int Save(const char* path);
    // Full path of the open file; empty when none is open.
    CString GetFilePathName() const;

    int GotoRootNode();
    // The index-th child element of that name (0 = the first).
    int GotoChildNode(const char* name, int index);
    int GotoParentNode();

    int PushPosition();
    int PopPosition();
    int GotoTopPosition();

    // A new empty child element at the end of the current node's children; it becomes current.
    int AppendChildNode(const char* name);
    // Removes the current node with its subtree; its parent becomes current. Saved positions
    // inside the removed subtree move to that parent. The root cannot be removed.
    int RemoveCurrentNode();

    // A node that holds no child elements holds text (possibly empty).
    int GetNodeText(CString& text) const;
    int SetNodeText(const char* text);
    int GetNodeAttribute(const CString& name, CString& value) const;
    int SetNodeAttribute(const char* name, const char* value);

    // History records go first among the current node's children: one created-by record,
    // then the modified-by records in order. A modified-by record needs a created-by record
    // before it; without one the call returns 0 and adds nothing.
    int AppendCreatedByBlock(const SCreatedBy& record);
    int AppendModifiedByBlock(const SCreatedBy& record);

    // The parsed tree, for the data block that is built from it; null when nothing is open.
    const pugi::xml_document* GetXmlDocument() const;

private:
    struct SState;

    int AppendHistory(const char* element, const SCreatedBy& record);

    std::unique_ptr<SState> m_state;
    CString m_loadError;
};

} // namespace KTQ
