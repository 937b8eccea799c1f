/*
 * Turns a command line into one run of the program and its exit code. RunEditor parses the
 * arguments, answers help and version itself, hands create, edit and list to RunAction, and lets
 * window mode fall out of the switch to RunEditorWindow. RunAction calls the matching editor
 * action, and Report turns its result into output and an exit code.
 */
#include "platform/qsf_edit/EditorMain.h"

#include "platform/qsf_edit/EditorActions.h"
#include "platform/qsf_edit/EditorCommandLine.h"
#include "platform/qsf_edit/EditorVersion.h"
#include "platform/qsf_edit/EditorWindow.h"

#include <filesystem>
#include <iostream>

namespace QsfEdit {

namespace {

// A refused action writes to the error stream, so standard output carries results only. An empty
// message prints nothing, not even a blank line.
int Report(const SActionResult& result) {
    (result.ok ? std::cout : std::cerr) << result.message << (result.message.empty() ? "" : "\n");
    return result.ok ? 0 : 1;
}

} // namespace

// The actions without a window; a path the system refuses is named, not thrown out of main.
int RunAction(const SEditorCommand& command) {
    using EMode = SEditorCommand::EMode;
    try {
        switch (command.mode) {
        case EMode::Create:
            return Report(EditorActions::Create(command.create));
        case EMode::Edit:
            return Report(EditorActions::Edit(command.edit));
        case EMode::List:
            // A preview takes its input from the create request, because no project exists yet; a
            // plain list needs just the project path.
            return Report(command.preview ? EditorActions::Preview(command.create)
                                          : EditorActions::List(command.project));
        // RunEditor handles the remaining modes itself and does not send them here.
        default:
            return 2;
        }
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "Cannot use " << e.path1().string() << ": " << e.code().message() << ".\n";
        return 1;
    }
}

int RunEditor(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    SEditorCommand command;
    std::string error;
    if (!EditorCommandLine::Parse(args, command, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    using EMode = SEditorCommand::EMode;
    switch (command.mode) {
    case EMode::Help:
        std::cout << EditorCommandLine::Usage();
        return 0;
    case EMode::Version:
        std::cout << kEditorInternalName << " " << kEditorVersion << "\n";
        return 0;
    case EMode::Create:
    case EMode::Edit:
    case EMode::List:
        return RunAction(command);
    case EMode::Window:
        break;
    }
    return RunEditorWindow(argc, argv, command.project, command.checkGps);
}

} // namespace QsfEdit
