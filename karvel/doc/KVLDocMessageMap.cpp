#include "karvel/doc/KVLDoc.h"

// The document's commands, one line each beside the handler's own file.
BEGIN_MESSAGE_MAP(CKVLDoc, CDocument)
END_MESSAGE_MAP()
