/*
 * Directs the program to a test's own folder through KARVEL_PROGRAM_DIR, and reads and writes
 * whole files in binary so that line ends and raw records compare exactly.
 */
#pragma once
// A temporary HOME with its own program folder and INI file for one test.

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class RuntimeFolders : public ::testing::Test {
protected:
    RuntimeFolders() {
        std::filesystem::create_directories(programDir);
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
    }
    ~RuntimeFolders() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    // A file that is missing or cannot be opened reads as an empty string.
    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void SetContent(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Must stay the first member: the two paths below are built from it.
    TempHome home;
    std::string programDir = home.Root() + "/program";
    std::string ini = home.Root() + "/kvl.ini";
};
