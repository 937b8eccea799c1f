#pragma once
#include "ktq_utils/ktq_utils_export.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace KTQ {

// Result of every zip and unzip handle function.
enum EZResult : unsigned {
    eZOk = 0,
    eZNoFile,     // a file could not be opened or created
    eZWrite,      // writing failed
    eZRead,       // reading failed or ended early
    eZNotFound,   // no such item
    eZMore,       // the buffer is full and the item has more data: call again
    eZCorrupt,    // not a zip archive, or damaged data
    eZEncrypted,  // the item's kind of encryption is not supported
    eZArgs,       // a null or wrong handle, index or name
    eZMemSize,    // the archive does not fit into the given memory
    eZEnded,      // the archive is finished: nothing more can be added
    eZNotMemory,  // the archive is not kept in memory
    eZUnsafeName, // a target name that would leave the unzip folder
    eZPassword,   // an encrypted item and a missing or wrong password
};

struct SZipHandle;
using HZIP = SZipHandle*;

// One item of an archive. GetZipItem with index -1 gives the number of items in index.
struct ZIPENTRY {
    int index = 0;
    std::string name;         // '/' separates folders; a folder ends with '/'
    uint32_t attributes = 0;  // external attributes as stored
    std::time_t modified = 0; // local time
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
};

// The create and open calls give null on failure and report their result through result.
// Archives are written to a file, to memory (buffer null: growing; else at most size bytes into
// the buffer) or to an open stdio stream (FILE*, left open). A password other than null or ""
// encrypts every item that holds data with the traditional zip encryption, which common zip
// tools read; folder items and the item names stay readable.
KTQ_UTILS_EXPORT HZIP CreateZip(const char* file, const char* password, EZResult* result = nullptr);
KTQ_UTILS_EXPORT HZIP CreateZip(void* buffer, unsigned size, const char* password,
                                EZResult* result = nullptr);
KTQ_UTILS_EXPORT HZIP CreateZipHandle(void* fileHandle, const char* password, EZResult* result = nullptr);
KTQ_UTILS_EXPORT EZResult ZipAdd(HZIP zip, const char* name, const char* file);
KTQ_UTILS_EXPORT EZResult ZipAdd(HZIP zip, const char* name, void* buffer, unsigned size);
// Reads size bytes from the stdio stream, or up to its end when size is 0.
KTQ_UTILS_EXPORT EZResult ZipAddHandle(HZIP zip, const char* name, void* fileHandle, unsigned size);
KTQ_UTILS_EXPORT EZResult ZipAddFolder(HZIP zip, const char* name);
// Finishes a memory archive and hands out its bytes, valid until the handle is closed.
KTQ_UTILS_EXPORT EZResult ZipGetMemory(HZIP zip, void** buffer, unsigned long* length);
// Finishes the archive (unless already done) and releases the handle.
KTQ_UTILS_EXPORT EZResult CloseZipZ(HZIP zip);

// Archives are read from a file, from memory (copied) or from an open, seekable stdio stream.
// The password decrypts items with the traditional zip encryption; the item list needs none.
KTQ_UTILS_EXPORT HZIP OpenZip(const char* file, const char* password, EZResult* result = nullptr);
KTQ_UTILS_EXPORT HZIP OpenZip(void* buffer, unsigned size, const char* password, EZResult* result = nullptr);
KTQ_UTILS_EXPORT HZIP OpenZipHandle(void* fileHandle, const char* password, EZResult* result = nullptr);
KTQ_UTILS_EXPORT EZResult GetZipItem(HZIP zip, int index, ZIPENTRY* entry);
KTQ_UTILS_EXPORT EZResult FindZipItem(HZIP zip, const char* name, bool ignoreCase, int* index,
                                      ZIPENTRY* entry);
// A relative target is placed below the unzip folder and may not climb out of it with "..";
// missing folders are created. A folder item creates its folder.
KTQ_UTILS_EXPORT EZResult UnzipItem(HZIP zip, int index, const char* file);
// Fills the buffer; eZMore when the item holds more, which the next call with that index gives.
KTQ_UTILS_EXPORT EZResult UnzipItem(HZIP zip, int index, void* buffer, unsigned size);
KTQ_UTILS_EXPORT EZResult UnzipItemHandle(HZIP zip, int index, void* fileHandle);
KTQ_UTILS_EXPORT EZResult SetUnzipBaseDir(HZIP zip, const char* folder);
KTQ_UTILS_EXPORT EZResult CloseZipU(HZIP zip);

KTQ_UTILS_EXPORT bool IsZipHandleU(HZIP zip);
KTQ_UTILS_EXPORT bool IsZipHandleZ(HZIP zip);
// The message of a result, cut to fit the buffer; returns the message's full length.
KTQ_UTILS_EXPORT unsigned FormatZipMessageZ(EZResult result, char* buffer, unsigned size);

} // namespace KTQ
