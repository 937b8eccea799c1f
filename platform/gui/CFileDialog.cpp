/*
 * Runs a file choice as a loop over the common-dialog provider. DoModal turns the constructor's
 * arguments and m_ofn into a request, completes the returned name with an extension, and checks it
 * against the overwrite and must-exist flags. A name that fails a check brings the dialog up
 * again. Only an accepted path reaches m_path, from which the name, extension and title getters
 * cut their parts.
 */
#include "platform/gui/CFileDialog.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CommonDialogProvider.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CFileDialog, CCmdTarget)

namespace {

// Only text closed by a bar becomes a part. "Images|*.png|All|*.*||" yields five parts, the last
// one empty, and so two pairs; an odd part left at the end is dropped.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> filters;
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c != '|') {
            part += c;
            continue;
        }
        parts.push_back(part);
        part.clear();
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty pair ends the list, whatever follows it.
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        filters.emplace_back(parts[i], parts[i + 1]);
    }
    return filters;
}

// Both kinds of slash separate folders. A path that ends in one has an empty name.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension of a filter that names exactly one, such as "*.png".
std::string SingleExtension(const std::string& patterns) {
    // "*.png" gives "png", while "*.*" and "*.jpg;*.jpeg" give an empty string, which makes
    // DoModal keep the default extension.
    if (patterns.size() < 3 || patterns.compare(0, 2, "*.") != 0 ||
        patterns.find_first_of(";*?", 2) != std::string::npos)
        return std::string();
    std::string extension = patterns.substr(2);
    while (!extension.empty() && extension.back() == ' ')
        extension.pop_back();
    return extension;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent, DWORD /*size*/, BOOL /*vistaStyle*/)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filter(filter ? filter : ""), m_parent(parent) {
    m_ofn.Flags = flags | OFN_EXPLORER;
    // Filter indexes count from 1. Callers may still change m_ofn until DoModal copies it.
    m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal() {
    FileDialogRequest request;
    request.open = m_open != FALSE;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    request.filters = ParseFilter(m_filter);
    request.filterIndex = int(m_ofn.nFilterIndex);
    request.fileName = m_fileName;
    request.initialFolder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    request.flags = m_ofn.Flags;
    request.owner = m_parent ? m_parent->m_hWnd : nullptr;
    while (true) {
        // Cleared each round so that a rejected path cannot pass for a new answer; the other
        // request fields carry over.
        request.path.clear();
        if (CommonDialogs::Current().ChooseFile(request) != IDOK || request.path.empty())
            return IDCANCEL;
        std::string path = request.path;
        const std::string name = NameOf(path);
        // Any dot in the name counts as an extension, but dots in folder names do not. With
        // default "txt" and filter "*.png" selected, "/a.b/report" becomes "/a.b/report.png".
        // Without a default extension nothing is added, even if the filter has one.
        if (!m_defaultExtension.empty() && name.find('.') == std::string::npos) {
            std::string extension = m_defaultExtension;
            const int index = request.filterIndex - 1;
            if (index >= 0 && index < int(request.filters.size())) {
                const std::string single = SingleExtension(request.filters[std::size_t(index)].second);
                if (!single.empty())
                    extension = single;
            }
            path += "." + extension;
        }
        std::error_code error;
        // Tested after the extension is added, so the checks concern the final name. With an error
        // code passed in, a failed lookup counts as not existing instead of throwing.
        const bool exists = std::filesystem::exists(path, error);
        if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists) {
            const std::string question = NameOf(path) + " already exists.\nDo you want to replace it?";
            // Any answer but Yes returns to the dialog rather than cancelling it.
            if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                continue;
        }
        if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            const std::string message =
                NameOf(path) + "\nFile not found.\nCheck the file name and try again.";
            AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // A cancelled run never gets here and leaves the earlier path and filter index standing.
        m_path = path;
        m_ofn.nFilterIndex = DWORD(request.filterIndex);
        return IDOK;
    }
}

CString CFileDialog::GetFileName() const {
    return CString(NameOf(m_path).c_str());
}

CString CFileDialog::GetFileExt() const {
    const std::string name = NameOf(m_path);
    // Only the last dot counts: "a.tar.gz" has the extension "gz".
    const std::size_t dot = name.find_last_of('.');
    return CString(dot == std::string::npos ? "" : name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const {
    const std::string name = NameOf(m_path);
    // "a.tar.gz" gives "a.tar". Without a dot the search returns npos, and substr then keeps the
    // whole name.
    return CString(name.substr(0, name.find_last_of('.')).c_str());
}
