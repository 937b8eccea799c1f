#include "karvel/doc/KVLDoc.h"

// The document's commands, one line each beside the handler's own file.
BEGIN_MESSAGE_MAP(CKVLDoc, CDocument)
ON_COMMAND(CKVLDoc::kExportCurrentSliceCommand, &CKVLDoc::OnExportCurrentSlice) // KVLDocExport.cpp
ON_COMMAND(CKVLDoc::kExportAllSlicesCommand, &CKVLDoc::OnExportAllSlices)
ON_COMMAND(CKVLDoc::kExport3DCommand, &CKVLDoc::OnExportVoxler)
END_MESSAGE_MAP()
