/*
 * Passes grid evaluation and selection on to CGridChoice; LoadProject stops opening when the
 * selected grid is negative.
 */
#include "karvel/doc/GridChoice.h"
#include "karvel/doc/KVLDoc.h"

int CKVLDoc::EvaluateQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block, int grid, CString* name) {
    return CGridChoice::Evaluate(block, grid, name);
}

int CKVLDoc::GetSelectedQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block) {
    return CGridChoice::Select(block);
}
