#pragma once
// Finds and starts the project editor for the commands that create or fix a project: the path
// the registry names, else the user is asked whether the editor is installed and where it lies;
// an editor located that way is recorded for the next time.

#include <functional>
#include <string>
#include <vector>

class CEditorLocator {
public:
    // Runs a program (arguments, program first) and waits for it; false when it cannot start.
    using Runner = std::function<bool(const std::vector<std::string>& arguments)>;
    // The major product version an editor must have when the registry names it.
    static constexpr int kMinimumMajorVersion = 4;

    // Starts {editor, argument}; true when an editor ran. With checkVersion an editor that the
    // registry names and whose version is below 4 is refused with a message.
    static bool Run(const std::string& argument, bool checkVersion, const Runner& run);
};
