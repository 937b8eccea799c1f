#pragma once
// Checks of a real dialog as it is shown: edit fields that cannot show their whole text, and
// group-box frame lines that run through a control. Each finding is one line naming the control.

#include <string>
#include <vector>

class CDialog;

namespace dialog_layout {
// A field and a text it must show whole.
struct FieldText {
    int id;
    const char* text;
};
// Sets each field's text as the program sets it; the fields whose text does not read back
// (not there, or rewritten by the dialog), one line each.
std::vector<std::string> Fill(CDialog& dialog, const std::vector<FieldText>& fields);
// Edits (and editable combo boxes) whose text is wider than the room inside them, or that do
// not show it from its start (the focused one too, its whole text selected).
std::vector<std::string> CutEdits(CDialog& dialog);
// Controls that a group box's frame line, found in the box's own picture, runs through. A check
// box sitting on the top line at the title's place is the box's title and may.
std::vector<std::string> FramesThroughControls(CDialog& dialog);
} // namespace dialog_layout
