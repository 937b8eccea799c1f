#include "platform/qsf_edit/SurveyFolder.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace QsfEdit {

namespace fs = std::filesystem;

bool SurveyFolder::Scan(const std::string& folder, std::string& error) {
    m_folder = folder;
    m_recordings.clear();
    std::error_code code;
    if (folder.empty() || !fs::is_directory(folder, code)) {
        error = "The folder " + (folder.empty() ? std::string("(none given)") : folder) + " does not exist.";
        return false;
    }
    fs::directory_iterator entries(folder, code);
    if (code) {
        error = "The folder " + folder + " cannot be read.";
        return false;
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path path = entry.path();
        if (strcasecmp(path.extension().c_str(), ".dt1") == 0 && !entry.is_directory(code))
            m_recordings.push_back({path.stem().string(), path.string()});
    }
    if (m_recordings.empty()) {
        error = "The folder " + folder + " holds no .DT1 files.";
        return false;
    }
    std::sort(m_recordings.begin(), m_recordings.end(),
              [](const SRecording& a, const SRecording& b) { return a.name < b.name; });
    return true;
}

const SRecording* SurveyFolder::Find(const std::string& name) const {
    for (const SRecording& recording : m_recordings) {
        if (strcasecmp(recording.name.c_str(), name.c_str()) == 0)
            return &recording;
    }
    return nullptr;
}

} // namespace QsfEdit
