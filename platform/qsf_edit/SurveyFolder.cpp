/*
 * Sorts the .DT1 files of one folder into recordings that can be lines and files that cannot, the
 * latter with a reason fit for a message. Scan fills both lists; Find and WhySkipped only search
 * them, so they answer for the latest Scan. One UTF-8 decoder, SequenceLength, serves both the
 * name check and Printable. HasGpsFiles keeps no state and walks the folder itself.
 */
#include "platform/qsf_edit/SurveyFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

// Why a file name cannot be a line of a project; empty when it can.
std::string NameProblem(const std::string& file) {
    if (!SurveyFolder::IsUtf8(file))
        return "its name is not UTF-8 text (an old encoding such as Latin-1): rename it";
    if (file.find_first_of(":\\") != std::string::npos)
        return "its name holds ':' or '\\', which a project file cannot name: rename it";
    // Without the cast, a signed char would make the bytes of accented letters negative, and they
    // would count as control characters.
    if (std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "its name holds control characters: rename it";
    return {};
}

// Length of the UTF-8 sequence at `at`; 0 when it is not a valid one.
size_t SequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned int code = 0;
    // C0 and C1 could only start overlong forms of ASCII, and leads above F4 only codes past
    // 10FFFF, so both end in the 0 below, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC (hex).
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // A code that fits a shorter form is refused: E0 80 AF decodes to 2F, below 800. Two-byte
    // forms need no test, since their leads start at C2.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

} // namespace

bool SurveyFolder::HasGpsFiles(const std::string& folder) {
    std::error_code code;
    if (folder.empty() || !fs::is_directory(folder, code))
        return false;
    // Both kinds are gathered before comparing, because a directory lists its entries in no
    // particular order.
    std::vector<std::string> recordings, gps;
    for (fs::directory_iterator entries(folder, code); !code && entries != fs::directory_iterator();
         entries.increment(code)) {
        const fs::directory_entry& entry = *entries;
        const fs::path path = entry.path();
        // Kept apart from the loop's code, so that one entry whose status cannot be read does not
        // end the walk.
        std::error_code status;
        if (strcasecmp(path.extension().c_str(), ".dt1") == 0)
            recordings.push_back(path.stem().string());
        else if (strcasecmp(path.extension().c_str(), ".gps") == 0 && entry.is_regular_file(status))
            gps.push_back(path.stem().string());
    }
    for (const std::string& name : gps) {
        for (const std::string& recording : recordings) {
            if (strcasecmp(name.c_str(), recording.c_str()) == 0)
                return true;
        }
    }
    return false;
}

bool SurveyFolder::IsUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string SurveyFolder::Printable(const std::string& text) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        // Valid sequences are copied whole; control characters, though valid UTF-8, are escaped
        // like broken bytes.
        if (length > 0 && static_cast<unsigned char>(text[at]) >= 0x20) {
            shown += text.substr(at, length);
            at += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at]));
        shown += escaped;
        // Advances a single byte, so decoding picks up again at the next valid sequence: a lone E9
        // before "b" gives \xE9b.
        ++at;
    }
    return shown;
}

bool SurveyFolder::Scan(const std::string& folder, std::string& error) {
    m_folder = folder;
    m_recordings.clear();
    m_skipped.clear();
    std::error_code code;
    const bool found = !folder.empty() && fs::is_directory(folder, code);
    // A missing folder may set the code too; it is let through to get the plainer message below.
    if (code && code != std::errc::no_such_file_or_directory) {
        error = "The folder " + folder + " cannot be read: " + code.message() + ".";
        return false;
    }
    if (!found) {
        error = "The folder " + (folder.empty() ? std::string("(none given)") : folder) + " does not exist.";
        return false;
    }
    fs::directory_iterator entries(folder, code);
    for (; !code && entries != fs::directory_iterator(); entries.increment(code)) {
        const fs::directory_entry& entry = *entries;
        const fs::path path = entry.path();
        std::error_code status;
        // A directory whose name ends in .dt1 is passed over without an entry in the skipped list.
        if (strcasecmp(path.extension().c_str(), ".dt1") != 0 || entry.is_directory(status))
            continue;
        const std::string file = path.filename().string();
        std::string reason = NameProblem(file);
        // A dangling link stays: reading it says what is wrong. A pipe or a device would block.
        if (reason.empty() && entry.exists(status) && !entry.is_regular_file(status))
            reason = "it is not a regular file (a pipe or a device)";
        // The file name is stored printable for messages, but the line name stays raw so that
        // WhySkipped can match it.
        if (!reason.empty())
            m_skipped.push_back({Printable(file), path.stem().string(), reason});
        else
            m_recordings.push_back({path.stem().string(), path.string()});
    }
    // Set when opening the folder or stepping through it failed. A partial listing is refused,
    // since lines would be missing from it unnoticed.
    if (code) {
        error = "The folder " + folder + " cannot be read: " + code.message() + ".";
        return false;
    }
    // The skipped list stays filled on this failure, so WhySkipped still answers.
    if (m_recordings.empty()) {
        error = "The folder " + folder + " holds no .DT1 files" +
                (m_skipped.empty() ? std::string(".")
                                   : " that can be lines: " + Printable(m_skipped[0].file) + " " +
                                         m_skipped[0].reason + ".");
        return false;
    }
    // Byte order, so capitals come before small letters: "B" sorts ahead of "a".
    std::sort(m_recordings.begin(), m_recordings.end(),
              [](const SRecording& a, const SRecording& b) { return a.name < b.name; });
    return true;
}

// Walks the whole list because it is sorted with case while names are compared without. Of two
// names differing only in case, the first in byte order wins. The pointer holds until the next
// Scan.
const SRecording* SurveyFolder::Find(const std::string& name) const {
    for (const SRecording& recording : m_recordings) {
        if (strcasecmp(recording.name.c_str(), name.c_str()) == 0)
            return &recording;
    }
    return nullptr;
}

std::string SurveyFolder::WhySkipped(const std::string& name) const {
    for (const SSkippedFile& skipped : m_skipped) {
        if (strcasecmp(skipped.name.c_str(), name.c_str()) == 0)
            return skipped.file + ": " + skipped.reason;
    }
    return {};
}

} // namespace QsfEdit
