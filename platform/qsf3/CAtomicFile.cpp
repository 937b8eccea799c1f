/*
 * Passes the bytes to AtomicFile::Write and sorts its errno result into the codes of Save, keeping
 * missing write permission apart from other failures.
 */
#include "platform/qsf3/CAtomicFile.h"

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/win/AtomicFile.h"

#include <cerrno>

namespace KTQ {

int CAtomicFile::Write(const std::string& path, const std::string& bytes) {
    const int error = AtomicFile::Write(path, bytes);
    if (error == 0)
        return CQSFXmlFile::eSaved;
    const bool readOnly = error == EACCES || error == EPERM || error == EROFS;
    return readOnly ? CQSFXmlFile::eReadOnly : CQSFXmlFile::eWriteFailed;
}

} // namespace KTQ
