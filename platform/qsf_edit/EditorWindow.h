#pragma once
// Runs the editor's window until the user closes it.

#include <string>

namespace QsfEdit {

// project empty: the window starts on a new project; checkGps runs the GPS import check first.
int RunEditorWindow(int argc, char** argv, const std::string& project, bool checkGps);

} // namespace QsfEdit
