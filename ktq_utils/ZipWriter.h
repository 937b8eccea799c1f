#pragma once
#include "ktq_utils/SZipHandle.h"
#include "ktq_utils/ZipHandles.h"
#include "ktq_utils/ZipStream.h"

#include <ctime>
#include <memory>
#include <minizip/zip.h>
#include <string>

namespace KTQ {

// An archive being written through minizip into a ZipStream.
class ZipWriter : public SZipHandle {
public:
    // Null when minizip cannot start the archive.
    static ZipWriter* Create(ZipStream* stream, void* callerBuffer);
    ~ZipWriter() override;

    bool IsUnzip() const override { return false; }
    EZResult Add(const std::string& name, const void* data, size_t size, std::time_t modified);
    EZResult AddFolder(std::string name);
    EZResult GetMemory(void** buffer, unsigned long* length);
    // Writes the central directory; afterwards nothing can be added.
    EZResult Finish();

private:
    ZipWriter(ZipStream* stream, zipFile zip, void* callerBuffer)
        : m_stream(stream), m_zip(zip), m_callerBuffer(callerBuffer) {}
    EZResult Failure() const;
    bool Broken() const;

    std::unique_ptr<ZipStream> m_stream;
    zipFile m_zip;
    void* m_callerBuffer;
    bool m_finished = false;
    EZResult m_finishResult = eZOk;
};

} // namespace KTQ
