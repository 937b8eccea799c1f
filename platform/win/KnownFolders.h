#pragma once
// The program's locations. Each can be moved by an environment variable, so that tests and
// sandboxed runs never touch the user's real folders:
//   KARVEL_PROGRAM_DIR  program folder (default: folder of the executable)
//   XDG_DATA_HOME       local application data (default: $HOME/.local/share)
//   XDG_CONFIG_HOME     per-user configuration, home of the user registry (default: $HOME/.config)
//   XDG_CONFIG_DIRS     first entry: machine configuration (default: /etc/xdg)

#include "platform/win/WinTypes.h"

#include <string>

class KnownFolders {
public:
    // The running executable's own path.
    static std::string ProgramPath();
    // Folder of the program's data files (colour maps, manual, font), ending with '/'.
    static std::string ProgramFolder();
    static std::string Home();
    static std::string LocalAppData();
    static std::string UserConfig();
    static std::string MachineConfig();
};

// The running program's path into `buffer` (module must be null); returns its length, or 0
// when the buffer is too small.
DWORD GetModuleFileName(void* module, char* buffer, DWORD size);
