/*
 * Words the report on an export from the paths in the order they were added.
 */
#include "karvel/doc/ExportedFiles.h"

#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CWinApp.h"

#include <filesystem>

std::string CExportedFiles::Text() const {
    if (m_paths.empty())
        return {};
    if (m_paths.size() == 1)
        return "Written: " + m_paths.front();
    // The folder is taken from the first path alone, so the files of one report must share it.
    const std::filesystem::path first(m_paths.front());
    return std::to_string(m_paths.size()) + " files written into " + first.parent_path().string() + ": " +
           first.filename().string() + " to " + std::filesystem::path(m_paths.back()).filename().string();
}

void CExportedFiles::Show() const {
    if (m_paths.empty())
        return;
    // The cast gives null without a main window.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->SetMessageText(Text().c_str());
}
