#pragma once
// The framework's document: a title and path, its list of views in creation order, the update
// notification of its views and its opening and closing.

#include "platform/gui/CCmdTarget.h"
#include "platform/win/CString.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;
    void AddView(CView* view);
    // A document left without views closes itself.
    void RemoveView(CView* view);
    // Every view but sender, in view-list order, gets OnUpdate(sender, hint, hintObject).
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // Numbers the document's frames (":1", ":2" ...) when there are several, and retitles them.
    void UpdateFrameCounts();

    virtual BOOL OnNewDocument();
    // Checks that the file can be read, then Serialize loads it.
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Destroys the frames and their views, then the document.
    virtual void OnCloseDocument();
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}
    virtual BOOL IsModified() { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    virtual BOOL SaveModified() { return TRUE; }
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // File Close: the document closes when it may (SaveModified), with every frame.
    void OnFileClose();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
    DECLARE_MESSAGE_MAP()
};
