/*
 * Holds one handler for the whole program; Run calls it only when one is installed, otherwise it
 * reports false.
 */
#include "karvel/doc/ProjectEditor.h"

#include <utility>

namespace {

ProjectEditor::Handler& Installed() {
    static ProjectEditor::Handler handler;
    return handler;
}

} // namespace

ProjectEditor::Handler ProjectEditor::Install(Handler handler) {
    return std::exchange(Installed(), std::move(handler));
}

bool ProjectEditor::Run(const std::string& argument) {
    return Installed() && Installed()(argument);
}
