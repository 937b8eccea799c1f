#pragma once
#include "ktq_utils/SZipHandle.h"
#include "ktq_utils/ZipHandles.h"
#include "ktq_utils/ZipStream.h"

#include <ctime>
#include <memory>
#include <minizip/zip.h>
#include <string>
#include <utility>

namespace KTQ {

// An archive being written through minizip into a ZipStream. With a password, every item that
// holds data is encrypted with the traditional zip encryption.
class ZipWriter : public SZipHandle {
public:
    // Null when minizip cannot start the archive.
    static ZipWriter* Create(ZipStream* stream, void* callerBuffer, std::string password);
    ~ZipWriter() override;

    bool IsUnzip() const override { return false; }
    EZResult Add(const std::string& name, const void* data, size_t size, std::time_t modified);
    EZResult AddFolder(std::string name);
    EZResult GetMemory(void** buffer, unsigned long* length);
    // Writes the central directory; afterwards nothing can be added.
    EZResult Finish();

private:
    ZipWriter(ZipStream* stream, zipFile zip, void* callerBuffer, std::string password)
        : m_stream(stream), m_zip(zip), m_callerBuffer(callerBuffer), m_password(std::move(password)) {}
    EZResult AddPlain(const std::string& item, const zip_fileinfo& info, const void* data, size_t size);
    EZResult AddEncrypted(const std::string& item, const zip_fileinfo& info, const void* data, size_t size);
    // Writes the data of the open item.
    bool WriteData(const void* data, size_t size);
    EZResult Failure() const;
    bool Broken() const;

    std::unique_ptr<ZipStream> m_stream;
    zipFile m_zip;
    void* m_callerBuffer;
    std::string m_password;
    bool m_finished = false;
    EZResult m_finishResult = eZOk;
};

} // namespace KTQ
