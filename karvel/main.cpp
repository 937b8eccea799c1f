#include "karvel/shell/KVL.h"

#include <csignal>

// The program's one application object.
CKVLApp theApp;

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (EFBIG), reported like a full disk, instead of ending
    // the program midway through an export.
    std::signal(SIGXFSZ, SIG_IGN);
    return AfxWinMain(argc, argv);
}
