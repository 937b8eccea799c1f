#pragma once
// A temporary program folder with its colour-map folder, set as the program folder while it
// lives, and the message boxes of the colour map scripted.

#include "common/TempFolder.h"
#include "karvel/data/CColorMap.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ColorMapFolder : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KARVEL_PROGRAM_DIR", root.c_str(), 1);
        // Stored on disk in another case than the program asks for.
        colmap = root / "Colmap";
        std::filesystem::create_directory(colmap);
    }
    void TearDown() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A palette whose entry i is RGB(i, 255 - i, 7).
    static std::string Ramp(int count) {
        std::string text = "ramp\n";
        char line[64];
        for (int i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f\n", i / 255.0, (255 - i) / 255.0, 7 / 255.0);
            text += line;
        }
        return text;
    }
    static COLORREF RampColor(int i) { return RGB(i, 255 - i, 7); }

    // Loads a file expecting no message box.
    int LoadQuietly(CColorMap& map, const std::filesystem::path& path, const char* defaultName = nullptr) {
        ScriptedMessageBoxes boxes;
        const int result = map.Load(path.c_str(), defaultName);
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
        return result;
    }
    // The palette as the identity range 0..count-1 shows it.
    static std::vector<COLORREF> Colours(CColorMap& map, int count) {
        map.SetRange(0, count - 1);
        map.SetSensitivityContrastV(100, 0, false);
        std::vector<COLORREF> colours;
        for (int i = 0; i < count; ++i)
            colours.push_back(*map.GetColor(i));
        return colours;
    }

    TempFolder folder;
    const std::filesystem::path root = folder.dir();
    std::filesystem::path colmap;
};
