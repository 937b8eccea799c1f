/*
 * Puts a plain function interface over ZipWriter and ZipReader. The create and open calls wrap a
 * file, a memory block or a caller's stream in a ZipStream and return the new writer or reader as
 * an opaque handle. Each later call turns the handle back into its class through Writer or Reader,
 * which give null for the wrong kind, so that a mix-up ends in eZArgs. CloseZipZ and CloseZipU
 * delete the object, after which the handle must not be used again.
 */
#include "ktq_utils/ZipHandles.h"

#include "ktq_utils/ZipReader.h"
#include "ktq_utils/ZipWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace KTQ {

namespace {

// IsUnzip decides whether the handle is a writer before the cast; null and reader handles give
// null.
ZipWriter* Writer(HZIP zip) {
    return IsZipHandleZ(zip) ? static_cast<ZipWriter*>(zip) : nullptr;
}

ZipReader* Reader(HZIP zip) {
    return IsZipHandleU(zip) ? static_cast<ZipReader*>(zip) : nullptr;
}

// Passes the handle through and derives the result from it: null means the given failure, anything
// else eZOk. Callers that want no result pass null.
HZIP Report(HZIP zip, EZResult failure, EZResult* result) {
    if (result)
        *result = zip ? eZOk : failure;
    return zip;
}

// Null and "" both mean: no encryption.
std::string Password(const char* password) {
    return password ? password : "";
}

// Create tells of failure only by null, so each cause is reported as eZWrite.
HZIP StartZip(ZipStream* stream, void* callerBuffer, const char* password, EZResult* result) {
    return Report(ZipWriter::Create(stream, callerBuffer, Password(password)), eZWrite, result);
}

// Each failure to open is reported as eZCorrupt, a read error included.
HZIP StartUnzip(ZipStream* stream, const char* password, EZResult* result) {
    return Report(ZipReader::Open(stream, Password(password)), eZCorrupt, result);
}

const char* Message(EZResult result) {
    switch (result) {
    case eZOk:
        return "Success";
    case eZNoFile:
        return "The file could not be opened or created";
    case eZWrite:
        return "Writing the archive failed";
    case eZRead:
        return "Reading the data failed";
    case eZNotFound:
        return "The item is not in the archive";
    case eZMore:
        return "The item holds more data";
    case eZCorrupt:
        return "The archive is damaged or not a zip archive";
    case eZEncrypted:
        return "The item's kind of encryption is not supported";
    case eZArgs:
        return "Invalid handle, index or name";
    case eZMemSize:
        return "The archive does not fit into the memory given";
    case eZEnded:
        return "The archive is finished";
    case eZNotMemory:
        return "The archive is not held in memory";
    case eZUnsafeName:
        return "The name leads outside the unzip folder";
    case eZPassword:
        return "The password is missing or wrong";
    }
    // Reached by values outside the enum, such as a number cast to EZResult.
    return "Unknown zip result";
}

} // namespace

HZIP CreateZip(const char* file, const char* password, EZResult* result) {
    FILE* stream = file ? std::fopen(file, "wb") : nullptr;
    if (!stream)
        return Report(nullptr, eZNoFile, result);
    // The flag is true for a stream opened here and false for one the caller passed in, which
    // stays open.
    return StartZip(ZipStream::ForFile(stream, true), nullptr, password, result);
}

HZIP CreateZip(void* buffer, unsigned size, const char* password, EZResult* result) {
    // A caller's buffer without room is refused, because size 0 means growing memory in the call
    // below.
    if (buffer && size == 0)
        return Report(nullptr, eZArgs, result);
    return StartZip(ZipStream::ForMemory(buffer ? size : 0), buffer, password, result);
}

HZIP CreateZipHandle(void* fileHandle, const char* password, EZResult* result) {
    if (!fileHandle)
        return Report(nullptr, eZArgs, result);
    return StartZip(ZipStream::ForFile(static_cast<FILE*>(fileHandle), false), nullptr, password, result);
}

EZResult ZipAdd(HZIP zip, const char* name, const char* file) {
    ZipWriter* writer = Writer(zip);
    if (!writer || !name || !file)
        return eZArgs;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return eZNoFile;
    const std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return eZRead;
    struct stat status {};
    // When stat fails, the item gets the current time and is still added.
    const std::time_t modified = ::stat(file, &status) == 0 ? status.st_mtime : std::time(nullptr);
    return writer->Add(name, data.data(), data.size(), modified);
}

EZResult ZipAdd(HZIP zip, const char* name, void* buffer, unsigned size) {
    ZipWriter* writer = Writer(zip);
    // Null is allowed together with size 0, which adds an empty item.
    if (!writer || !name || (!buffer && size > 0))
        return eZArgs;
    return writer->Add(name, buffer, size, std::time(nullptr));
}

EZResult ZipAddHandle(HZIP zip, const char* name, void* fileHandle, unsigned size) {
    ZipWriter* writer = Writer(zip);
    if (!writer || !name || !fileHandle)
        return eZArgs;
    FILE* in = static_cast<FILE*>(fileHandle);
    std::vector<char> data;
    char chunk[65536];
    // Size 0 reads to the end of the stream. A size of 100000 takes 65536 bytes and then 34464, so
    // nothing past the requested bytes is consumed.
    while (size == 0 || data.size() < size) {
        const size_t wanted = size == 0 ? sizeof chunk : std::min<size_t>(sizeof chunk, size - data.size());
        const size_t read = std::fread(chunk, 1, wanted, in);
        data.insert(data.end(), chunk, chunk + read);
        // A short read means end or error; the test after the loop tells them apart.
        if (read < wanted)
            break;
    }
    // An early end is a failure only when a size was asked for.
    if (std::ferror(in) || (size != 0 && data.size() < size))
        return eZRead;
    return writer->Add(name, data.data(), data.size(), std::time(nullptr));
}

EZResult ZipAddFolder(HZIP zip, const char* name) {
    ZipWriter* writer = Writer(zip);
    if (!writer || !name)
        return eZArgs;
    return writer->AddFolder(name);
}

EZResult ZipGetMemory(HZIP zip, void** buffer, unsigned long* length) {
    ZipWriter* writer = Writer(zip);
    if (!writer)
        return eZArgs;
    return writer->GetMemory(buffer, length);
}

EZResult CloseZipZ(HZIP zip) {
    ZipWriter* writer = Writer(zip);
    if (!writer)
        return eZArgs;
    // The writer is deleted even when finishing fails, so the handle is gone whatever the result
    // says.
    const EZResult result = writer->Finish();
    delete writer;
    return result;
}

HZIP OpenZip(const char* file, const char* password, EZResult* result) {
    FILE* stream = file ? std::fopen(file, "rb") : nullptr;
    if (!stream)
        return Report(nullptr, eZNoFile, result);
    return StartUnzip(ZipStream::ForFile(stream, true), password, result);
}

HZIP OpenZip(void* buffer, unsigned size, const char* password, EZResult* result) {
    if (!buffer)
        return Report(nullptr, eZArgs, result);
    return StartUnzip(ZipStream::ForBytes(buffer, size), password, result);
}

HZIP OpenZipHandle(void* fileHandle, const char* password, EZResult* result) {
    if (!fileHandle)
        return Report(nullptr, eZArgs, result);
    return StartUnzip(ZipStream::ForFile(static_cast<FILE*>(fileHandle), false), password, result);
}

EZResult GetZipItem(HZIP zip, int index, ZIPENTRY* entry) {
    const ZipReader* reader = Reader(zip);
    return reader ? reader->GetItem(index, entry) : eZArgs;
}

EZResult FindZipItem(HZIP zip, const char* name, bool ignoreCase, int* index, ZIPENTRY* entry) {
    const ZipReader* reader = Reader(zip);
    return reader ? reader->FindItem(name, ignoreCase, index, entry) : eZArgs;
}

EZResult UnzipItem(HZIP zip, int index, const char* file) {
    ZipReader* reader = Reader(zip);
    return reader ? reader->UnzipToFile(index, file) : eZArgs;
}

EZResult UnzipItem(HZIP zip, int index, void* buffer, unsigned size) {
    ZipReader* reader = Reader(zip);
    return reader ? reader->UnzipToBuffer(index, buffer, size) : eZArgs;
}

EZResult UnzipItemHandle(HZIP zip, int index, void* fileHandle) {
    ZipReader* reader = Reader(zip);
    return reader ? reader->UnzipToStream(index, static_cast<FILE*>(fileHandle)) : eZArgs;
}

EZResult SetUnzipBaseDir(HZIP zip, const char* folder) {
    ZipReader* reader = Reader(zip);
    if (!reader)
        return eZArgs;
    reader->SetBaseDir(folder);
    return eZOk;
}

EZResult CloseZipU(HZIP zip) {
    ZipReader* reader = Reader(zip);
    if (!reader)
        return eZArgs;
    delete reader;
    return eZOk;
}

bool IsZipHandleU(HZIP zip) {
    // Null is neither kind, so both tests give false for it.
    return zip && zip->IsUnzip();
}

bool IsZipHandleZ(HZIP zip) {
    return zip && !zip->IsUnzip();
}

// A null buffer or size 0 only asks for the length. "Success" with a size of 4 gives "Suc" and
// returns 7; a return value of at least size means the text was cut.
unsigned FormatZipMessageZ(EZResult result, char* buffer, unsigned size) {
    const char* message = Message(result);
    const auto length = static_cast<unsigned>(std::strlen(message));
    if (buffer && size > 0) {
        const unsigned copied = std::min(length, size - 1);
        std::memcpy(buffer, message, copied);
        buffer[copied] = '\0';
    }
    return length;
}

} // namespace KTQ
