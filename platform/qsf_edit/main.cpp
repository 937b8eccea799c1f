/*
 * Program entry: RunEditor gets the command line, its result becomes the exit status.
 */
#include "platform/qsf_edit/EditorMain.h"

int main(int argc, char** argv) {
    return QsfEdit::RunEditor(argc, argv);
}
