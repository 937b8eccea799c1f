/*
 * Keeps one runner for the whole process in a function-local static: Install swaps it, and Run
 * forwards its arguments to the one in place.
 */
#include "karvel/views/SettingsDialog.h"

#include <utility>

namespace {

SettingsDialog::Runner& CurrentRunner() {
    static SettingsDialog::Runner runner;
    return runner;
}

} // namespace

SettingsDialog::Runner SettingsDialog::Install(Runner runner) {
    return std::exchange(CurrentRunner(), std::move(runner));
}

void SettingsDialog::Run(CKVLDoc* doc, CKVLView* view, bool crossSectionPage) {
    if (CurrentRunner())
        CurrentRunner()(doc, view, crossSectionPage);
}
