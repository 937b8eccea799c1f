#pragma once
// How the document starts the project editor on its project: the shell installs its search for
// the editor (the path the registry names, else the one the user locates), which runs the editor
// with an argument vector and waits for its end; tests install their own.

#include <functional>
#include <string>

class ProjectEditor {
public:
    // (argument) -> true when the editor ran with it as its one argument.
    using Handler = std::function<bool(const std::string& argument)>;

    // Installs handler (empty: none) and returns the previous one.
    static Handler Install(Handler handler);
    // False while none is installed: no editor can run then.
    static bool Run(const std::string& argument);
};
