#include "EditorRun.h"

#include "platform/qsf_edit/EditorCommandLine.h"

#include "platform/win/VersionBlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using QsfEdit::EditorCommandLine;
using QsfEdit::SEditorCommand;
using EMode = SEditorCommand::EMode;

// The forms the program starts the editor with: the switch stays inside the one project argument.
TEST(EditorCommandLine, TheProgramsFormsOpenTheWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string project;
        bool checkGps;
    };
    const Case cases[] = {
        {"new project", {"new"}, "", false},
        {"no argument", {}, "", false},
        {"project", {"/data/site one/survey.qsf"}, "/data/site one/survey.qsf", false},
        {"project with the import switch",
         {"/data/site one/survey.qsf CheckGPSImport"},
         "/data/site one/survey.qsf",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SEditorCommand command;
        std::string error;
        ASSERT_TRUE(EditorCommandLine::Parse(c.args, command, error)) << error;
        EXPECT_EQ(command.mode, EMode::Window);
        EXPECT_EQ(command.project, c.project);
        EXPECT_EQ(command.checkGps, c.checkGps);
    }
}

TEST(EditorCommandLine, ActionsAndTheirOptions) {
    SEditorCommand command;
    std::string error;
    ASSERT_TRUE(
        EditorCommandLine::Parse({"--create", "/d", "--x-lines", "XL*", "--y-lines", "B,A", "--rotation",
                                  "-12.5", "--offset", "3,4", "--gps", "--reverse", "A"},
                                 command, error))
        << error;
    EXPECT_EQ(command.mode, EMode::Create);
    EXPECT_EQ(command.create.folder, "/d");
    EXPECT_EQ(command.create.xLines.pattern, "XL*");
    EXPECT_EQ(command.create.yLines.names, (std::vector<std::string>{"B", "A"}));
    EXPECT_DOUBLE_EQ(*command.create.grid.rotationDegrees, -12.5);
    EXPECT_DOUBLE_EQ(*command.create.grid.offsetY, 4.0);
    EXPECT_TRUE(command.create.importGps);
    EXPECT_EQ(command.create.reversed, (std::vector<std::string>{"A"}));

    ASSERT_TRUE(EditorCommandLine::Parse({"--check-gps", "/p.qsf"}, command, error)) << error;
    EXPECT_EQ(command.mode, EMode::Edit);
    EXPECT_TRUE(command.edit.checkGps);

    ASSERT_TRUE(EditorCommandLine::Parse(
        {"--edit", "/p.qsf", "--grid", "2", "--line", "L:1:type=Y,direction=forward"}, command, error))
        << error;
    EXPECT_EQ(command.edit.grid, 1);
    ASSERT_EQ(command.edit.lines.size(), 1u);
    EXPECT_EQ(command.edit.lines[0].name, "L:1");
    EXPECT_EQ(*command.edit.lines[0].type, 'Y');
    EXPECT_FALSE(*command.edit.lines[0].reversed);
}

TEST(EditorCommandLine, WrongCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"a.qsf", "b.qsf"},
        {"--edit"},
        {"--create", "/d", "--gps-off"},
        {"--edit", "/p", "--gps"},
        {"--list", "/p", "--rotation", "3"},
        {"--create", "/d", "--offset", "3"},
        {"--edit", "/p", "--line", "X1"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[2] : ""));
        SEditorCommand command;
        std::string error;
        EXPECT_FALSE(EditorCommandLine::Parse(args, command, error));
        EXPECT_FALSE(error.empty());
    }
    const EditorRun run = RunEditorProgram({"--edit"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("needs a project file"), std::string::npos) << run.output;
}

// The program refuses an editor below major version 4; it reads the version from the file.
TEST(EditorProgram, CarriesAVersionBlockOfMajorVersionFour) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(QSF_EDIT_PROGRAM, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo(QSF_EDIT_PROGRAM, handle, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_GE(fixed->dwProductVersionMS >> 16, 4u);
    const EditorRun run = RunEditorProgram({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "QSF_Edit 4.0.0.0\n");
}

} // namespace
