/*
 * Marks the clipboard with a known text, sends the keys, then reads the clipboard every 100 ms
 * until the text differs from the mark or the time is up.
 */
#include "harness/Clipboard.h"

#include "common/TempFolder.h"

#include <fstream>
#include <thread>

namespace {

constexpr const char* kPlaceholder = "nothing copied yet";

} // namespace

std::string CopyByKeys(const XSession& session, const std::vector<std::string>& keys,
                       std::chrono::milliseconds timeout) {
    {
        TempFolder folder;
        const std::filesystem::path file = folder.dir() / "placeholder.txt";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before xclip is given its path.
        std::ofstream(file) << kPlaceholder;
        // xclip keeps offering it in the background until the program takes the clipboard.
        session.Tool({"xclip", "-selection", "clipboard", "-i", file.string()});
    }
    session.Key(keys);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const std::string text = session.Clipboard();
        if (text != kPlaceholder)
            return text;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}
