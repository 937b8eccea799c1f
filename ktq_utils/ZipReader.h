#pragma once
#include "ktq_utils/SZipHandle.h"
#include "ktq_utils/ZipDecryptor.h"
#include "ktq_utils/ZipHandles.h"
#include "ktq_utils/ZipStream.h"

#include <cstdio>
#include <memory>
#include <minizip/unzip.h>
#include <string>
#include <utility>
#include <vector>

namespace KTQ {

// An archive being read through minizip from a ZipStream; its item list is read once at opening.
// Items under the traditional zip encryption are decrypted with the password given at opening.
class ZipReader : public SZipHandle {
public:
    // Null when the stream holds no zip archive.
    static ZipReader* Open(ZipStream* stream, std::string password);
    ~ZipReader() override;

    bool IsUnzip() const override { return true; }
    EZResult GetItem(int index, ZIPENTRY* entry) const;
    EZResult FindItem(const char* name, bool ignoreCase, int* index, ZIPENTRY* entry) const;
    EZResult UnzipToFile(int index, const char* file);
    EZResult UnzipToBuffer(int index, void* buffer, unsigned size);
    EZResult UnzipToStream(int index, FILE* target);
    void SetBaseDir(const char* folder) { m_baseDir = folder ? folder : ""; }

private:
    struct SItem {
        ZIPENTRY entry;
        unz64_file_pos position;
        unz_file_info64 info;
    };

    ZipReader(ZipStream* stream, unzFile unzip, std::string password)
        : m_stream(stream), m_unzip(unzip), m_password(std::move(password)) {}
    bool ReadItems();
    EZResult OpenItem(int index);
    EZResult OpenEncryptedItem(const SItem& item);
    EZResult CloseItem();
    // Reads the open item: bytes read, 0 at its end, -1 on failure.
    int ReadItem(void* buffer, unsigned size);
    bool ItemAtEnd();
    // Why the last read failed; closes the item.
    EZResult ReadFailure();
    // Copies the open item to a stdio stream.
    EZResult CopyItem(FILE* target);

    std::unique_ptr<ZipStream> m_stream;
    unzFile m_unzip;
    std::string m_password;
    std::unique_ptr<ZipDecryptor> m_decryptor; // for an open encrypted item
    std::string m_baseDir;
    std::vector<SItem> m_items;
    int m_openItem = -1;
};

} // namespace KTQ
