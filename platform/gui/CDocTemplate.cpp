/*
 * Ties a document class to its frame and view classes and keeps the list of the open documents
 * made from them. OpenDocumentFile is the main path: it creates the document, then a frame whose
 * view comes from the create context, then loads or resets the contents, and updates the views
 * last. The list does not own its documents; each one points back through m_pDocTemplate, and the
 * list and that pointer have to change together.
 */
#include "platform/gui/CDocTemplate.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCreateContext.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/ResourceTable.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

namespace {

std::string Canonical(const char* path) {
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist. On an error the path is
    // compared as it was spelled.
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::string(path) : canonical.string();
}

} // namespace

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass),
      m_strDocStrings(ResourceTable::LoadString(resourceId)) {}

CDocTemplate::~CDocTemplate() {
    // Documents may outlive the template and must not keep a pointer to it.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    const std::string all = m_strDocStrings.GetString();
    std::size_t start = 0;
    // Fields are separated by newlines. For "A\nB\nC", index 1 moves start to 2 and yields "B",
    // while index 3 finds no further newline and returns FALSE. A field that is present but empty
    // returns TRUE.
    for (int i = 0; i < int(index); ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            text.Empty();
            return FALSE;
        }
        ++start;
    }
    const std::size_t end = all.find('\n', start);
    text = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
    return TRUE;
}

POSITION CDocTemplate::GetFirstDocPosition() const {
    // A position is the list index plus one, so that null can mean the end. Two documents give
    // positions 1 and 2, then null. Removing a document shifts the later indices under a position
    // still held.
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CDocument* CDocTemplate::GetNextDoc(POSITION& position) const {
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    // For a null position the subtraction has wrapped round, so null is tested before the index is
    // used.
    if (!position || index >= m_docList.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_docList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_docList[index];
}

void CDocTemplate::AddDocument(CDocument* doc) {
    m_docList.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), doc), m_docList.end());
    doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(made);
    if (!doc) {
        // An object of another class is freed here; deleting null does nothing.
        delete made;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    // The frame creates its view from this context while it loads, so the context has to be
    // complete before LoadFrame.
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(made);
    if (!frame) {
        delete made;
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                          app ? app->m_pMainWnd : nullptr, &context))
        return nullptr; // a frame that fails to load deletes itself
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    CString title;
    // The counter rises before use, so a name of "Doc" gives Doc1, then Doc2. A number is used up
    // even if the new document then fails.
    title.Format("%s%d", name.GetString(), ++m_nUntitledCount);
    doc->SetTitle(title);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // With the flag off, the teardown of a failed frame leaves the document alone, and the delete
    // below is the only one. It is restored before the later failures, which rely on it to free
    // the document along with its view.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // not while its frame may fail
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        delete doc;
        return nullptr;
    }
    if (!path) {
        // The title is set first so that an OnNewDocument override can replace it.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // takes the view, and with it the document
            return nullptr;
        }
    } else {
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        const BOOL opened = doc->OnOpenDocument(path);
        // Restored before the result is looked at, so a failed open does not leave the wait cursor
        // showing.
        SetCursor(previous);
        if (!opened) {
            frame->DestroyWindow();
            return nullptr;
        }
        // Only a document that was opened gets the path, which FindOpenDocument later matches.
        doc->SetPathName(path);
    }
    // Comes last so that the views' first update finds the contents loaded.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

CDocument* CDocTemplate::FindOpenDocument(LPCTSTR path) const {
    if (!path)
        return nullptr;
    const std::string wanted = Canonical(path);
    for (CDocument* doc : m_docList) {
        // Documents without a path are passed over. Both sides are made canonical, so a relative
        // and an absolute spelling of one file match.
        if (!doc->GetPathName().IsEmpty() && Canonical(doc->GetPathName()) == wanted)
            return doc;
    }
    return nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL /*endSession*/) {
    // Over a copy: a document that stays open (its close declined) must not stop the others.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs) {
        // Closing one document can take others with it, so each pointer is looked up in the live
        // list before it is used.
        if (std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end())
            doc->OnCloseDocument();
    }
}
