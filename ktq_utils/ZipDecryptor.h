#pragma once
#include "ktq_utils/ZipCrypto.h"
#include "ktq_utils/ZipHandles.h"

#include <cstdint>
#include <minizip/unzip.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace KTQ {

// The content of an item under the traditional zip encryption, read from an unzip handle whose
// current item is open raw: decrypted, inflated when deflated, and checked against its size and
// CRC-32 at the end.
class ZipDecryptor {
public:
    struct SItemFacts {
        bool deflated = false;
        uint32_t crc = 0;
        uint64_t compressedSize = 0; // with the encryption header
        uint64_t size = 0;
        unsigned char check = 0; // what the last byte of the decrypted header must be
    };

    ZipDecryptor(unzFile unzip, const std::string& password, const SItemFacts& facts);
    ~ZipDecryptor();
    ZipDecryptor(const ZipDecryptor&) = delete;
    ZipDecryptor& operator=(const ZipDecryptor&) = delete;

    // Reads the encryption header: eZPassword when the password does not fit it.
    EZResult Start();
    // Up to size bytes of the content, 0 at its end; -1 on failure, which Failure() names.
    int Read(void* buffer, unsigned size);
    bool AtEnd() const { return m_produced == m_facts.size; }
    EZResult Failure() const { return m_failure; }

private:
    bool ReadRaw(unsigned char* data, unsigned size);
    EZResult Refill();
    int Decode(unsigned char* out, unsigned size);
    int Fail(EZResult failure);

    unzFile m_unzip;
    ZipCrypto m_crypto;
    SItemFacts m_facts;
    z_stream m_stream{}; // also the cursor over the decrypted input of stored items
    bool m_inflating = false;
    std::vector<unsigned char> m_input;
    uint64_t m_rawLeft = 0;
    uint64_t m_produced = 0;
    uint32_t m_crc = 0;
    EZResult m_failure = eZOk;
};

} // namespace KTQ
