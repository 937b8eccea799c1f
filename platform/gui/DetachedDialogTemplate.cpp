/*
 * Writes a dialog template as lines of text and reads it back with checks. The first word of a
 * line says what it holds, and Escape and Unescape keep a text with line ends on a single line.
 * Read fills a template line by line and gives nothing as soon as one line is wrong. The clip line
 * must come before its frames, as it fixes their number and size, and the closing "end" tells a
 * complete template from one broken off.
 */
#include "platform/gui/DetachedDialogTemplate.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Generous bounds: the text comes through a pipe and must never make us allocate wildly.
constexpr int kMaxDialogUnits = 2000;
// The largest frame is 256 * 256 * 3 = 196608 bytes, twice that in hex digits.
constexpr int kMaxClipSide = 256;
constexpr int kMaxFrames = 256;
constexpr std::size_t kMaxControls = 256;

using Kind = DetachedControl::Kind;
// A kind missing from this list could still be written, but Read would refuse its name.
constexpr Kind kKinds[] = {Kind::Animation, Kind::Static,   Kind::DefPushButton, Kind::PushButton,
                           Kind::Edit,      Kind::CheckBox, Kind::RadioButton,   Kind::GroupBox,
                           Kind::ComboBox,  Kind::ListBox,  Kind::Slider,        Kind::Frame,
                           Kind::Icon};

std::optional<DetachedControl::Kind> KindFromName(const std::string& name) {
    for (DetachedControl::Kind kind : kKinds) {
        if (name == DetachedDialogTemplate::KindName(kind))
            return kind;
    }
    return std::nullopt;
}

std::string Unescape(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        ++i;
        // Pairs are consumed from left to right, so an escaped backslash followed by the letter n
        // stays a backslash and an n instead of becoming a line end. A lone backslash at the end
        // of the text is kept as it is.
        plain += text[i] == 'n' ? '\n' : text[i];
    }
    return plain;
}

// The rest of a line after one separating blank.
std::string Rest(std::istringstream& line) {
    std::string rest;
    std::getline(line, rest);
    // Dropping exactly one character keeps blanks that belong to the text: two blanks after
    // "caption" give a caption that starts with one.
    return rest.empty() ? rest : Unescape(rest.substr(1));
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives nothing unless the text has exactly two valid digits for each byte; "3f" becomes 3 * 16 +
// 15 = 63.
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& hex, std::size_t bytes) {
    if (hex.size() != 2 * bytes)
        return std::nullopt;
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        data[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return data;
}

// Adds the control to the dialog after all checks have passed, so a refused line leaves the list
// unchanged.
bool ReadControl(std::istringstream& line, DetachedDialogTemplate& dialog) {
    DetachedControl control;
    std::string kind;
    int visible = 0;
    int enabled = 0;
    // A failed extraction makes the later ones fail too, so the single test of the stream below
    // covers all the numbers. The style is read in hex, as Write prints it.
    line >> control.id >> kind >> control.x >> control.y >> control.width >> control.height >> visible >>
        enabled >> std::hex >> control.style >> std::dec;
    const auto parsedKind = KindFromName(kind);
    if (!line || !parsedKind || dialog.controls.size() >= kMaxControls)
        return false;
    // Negative values pass as well, down to -2000, so a control may start left of the dialog or
    // above it.
    for (int value : {control.x, control.y, control.width, control.height}) {
        if (!InRange(value, -kMaxDialogUnits, kMaxDialogUnits))
            return false;
    }
    control.kind = *parsedKind;
    control.visible = visible != 0;
    control.enabled = enabled != 0;
    // The text comes last on the line because it may contain blanks.
    control.text = Rest(line);
    dialog.controls.push_back(control);
    return true;
}

} // namespace

// These names are part of the text format, and KindFromName searches them, so they must stay
// distinct.
const char* DetachedDialogTemplate::KindName(DetachedControl::Kind kind) {
    switch (kind) {
    case DetachedControl::Kind::Animation:
        return "animation";
    case DetachedControl::Kind::Static:
        return "static";
    case DetachedControl::Kind::DefPushButton:
        return "defbutton";
    case DetachedControl::Kind::PushButton:
        return "button";
    case DetachedControl::Kind::Edit:
        return "edit";
    case DetachedControl::Kind::CheckBox:
        return "checkbox";
    case DetachedControl::Kind::RadioButton:
        return "radio";
    case DetachedControl::Kind::GroupBox:
        return "group";
    case DetachedControl::Kind::ComboBox:
        return "combo";
    case DetachedControl::Kind::ListBox:
        return "list";
    case DetachedControl::Kind::Slider:
        return "slider";
    case DetachedControl::Kind::Frame:
        return "frame";
    case DetachedControl::Kind::Icon:
        return "icon";
    }
    return "static";
}

// Carriage returns are dropped, so a text with "\r\n" comes back from Read with "\n" alone.
std::string DetachedDialogTemplate::Escape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c != '\r')
            escaped += c;
    }
    return escaped;
}

void DetachedDialogTemplate::Write(std::ostream& out) const {
    static const char digits[] = "0123456789abcdef";
    out << "dialog " << width << ' ' << height << ' ' << pointSize << '\n';
    out << "caption " << Escape(caption) << '\n';
    out << "font " << Escape(fontFace) << '\n';
    for (const DetachedControl& c : controls) {
        // The hex setting stays on the stream until it is changed, so without the switch back the
        // next control's numbers would be written in hex.
        out << "control " << c.id << ' ' << KindName(c.kind) << ' ' << c.x << ' ' << c.y << ' ' << c.width
            << ' ' << c.height << ' ' << (c.visible ? 1 : 0) << ' ' << (c.enabled ? 1 : 0) << ' ' << std::hex
            << c.style << std::dec << ' ' << Escape(c.text) << '\n';
    }
    // An empty clip is left out entirely, since Read refuses a frame count of 0.
    if (!clip.frames.empty()) {
        out << "clip " << clip.frames.size() << ' ' << clip.width << ' ' << clip.height << ' '
            << clip.microsecondsPerFrame << '\n';
        for (const auto& frame : clip.frames) {
            out << "frame ";
            for (std::uint8_t byte : frame)
                out << digits[byte >> 4] << digits[byte & 15];
            out << '\n';
        }
    }
    out << "end\n";
    out.flush();
}

std::optional<DetachedDialogTemplate> DetachedDialogTemplate::Read(std::istream& in) {
    DetachedDialogTemplate dialog;
    std::size_t framesExpected = 0;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string word;
        line >> word;
        // A width of 0 means that no dialog line came. Fewer frames than the clip line announced
        // also make the template incomplete. Reading stops here, and whatever follows stays in the
        // stream.
        if (word == "end")
            return dialog.width > 0 && dialog.clip.frames.size() == framesExpected ? std::optional(dialog)
                                                                                   : std::nullopt;
        if (word == "dialog") {
            line >> dialog.width >> dialog.height >> dialog.pointSize;
            if (!line || !InRange(dialog.width, 1, kMaxDialogUnits) ||
                !InRange(dialog.height, 1, kMaxDialogUnits) || !InRange(dialog.pointSize, 1, 72))
                return std::nullopt;
        } else if (word == "caption") {
            dialog.caption = Rest(line);
        } else if (word == "font") {
            dialog.fontFace = Rest(line);
        } else if (word == "control") {
            if (!ReadControl(line, dialog))
                return std::nullopt;
        } else if (word == "clip") {
            int frames = 0;
            line >> frames >> dialog.clip.width >> dialog.clip.height >> dialog.clip.microsecondsPerFrame;
            if (!line || !InRange(frames, 1, kMaxFrames) || !InRange(dialog.clip.width, 1, kMaxClipSide) ||
                !InRange(dialog.clip.height, 1, kMaxClipSide) ||
                !InRange(dialog.clip.microsecondsPerFrame, 1000, 10000000))
                return std::nullopt;
            framesExpected = static_cast<std::size_t>(frames);
        } else if (word == "frame") {
            line >> word;
            // Before a clip line both sides and the expected count are 0, so a frame that comes
            // too early is refused. A clip of 10 by 4 needs 120 bytes, or 240 digits.
            const auto bytes = static_cast<std::size_t>(dialog.clip.width) * dialog.clip.height * 3;
            auto frame = FromHex(word, bytes);
            if (!frame || dialog.clip.frames.size() >= framesExpected)
                return std::nullopt;
            dialog.clip.frames.push_back(std::move(*frame));
        } else {
            // An empty line has no first word and ends up here too.
            return std::nullopt;
        }
    }
    // The input ended without an "end" line, as when the writer died halfway.
    return std::nullopt;
}
