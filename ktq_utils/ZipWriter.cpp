#include "ktq_utils/ZipWriter.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace KTQ {

namespace {

zip_fileinfo FileInfo(std::time_t modified, bool folder) {
    zip_fileinfo info{};
    std::tm local{};
    localtime_r(&modified, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    info.external_fa = folder ? 0x10 : 0; // the MS-DOS folder attribute
    return info;
}

// Items are named with '/' whatever separator the caller used.
std::string ItemName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

} // namespace

ZipWriter* ZipWriter::Create(ZipStream* stream, void* callerBuffer) {
    zlib_filefunc64_def functions = stream->Functions();
    zipFile zip = zipOpen2_64(stream, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) {
        delete stream;
        return nullptr;
    }
    return new ZipWriter(stream, zip, callerBuffer);
}

ZipWriter::~ZipWriter() {
    Finish();
}

EZResult ZipWriter::Failure() const {
    return m_stream->Overflowed() ? eZMemSize : eZWrite;
}

bool ZipWriter::Broken() const {
    return m_stream->Overflowed();
}

EZResult ZipWriter::Add(const std::string& name, const void* data, size_t size, std::time_t modified) {
    if (m_finished)
        return eZEnded;
    const std::string item = ItemName(name);
    if (item.empty())
        return eZArgs;
    const zip_fileinfo info = FileInfo(modified, false);
    const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
    if (zipOpenNewFileInZip3_64(m_zip, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, zip64) != ZIP_OK)
        return Failure();
    bool written = true;
    for (size_t done = 0; written && done < size;) {
        const auto chunk = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
        written = zipWriteInFileInZip(m_zip, static_cast<const char*>(data) + done, chunk) == ZIP_OK;
        done += chunk;
    }
    const bool closed = zipCloseFileInZip(m_zip) == ZIP_OK;
    return written && closed ? eZOk : Failure();
}

EZResult ZipWriter::AddFolder(std::string name) {
    if (m_finished)
        return eZEnded;
    name = ItemName(name);
    if (name.empty())
        return eZArgs;
    if (name.back() != '/')
        name += '/';
    const zip_fileinfo info = FileInfo(std::time(nullptr), true);
    if (zipOpenNewFileInZip(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0) != ZIP_OK)
        return Failure();
    return zipCloseFileInZip(m_zip) == ZIP_OK ? eZOk : Failure();
}

EZResult ZipWriter::GetMemory(void** buffer, unsigned long* length) {
    if (!m_stream->IsMemory())
        return eZNotMemory;
    if (!buffer || !length)
        return eZArgs;
    const EZResult finished = Finish();
    if (finished != eZOk)
        return finished;
    const std::vector<unsigned char>& bytes = m_stream->Bytes();
    *buffer = m_callerBuffer ? m_callerBuffer : const_cast<unsigned char*>(bytes.data());
    *length = static_cast<unsigned long>(bytes.size());
    return eZOk;
}

EZResult ZipWriter::Finish() {
    if (m_finished)
        return m_finishResult;
    m_finished = true;
    // An item that did not fit leaves the archive unusable, even if the directory still fits.
    m_finishResult = zipClose(m_zip, nullptr) == ZIP_OK && !Broken() ? eZOk : Failure();
    // A memory archive for the caller's buffer lands there once it is complete.
    if (m_finishResult == eZOk && m_callerBuffer)
        std::memcpy(m_callerBuffer, m_stream->Bytes().data(), m_stream->Bytes().size());
    return m_finishResult;
}

} // namespace KTQ
