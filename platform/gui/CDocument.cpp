/*
 * Keeps a document's view list and derives from it the set of frames that show the document.
 * Adding or removing a view renumbers and retitles those frames, and losing the last view closes
 * the document while m_bAutoDelete is set. Closing empties the list by destroying frames, then
 * clears the contents and deletes the object if it owns itself. Commands the document does not
 * handle go on to its template.
 */
#include "platform/gui/CDocument.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CArchive.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"
#include "platform/win/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToMRU) {
    m_strPathName = path;
    // The whole path becomes the title here. SetTitle is virtual, so a derived document can show
    // something shorter.
    SetTitle(path);
    if (addToMRU) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
    }
}

// A position is the view's index plus one, cast to a pointer, which leaves null free to mean the
// end of the list.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CView* CDocument::GetNextView(POSITION& position) const {
    // A null position wraps to a huge index here; the next test rejects it before the index is
    // used.
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_viewList.size()) {
        position = nullptr;
        return nullptr;
    }
    // With two views, position 1 returns view 0 and becomes 2; position 2 returns view 1 and
    // becomes null.
    position = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_viewList[index];
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    // Set before the frames are retitled, because a title is built from the active view's
    // document.
    view->m_pDocument = this;
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view) {
    const auto found = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    view->m_pDocument = nullptr;
    if (m_viewList.empty() && m_bAutoDelete) {
        // This may delete the document, so no member may be touched after the call.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A copy: a view may open or close views while it updates.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        // An earlier OnUpdate may have removed this view, so the copied pointer is used only while
        // the live list still holds it. Views added during the pass are not notified.
        if (view == sender || std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end())
            continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        // Several views in one frame count as one window.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    const int count = int(frames.size());
    for (int i = 0; i < count; ++i) {
        // Zero means the only frame. Two frames get 1 and 2; when one goes, the other returns to
        // 0, which CFrameWnd::OnClose reads as the last frame.
        frames[std::size_t(i)]->m_nWindow = count > 1 ? i + 1 : 0;
        frames[std::size_t(i)]->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    m_bModified = FALSE;
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path) {
    // A trial open before DeleteContents, so that a file that cannot be read leaves the present
    // contents as they were.
    FILE* file = RegularFile::Open(path, "rb");
    if (!file) {
        const std::string reason = RegularFile::Refusal(errno);
        CString text;
        text.Format("Cannot open the file %s.\n%s", path ? path : "", reason.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::fclose(file);
    DeleteContents();
    CArchive archive(CArchive::load, path);
    Serialize(archive);
    // Cleared last, since Serialize may set the flag while it loads.
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Not deleted while its frames go, which remove its views one by one.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // The front is read afresh each round because destroying one frame can remove several views.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // A view that outlived its window leaves the list here.
        if (!m_viewList.empty() && m_viewList.front() == view)
            m_viewList.erase(m_viewList.begin());
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // A self-owned document is gone on return, so callers must not use it afterwards.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::Serialize(CArchive& /*archive*/) {}

void CDocument::OnFileClose() {
    if (SaveModified())
        OnCloseDocument();
}

BOOL CDocument::CanCloseFrame(CFrameWnd* /*frame*/) {
    return SaveModified();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}
