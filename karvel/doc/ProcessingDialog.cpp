/*
 * Keeps one replaceable maker for the whole program in a function-local static, which exists from
 * its first use, whatever the start-up order.
 */
#include "karvel/doc/ProcessingDialog.h"

#include <utility>

namespace {

IProcessingDialog::Maker& CurrentMaker() {
    static IProcessingDialog::Maker maker;
    return maker;
}

} // namespace

IProcessingDialog::Maker IProcessingDialog::SetMaker(Maker maker) {
    return std::exchange(CurrentMaker(), std::move(maker));
}

IProcessingDialog* IProcessingDialog::Make(CKVLDoc* doc) {
    return CurrentMaker() ? CurrentMaker()(doc) : nullptr;
}
