#pragma once
// What makes a kind of document with its frame and view. The template string is the framework's
// "\n"-separated record; its second field names new, unnamed documents.

#include "platform/gui/CCmdTarget.h"
#include "platform/win/CString.h"

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    BOOL GetDocString(CString& text, DocStringIndex index) const;

    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& position) const;
    void AddDocument(CDocument* doc);
    void RemoveDocument(CDocument* doc);

    CDocument* CreateNewDocument();
    // A frame with a view of doc (other: the frame it is made beside); null on failure.
    CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // Null path: a new document without a file.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    // The document of this template whose path is path, or null.
    CDocument* FindOpenDocument(LPCTSTR path) const;
    void CloseAllDocuments(BOOL endSession);

protected:
    void SetDefaultTitle(CDocument* doc);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    int m_nUntitledCount = 0;
    std::vector<CDocument*> m_docList;
};
