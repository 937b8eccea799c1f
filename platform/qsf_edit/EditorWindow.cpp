#include "platform/qsf_edit/EditorWindow.h"

#include <iostream>

namespace QsfEdit {

int RunEditorWindow(int, char**, const std::string&, bool) {
    std::cerr << "no window yet\n";
    return 1;
}

} // namespace QsfEdit
