#pragma once
// A dialog template described as data: caption, size and font, its controls and an optional
// animation clip. The program's dialogs are made from it, and it travels as text to the helper
// process that shows the busy indicator's window.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct DetachedControl {
    enum class Kind {
        Animation,
        Static,
        DefPushButton,
        PushButton,
        Edit,
        CheckBox,
        RadioButton,
        GroupBox,
        ComboBox,
        ListBox,
        Slider,
        Frame,
        Icon
    };
    int id = 0;
    Kind kind = Kind::Static;
    // Position and size in dialog units.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    bool visible = true;
    bool enabled = true;
    // The window style bits of its kind (WS_GROUP, ES_NUMBER, BS_PUSHLIKE, CBS_*, LBS_SORT ...).
    std::uint32_t style = 0;
};

// Uncompressed frames of 24 bits per pixel, rows top-down, bytes R, G, B.
struct AnimationClip {
    int width = 0;
    int height = 0;
    int microsecondsPerFrame = 0;
    std::vector<std::vector<std::uint8_t>> frames;
};

struct DetachedDialogTemplate {
    std::string caption;
    std::string fontFace;
    int pointSize = 8;
    // Size in dialog units.
    int width = 0;
    int height = 0;
    std::vector<DetachedControl> controls;
    // Played by the animation control; an empty clip shows nothing.
    AnimationClip clip;

    void Write(std::ostream& out) const;
    // Nothing when the text is not a complete, consistent template.
    static std::optional<DetachedDialogTemplate> Read(std::istream& in);

    static const char* KindName(DetachedControl::Kind kind);
    // One line of text: backslashes and line ends escaped.
    static std::string Escape(const std::string& text);
};
