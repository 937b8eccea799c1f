#pragma once
// The editor program: the command line decides between the window and an action without one.
// Exit codes: 0 done, 1 the action was refused (the message says why), 2 a wrong command line.

namespace QsfEdit {

int RunEditor(int argc, char** argv);

} // namespace QsfEdit
