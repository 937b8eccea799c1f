/*
 * Feeds argument lists to the editor's command line parser and checks the command it fills in or
 * the error it gives. Parsed arguments choose a mode, and the options land in that mode's part of
 * the command; options given to the wrong action are refused. A table of action and option pairs
 * ties the parser to the help text. A few tests start the built program itself, for what only a
 * real run shows: exit codes and printed messages.
 */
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
    // The path holds a space, so a space alone cannot end it: in the last case the trailing switch
    // has to come off while "site one" stays whole. Both new and an empty list give an empty
    // project.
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
    // The value -12.5 starts with a dash and must still be read as the rotation, not as an option.
    ASSERT_TRUE(
        EditorCommandLine::Parse({"--create", "/d", "--x-lines", "XL*", "--y-lines", "B,A", "--rotation",
                                  "-12.5", "--offset", "3,4", "--gps", "--reverse", "A"},
                                 command, error))
        << error;
    EXPECT_EQ(command.mode, EMode::Create);
    EXPECT_EQ(command.create.folder, "/d");
    // A value with a wildcard is kept as a pattern, while B,A becomes a list of names in the order
    // given, unsorted.
    EXPECT_EQ(command.create.xLines.pattern, "XL*");
    EXPECT_EQ(command.create.yLines.names, (std::vector<std::string>{"B", "A"}));
    EXPECT_DOUBLE_EQ(*command.create.grid.rotationDegrees, -12.5);
    EXPECT_DOUBLE_EQ(*command.create.grid.offsetY, 4.0);
    EXPECT_TRUE(command.create.importGps);
    EXPECT_EQ(command.create.reversed, (std::vector<std::string>{"A"}));

    ASSERT_TRUE(EditorCommandLine::Parse({"--check-gps", "/p.qsf"}, command, error)) << error;
    EXPECT_EQ(command.mode, EMode::Edit);
    EXPECT_TRUE(command.edit.checkGps);

    // The line name may hold a colon: L:1:type=Y splits into the name L:1 and its settings, not at
    // the first colon. Grids count from 1 on the command line and from 0 in the command, so 2
    // becomes 1.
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
    // Some cases pair a known option with the wrong action, such as --samples with --edit; others
    // have a bad value: one number for an offset, a fraction for a sample count, 2 where odd or
    // even is expected, or a line without its = part.
    const std::vector<std::vector<std::string>> cases = {
        {"a.qsf", "b.qsf"},
        {"--edit"},
        {"--create", "/d", "--gps-off"},
        {"--edit", "/p", "--gps"},
        {"--list", "/p", "--rotation", "3"},
        {"--create", "/d", "--offset", "3"},
        {"--create", "/d", "--samples", "42.5"},
        {"--create", "/d", "--reverse-every", "2"},
        {"--create", "/d", "--time-zero-line", "XLINE007"},
        {"--edit", "/p", "--samples", "425"},
        {"--edit", "/p", "--line", "X1"},
    };
    for (const auto& args : cases) {
        // Names the case by its action and, where there is one, its third argument; the first is
        // read unchecked, so no case may be empty.
        SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[2] : ""));
        SEditorCommand command;
        std::string error;
        EXPECT_FALSE(EditorCommandLine::Parse(args, command, error));
        EXPECT_FALSE(error.empty());
    }
    // Run as a program, a parse error ends in exit code 2 with the reason in the output.
    const EditorRun run = RunEditorProgram({"--edit"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("needs a project file"), std::string::npos) << run.output;
}

// Every option the editor takes is read and named in --help.
TEST(EditorCommandLine, TheHelpNamesEveryOption) {
    struct Case {
        const char* action;
        std::vector<std::string> option; // the option and its value
    };
    const Case cases[] = {
        {"--create", {"--out", "/d/s.qsf"}},
        {"--create", {"--unit", "ft"}},
        {"--create", {"--x-lines", "X*"}},
        {"--create", {"--y-lines", "Y1,Y2"}},
        {"--create", {"--x-spacing", "1"}},
        {"--create", {"--y-spacing", "1"}},
        {"--create", {"--x-start", "1"}},
        {"--create", {"--y-start", "1"}},
        {"--create", {"--along-start", "1"}},
        {"--create", {"--reverse", "X??[13579]"}},
        {"--create", {"--reverse-every", "odd"}},
        {"--create", {"--gps"}},
        {"--create", {"--no-gps"}},
        {"--create", {"--overwrite"}},
        {"--create", {"--velocity", "0.1"}},
        {"--create", {"--grid-name", "G"}},
        {"--create", {"--rotation", "0"}},
        {"--create", {"--offset", "0,0"}},
        {"--create", {"--samples", "425"}},
        {"--create", {"--time-window", "340"}},
        {"--create", {"--sampling-interval", "0.8"}},
        {"--create", {"--frequency", "100"}},
        {"--create", {"--separation", "1"}},
        {"--create", {"--trace-step", "0.25"}},
        {"--create", {"--date", "2019-07-14"}},
        {"--create", {"--time-zero", "63"}},
        {"--create", {"--time-zero-line", "XLINE007=61,XLINE01?=62.5"}},
        {"--create", {"--time-zero-file", "/d/zeros.txt"}},
        {"--edit", {"--grid", "1"}},
        {"--edit", {"--line", "X1:across=1"}},
        {"--edit", {"--reverse", "X1"}},
        {"--edit", {"--forward", "X1"}},
        {"--edit", {"--check-gps"}},
        {"--edit", {"--sampling-interval", "0.8"}},
        {"--edit", {"--time-window", "340"}},
        {"--edit", {"--date", "2019-07-14"}},
    };
    const std::string help = EditorCommandLine::Usage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.option[0]);
        // A case becomes a full command line such as --create /d --samples 425; a switch like
        // --gps adds no value.
        std::vector<std::string> args = {c.action, "/d"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        SEditorCommand command;
        std::string error;
        EXPECT_TRUE(EditorCommandLine::Parse(args, command, error)) << error;
        EXPECT_NE(help.find(c.option[0]), std::string::npos);
    }
    SEditorCommand command;
    std::string error;
    ASSERT_TRUE(EditorCommandLine::Parse({"--create", "/d", "--time-zero-line", "XLINE007=61,XLINE01?=62.5",
                                          "--reverse-every", "even", "--no-gps", "--samples", "425"},
                                         command, error))
        << error;
    ASSERT_EQ(command.create.lineTimeZeros.size(), 2u);
    EXPECT_EQ(command.create.lineTimeZeros[1].line, "XLINE01?");
    EXPECT_DOUBLE_EQ(command.create.lineTimeZeros[1].sample, 62.5);
    EXPECT_EQ(command.create.reverseEvery, 'e');
    EXPECT_EQ(command.create.importGps, false);
    EXPECT_EQ(command.create.grid.samples, 425);
    EXPECT_NE(help.find("Samples count from 1"), std::string::npos);
}

// An unquoted pattern that the shell turned into file names gets a hint to quote it.
TEST(EditorCommandLine, AnExpandedPatternGetsTheHintToQuoteIt) {
    // What the shell makes of an unquoted --x-lines XLINE* when two files match: the first becomes
    // the option's value and the second is left over as an unknown argument.
    const EditorRun run = RunEditorProgram({"--create", "/d", "--x-lines", "XLINEA0.DT1", "XLINEA0.GPS"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(
        run.output.find("Unknown option XLINEA0.GPS for this action. If it is a file name, the shell has "
                        "replaced an unquoted name pattern"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("quote the pattern, as in --x-lines 'XLINE*'"), std::string::npos);
    // Starts with dashes, so it is not taken for a file name and gets no hint.
    const EditorRun option = RunEditorProgram({"--create", "/d", "--gps-off"});
    EXPECT_EQ(option.output.find("shell"), std::string::npos) << option.output;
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
    // The backslash asks for the root block; value then points into block, which must live as long
    // as fixed is used.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // The major version is the upper 16 bits: 4.0 is stored as 0x00040000, and shifted it gives 4.
    EXPECT_GE(fixed->dwProductVersionMS >> 16, 4u);
    const EditorRun run = RunEditorProgram({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "QSF_Edit 4.0.0.0\n");
}

} // namespace
