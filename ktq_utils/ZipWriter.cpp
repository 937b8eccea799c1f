/*
 * Builds a zip archive item by item through minizip, into whatever the ZipStream writes to. Add
 * sends data either to AddPlain, where minizip deflates it, or, when a password is set, to
 * AddEncrypted, which prepares the finished bytes itself; both write through WriteData. Finish
 * closes the archive and is reached from GetMemory, the destructor or the caller. Its result is
 * kept, so later calls return the same answer, and Add and AddFolder are refused from then on.
 * Failures are reported as a memory limit or a write error, depending on the stream's overflow
 * flag.
 */
#include "ktq_utils/ZipWriter.h"

#include "ktq_utils/ZipCrypto.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace KTQ {

namespace {

// Zip items carry local time, hence localtime_r rather than a UTC conversion.
zip_fileinfo FileInfo(std::time_t modified, bool folder) {
    zip_fileinfo info{};
    std::tm local{};
    localtime_r(&modified, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // struct tm counts years from 1900, so 124 becomes 2024; the month stays zero-based, as
    // minizip expects.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    info.external_fa = folder ? 0x10 : 0; // the MS-DOS folder attribute
    return info;
}

// Items are named with '/' whatever separator the caller used.
std::string ItemName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

constexpr size_t ChunkSize = size_t{1} << 30; // zlib and minizip count in 32 bits

// Appends the raw deflate stream of the data, as minizip writes it for a plain item.
bool AppendDeflated(const void* data, size_t size, std::vector<unsigned char>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const size_t start = out.size();
    // Sized once for the worst case, so the vector never reallocates while next_out points into
    // it; the surplus is cut off after the loop.
    out.resize(start + deflateBound(&stream, size));
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.next_out = out.data() + start;
    size_t inputLeft = size;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            // The input is fed in chunks because avail_in is 32 bits wide: 2.5 GiB goes in as 1, 1
            // and 0.5 GiB.
            stream.avail_in = static_cast<uInt>(std::min(inputLeft, ChunkSize));
            inputLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0) {
            const auto outputLeft = static_cast<size_t>(out.data() + out.size() - stream.next_out);
            stream.avail_out = static_cast<uInt>(std::min(outputLeft, ChunkSize));
        }
        // Z_FINISH is passed once the last chunk has been handed over, and again on each further
        // round until zlib reports Z_STREAM_END. Empty input starts with Z_FINISH and still yields
        // a valid, empty deflate stream.
        status = deflate(&stream, inputLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    out.resize(start + stream.total_out);
    deflateEnd(&stream);
    // Any other status means that the loop stopped before the stream was complete.
    return status == Z_STREAM_END;
}

} // namespace

// Takes ownership of the stream in either case: a failed start deletes it, otherwise the writer
// holds it. The stream is also passed as the path, which its open callback ignores.
ZipWriter* ZipWriter::Create(ZipStream* stream, void* callerBuffer, std::string password) {
    zlib_filefunc64_def functions = stream->Functions();
    zipFile zip = zipOpen2_64(stream, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) {
        delete stream;
        return nullptr;
    }
    return new ZipWriter(stream, zip, callerBuffer, std::move(password));
}

// Closes an archive that was not finished explicitly; the result is lost here, so callers who need
// it call Finish first. m_stream is still alive, as members are destroyed after this body.
ZipWriter::~ZipWriter() {
    Finish();
}

// minizip reports only that a write failed; the overflow flag tells a full caller's buffer from
// other write errors.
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
    return m_password.empty() ? AddPlain(item, info, data, size) : AddEncrypted(item, info, data, size);
}

EZResult ZipWriter::AddPlain(const std::string& item, const zip_fileinfo& info, const void* data,
                             size_t size) {
    // 0xFFFFFFFF in the 32-bit size fields is the zip64 marker, so that size already needs the
    // zip64 form, which must be chosen before the data is written.
    const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
    if (zipOpenNewFileInZip3_64(m_zip, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, zip64) != ZIP_OK)
        return Failure();
    const bool written = WriteData(data, size);
    // Closed even after a failed write, so that the item does not stay open in minizip.
    const bool closed = zipCloseFileInZip(m_zip) == ZIP_OK;
    return written && closed ? eZOk : Failure();
}

// The item is deflated and encrypted here and handed to minizip raw: minizip's own encryption
// needs a build of the library that distributions do not ship.
EZResult ZipWriter::AddEncrypted(const std::string& item, const zip_fileinfo& info, const void* data,
                                 size_t size) {
    // The checksum covers the original data, before deflating and encrypting; crc32_z accepts a
    // full size_t length.
    const auto crc = static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
    // Reserves room for the encryption header at the front; AppendDeflated adds the compressed
    // data behind it.
    std::vector<unsigned char> body(ZipCrypto::HeaderSize);
    if (!AppendDeflated(data, size, body))
        return eZWrite;
    ZipCrypto crypto(m_password);
    // The header comes before the data because in this encryption the key state runs on from the
    // header into the data; swapping the two calls would make the item undecryptable.
    const ZipCrypto::Header header = crypto.MakeHeader(crc);
    std::copy(header.begin(), header.end(), body.begin());
    crypto.Encrypt(body.data() + ZipCrypto::HeaderSize, body.size() - ZipCrypto::HeaderSize);
    // The stored body can exceed the original size, as the header is added and incompressible data
    // does not shrink, so the larger of the two decides.
    const int zip64 = std::max(size, body.size()) >= 0xFFFFFFFFu ? 1 : 0;
    constexpr int raw = 1;
    constexpr uLong encryptedFlag = 1;
    if (zipOpenNewFileInZip4_64(m_zip, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, encryptedFlag, zip64) != ZIP_OK)
        return Failure();
    const bool written = WriteData(body.data(), body.size());
    // In raw mode minizip sees only the encrypted bytes, so the original size and checksum must be
    // supplied at closing.
    const bool closed = zipCloseFileInZipRaw64(m_zip, size, crc) == ZIP_OK;
    return written && closed ? eZOk : Failure();
}

bool ZipWriter::WriteData(const void* data, size_t size) {
    for (size_t done = 0; done < size;) {
        const auto chunk = static_cast<unsigned>(std::min(size - done, ChunkSize));
        if (zipWriteInFileInZip(m_zip, static_cast<const char*>(data) + done, chunk) != ZIP_OK)
            return false;
        done += chunk;
    }
    return true;
}

EZResult ZipWriter::AddFolder(std::string name) {
    if (m_finished)
        return eZEnded;
    name = ItemName(name);
    if (name.empty())
        return eZArgs;
    // A trailing '/' is what marks a zip item as a folder: "a\b" is stored as "a/b/".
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
    // The archive is complete only with its central directory, so asking for the memory ends the
    // writing. Without a caller's buffer the returned pointer refers to the stream's own bytes and
    // is valid only while this writer lives.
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
    // Set before closing because zipClose frees m_zip even when it fails; a second zipClose would
    // use a dead handle.
    m_finished = true;
    // An item that did not fit leaves the archive unusable, even if the directory still fits.
    m_finishResult = zipClose(m_zip, nullptr) == ZIP_OK && !Broken() ? eZOk : Failure();
    // A memory archive for the caller's buffer lands there once it is complete.
    if (m_finishResult == eZOk && m_callerBuffer)
        std::memcpy(m_callerBuffer, m_stream->Bytes().data(), m_stream->Bytes().size());
    return m_finishResult;
}

} // namespace KTQ
