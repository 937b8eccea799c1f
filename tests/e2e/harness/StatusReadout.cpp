#include "harness/StatusReadout.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPlaceholder = "no read-out copied yet";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        parts.push_back(part);
    }
    return parts;
}

// The clipboard first holds a text of our own, so that an old copy is never taken for the new
// one. xclip keeps offering it in the background until the program takes the clipboard.
void OfferPlaceholder(const XSession& session) {
    TempFolder folder;
    const std::filesystem::path file = folder.dir() / "placeholder.txt";
    std::ofstream(file) << kPlaceholder;
    session.Tool({"xclip", "-selection", "clipboard", "-i", file.string()});
}

} // namespace

StatusReadout ReadStatusAt(const XSession& session, int x, int y, std::chrono::milliseconds timeout) {
    // A busy program's window may have stood over the point when the mouse came: then the copy
    // holds nothing, and the mouse comes again.
    constexpr auto kAttempt = 5s;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        OfferPlaceholder(session);
        // Two moves: the program hears of a move even when the mouse already stood there.
        session.MoveMouse(x - 1, y);
        session.MoveMouse(x, y);
        session.Key({"shift+F8"});
        const auto attemptEnd = std::min(end, std::chrono::steady_clock::now() + kAttempt);
        while (std::chrono::steady_clock::now() < attemptEnd) {
            const std::string text = session.Clipboard();
            if (!text.empty() && text != kPlaceholder)
                return ParseStatusCopy(text);
            std::this_thread::sleep_for(100ms);
        }
    }
    return {};
}

StatusReadout ParseStatusCopy(const std::string& text) {
    const std::vector<std::string> rows = Split(text, '\n');
    if (rows.size() < 2)
        return {};
    const std::vector<std::string> labels = Split(rows[0], '\t');
    const std::vector<std::string> values = Split(rows[1], '\t');
    StatusReadout readout;
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i)
        if (!labels[i].empty())
            readout[labels[i]] = values[i];
    return readout;
}

double StatusNumber(const StatusReadout& readout, const std::string& label) {
    const auto found = readout.find(label);
    if (found == readout.end() || found->second.empty())
        return std::nan("");
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    return *end == '\0' ? value : std::nan("");
}
