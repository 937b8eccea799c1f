/*
 * Hands the process arguments to RunDetachedDialogHost and exits with the code it returns.
 */
#include "platform/gui/DetachedDialogHost.h"

int main(int argc, char** argv) {
    return RunDetachedDialogHost(argc, argv);
}
