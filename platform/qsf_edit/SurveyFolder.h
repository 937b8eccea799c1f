#pragma once
// A folder of raw recordings: its .DT1 files (any case of the extension), by name. Files that
// cannot be lines of a project (not regular files, names a project cannot hold) are kept apart
// with the reason.

#include <string>
#include <vector>

namespace QsfEdit {

struct SRecording {
    std::string name; // file name without folder and extension: the line's name
    std::string path; // the .DT1 file
};

struct SSkippedFile {
    std::string file; // the file name, printable
    std::string name; // the line name it would have had
    std::string reason;
};

class SurveyFolder {
public:
    // False with a message when the folder is missing or holds no usable .DT1 file.
    bool Scan(const std::string& folder, std::string& error);

    const std::string& Folder() const { return m_folder; }
    // Sorted by name.
    const std::vector<SRecording>& Recordings() const { return m_recordings; }
    const std::vector<SSkippedFile>& Skipped() const { return m_skipped; }
    // Null when no recording has that name (compared without case).
    const SRecording* Find(const std::string& name) const;
    // The reason a file of that line name was left out; empty when none was.
    std::string WhySkipped(const std::string& name) const;

    // Whether the folder holds a .GPS file (any case) beside a .DT1 file.
    static bool HasGpsFiles(const std::string& folder);
    static bool IsUtf8(const std::string& text);
    // The text with bytes that are not UTF-8 shown as \xNN.
    static std::string Printable(const std::string& text);

private:
    std::string m_folder;
    std::vector<SRecording> m_recordings;
    std::vector<SSkippedFile> m_skipped;
};

} // namespace QsfEdit
