/*
 * Binds the document's commands to their handlers and decides which of them get that far. OnCmdMsg
 * sees a command first: with a grid present, or for a command that needs none, it goes on to
 * CDocument, whose routing searches the message map. Otherwise AnswerWithoutGrid deals with it and
 * the handler is not reached. A new handler that relies on a grid must therefore also be known to
 * NeedsGrid.
 */
#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/GridlessCommands.h"

#include "platform/gui/CWinApp.h"

// The document's commands, one line each beside the handler's own file.
BEGIN_MESSAGE_MAP(CKVLDoc, CDocument)
ON_COMMAND(CKVLDoc::kDataProcessingCommand, &CKVLDoc::OnToolDataprocessing) // KVLDocCalibration.cpp
ON_UPDATE_COMMAND_UI(CKVLDoc::kDataProcessingCommand, &CKVLDoc::OnUpdateToolDataprocessing)
ON_COMMAND(CKVLDoc::kCalibrationCommand, &CKVLDoc::OnToolHyperbolavelocitycalibration)
ON_UPDATE_COMMAND_UI(CKVLDoc::kCalibrationCommand, &CKVLDoc::OnUpdateToolHyperbolavelocitycalibration)
ON_COMMAND(CKVLDoc::kEditProjectCommand, &CKVLDoc::OnFileEditCurrentQSF) // KVLDocProjectEditor.cpp
ON_COMMAND(CKVLDoc::kFileErrorsCommand, &CKVLDoc::OnQSFFileErrors)
ON_COMMAND(CKVLDoc::kMalformedGPSCommand, &CKVLDoc::OnMalformedGPS)
ON_COMMAND(CKVLDoc::kGPSImportCommand, &CKVLDoc::OnGPSImportCheck)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(CKVLDoc::kCleanTempFilesCommand,
           &CKVLDoc::OnAdvancedfileoptionsDeletetemporaryfiles) // KVLDocFileOptions.cpp
ON_COMMAND(CKVLDoc::kRemoveSettingsCommand, &CKVLDoc::OnAdvancedfileoptionsRemovekarvel)
ON_COMMAND(CKVLDoc::kExport3DCommand, &CKVLDoc::OnExportVoxler) // KVLDocExport.cpp
ON_UPDATE_COMMAND_UI(CKVLDoc::kExport3DCommand, &CKVLDoc::OnUpdateExport3D)
ON_COMMAND(CKVLDoc::kExportAllSlicesCommand, &CKVLDoc::OnExportAllSlices)
ON_UPDATE_COMMAND_UI(CKVLDoc::kExportAllSlicesCommand, &CKVLDoc::OnUpdateExportAllSlices)
ON_COMMAND(CKVLDoc::kExportCurrentSliceCommand, &CKVLDoc::OnExportCurrentSlice)
ON_UPDATE_COMMAND_UI(CKVLDoc::kExportCurrentSliceCommand, &CKVLDoc::OnUpdateExportCurrentSlice)
END_MESSAGE_MAP()

BOOL CKVLDoc::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (HasGrid() || !NeedsGrid(*this, id))
        return CDocument::OnCmdMsg(id, code, extra, handlerInfo);
    // The code goes along because menu update requests take this route as well as chosen commands.
    return AnswerWithoutGrid(code, extra, handlerInfo);
}
