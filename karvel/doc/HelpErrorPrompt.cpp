/*
 * Passes a failure report to one replaceable process-wide handler and drops the report while none
 * is set.
 */
#include "karvel/doc/HelpErrorPrompt.h"

#include <utility>

namespace {

HelpErrorPrompt::Handler& Installed() {
    static HelpErrorPrompt::Handler handler;
    return handler;
}

} // namespace

// The previous handler is handed back so that a caller can reinstall it later.
HelpErrorPrompt::Handler HelpErrorPrompt::Install(Handler handler) {
    return std::exchange(Installed(), std::move(handler));
}

void HelpErrorPrompt::Show(const char* heading, const char* detail, const char* explanation,
                           const char* link) {
    if (Installed())
        Installed()(heading, detail, explanation, link);
}
