#pragma once
// A folder of raw recordings: its .DT1 files (any case of the extension), by name.

#include <string>
#include <vector>

namespace QsfEdit {

struct SRecording {
    std::string name; // file name without folder and extension: the line's name
    std::string path; // the .DT1 file
};

class SurveyFolder {
public:
    // False with a message when the folder is missing or holds no .DT1 file.
    bool Scan(const std::string& folder, std::string& error);

    const std::string& Folder() const { return m_folder; }
    // Sorted by name.
    const std::vector<SRecording>& Recordings() const { return m_recordings; }
    // Null when no recording has that name (compared without case).
    const SRecording* Find(const std::string& name) const;

private:
    std::string m_folder;
    std::vector<SRecording> m_recordings;
};

} // namespace QsfEdit
