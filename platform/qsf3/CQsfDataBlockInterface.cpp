/*
 * Passes the parsed tree of an open project file to the reader and wraps the block in a new object
 * only when reading succeeded. The caller owns that object.
 */
#include "platform/qsf3/CQsfDataBlockInterface.h"

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/CQsfDataBlockReader.h"

#include <memory>

namespace KTQ {

CQsfDataBlockInterface::~CQsfDataBlockInterface() = default;

CQsfDataBlockInterface_V110* CQsfDataBlockInterface::CreateAndInit(CQSFXmlFile* file, int /*flags*/,
                                                                   CString* errorText) {
    // Remains the reason when there is no tree; a refusal by the reader replaces it.
    std::string error = "no project file is open";
    if (file != nullptr && file->GetXmlDocument() != nullptr) {
        CQsfDataBlock_V110 block;
        if (CQsfDataBlockReader::Read(*file->GetXmlDocument(), block, error))
            return new CQsfDataBlockInterface_V110(std::move(block));
    }
    if (errorText != nullptr)
        *errorText = error;
    return nullptr;
}

} // namespace KTQ
