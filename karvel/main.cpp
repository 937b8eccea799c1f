#include "karvel/shell/KVL.h"

// The program's one application object.
CKVLApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
