/*
 * Checks that a dialog description survives being written as text and read back, and that damaged
 * text yields no result. One sample with awkward content feeds both tests: the first compares
 * fields after a round trip, the second breaks the written text in one place per case.
 */
#include "platform/gui/DetachedDialogTemplate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

DetachedDialogTemplate Sample() {
    DetachedDialogTemplate dialog;
    // The backslash here and the line break in the first control's text would corrupt a line-based
    // format if written unescaped.
    dialog.caption = "Wait \\ here";
    dialog.fontFace = "MS Shell Dlg";
    dialog.width = 114;
    dialog.height = 39;
    // One control is disabled and the other hidden, so swapping the two flags would show up.
    dialog.controls = {{7, DetachedControl::Kind::Static, 1, 2, 3, 4, "two\nlines", true, false},
                       {8, DetachedControl::Kind::ComboBox, 5, 6, 7, 8, "", false, true, 0x20103}};
    dialog.clip.width = 2;
    dialog.clip.height = 1;
    dialog.clip.microsecondsPerFrame = 142857;
    // A frame holds 3 bytes per pixel, so 2 x 1 pixels take 6 bytes. The values 0 and 255 test
    // both ends of the hex form.
    dialog.clip.frames = {{0, 1, 2, 253, 254, 255}, {9, 8, 7, 6, 5, 4}};
    return dialog;
}

std::string Text(const DetachedDialogTemplate& dialog) {
    std::ostringstream out;
    dialog.Write(out);
    return out.str();
}

TEST(DetachedDialogTemplateTest, ReadsBackWhatItWrites) {
    std::istringstream in(Text(Sample()));
    const auto read = DetachedDialogTemplate::Read(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->caption, "Wait \\ here");
    EXPECT_EQ(read->fontFace, "MS Shell Dlg");
    EXPECT_EQ(read->width, 114);
    // The sample leaves the point size alone, so this is the default after a round trip.
    EXPECT_EQ(read->pointSize, 8);
    ASSERT_EQ(read->controls.size(), 2u);
    EXPECT_EQ(read->controls[0].text, "two\nlines");
    EXPECT_FALSE(read->controls[0].enabled);
    EXPECT_EQ(read->controls[1].kind, DetachedControl::Kind::ComboBox);
    EXPECT_EQ(read->controls[1].style, 0x20103u);
    EXPECT_FALSE(read->controls[1].visible);
    EXPECT_EQ(read->clip.frames, Sample().clip.frames);
}

TEST(DetachedDialogTemplateTest, RefusesIncompleteOrInconsistentText) {
    const std::string good = Text(Sample());
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        // The searched text must occur in the output: otherwise find returns npos and replace
        // throws.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        // The clip line gives frame count, width and height, which must agree with the frame
        // lines. "clip 3" lacks a frame, "clip 1" has one too many, and dropping "ff" leaves 5
        // bytes where 6 are due.
        std::string text;
    } cases[] = {
        {"no end", replaced("end\n", "")},
        {"missing frame", replaced("clip 2", "clip 3")},
        {"extra frame", replaced("clip 2", "clip 1")},
        {"short frame", replaced("frame 000102fdfeff", "frame 000102fdfe")},
        {"bad hex", replaced("frame 000102fdfeff", "frame 00010zfdfeff")},
        {"huge clip", replaced("clip 2 2 1", "clip 2 100000 100000")},
        {"unknown kind", replaced("combo", "spinner")},
        {"unknown line", "dialog 1 1 8\nwhatever\nend\n"},
        {"no dialog line", "caption x\nend\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_FALSE(DetachedDialogTemplate::Read(in)) << c.name;
    }
}

} // namespace
