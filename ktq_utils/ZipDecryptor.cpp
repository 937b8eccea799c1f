/*
 * Turns the raw bytes of an encrypted item into checked content. Start must succeed before the
 * first Read: it consumes the header, which brings the keys to the first data byte, and sets up
 * inflate when needed. Read then loops: Refill loads and decrypts a block of raw input, and Decode
 * copies or inflates it into the caller's buffer, with m_stream as the shared cursor. A failure is
 * kept in m_failure and makes later reads fail too.
 */
#include "ktq_utils/ZipDecryptor.h"

#include <algorithm>
#include <cstring>

namespace KTQ {

ZipDecryptor::ZipDecryptor(unzFile unzip, const std::string& password, const SItemFacts& facts)
    : m_unzip(unzip), m_crypto(password), m_facts(facts) {}

ZipDecryptor::~ZipDecryptor() {
    if (m_inflating)
        inflateEnd(&m_stream);
}

EZResult ZipDecryptor::Start() {
    ZipCrypto::Header header{};
    // The size test comes first: it also keeps the subtraction below from wrapping.
    if (m_facts.compressedSize < header.size() || !ReadRaw(header.data(), header.size()))
        return m_failure = eZCorrupt;
    if (!m_crypto.AcceptHeader(header, m_facts.check))
        return m_failure = eZPassword;
    m_rawLeft = m_facts.compressedSize - header.size();
    m_input.resize(65536);
    if (m_facts.deflated) {
        // Negative window bits select raw deflate, since zip items carry no zlib header.
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
            return m_failure = eZRead;
        m_inflating = true;
    }
    return eZOk;
}

bool ZipDecryptor::ReadRaw(unsigned char* data, unsigned size) {
    for (unsigned done = 0; done < size;) {
        // A read may give fewer bytes than asked for, so the loop goes on until all are there; an
        // early end counts as failure.
        const int read = unzReadCurrentFile(m_unzip, data + done, size - done);
        if (read <= 0)
            return false;
        done += static_cast<unsigned>(read);
    }
    return true;
}

EZResult ZipDecryptor::Refill() {
    // Content that needs more than the stored bytes was decrypted with a wrong key.
    if (m_rawLeft == 0)
        return eZPassword;
    // A rest of 100000 bytes is taken as 65536 and then 34464.
    const auto size = static_cast<unsigned>(std::min<uint64_t>(m_rawLeft, m_input.size()));
    if (!ReadRaw(m_input.data(), size))
        return eZCorrupt;
    m_crypto.Decrypt(m_input.data(), size);
    m_rawLeft -= size;
    m_stream.next_in = m_input.data();
    m_stream.avail_in = size;
    return eZOk;
}

// Turns decrypted input into content: the bytes made, or -1 when the input is no valid content.
int ZipDecryptor::Decode(unsigned char* out, unsigned size) {
    if (!m_facts.deflated) {
        const auto count = static_cast<int>(std::min(size, m_stream.avail_in));
        std::memcpy(out, m_stream.next_in, count);
        m_stream.next_in += count;
        m_stream.avail_in -= static_cast<unsigned>(count);
        return count;
    }
    m_stream.next_out = out;
    m_stream.avail_out = size;
    const int status = inflate(&m_stream, Z_NO_FLUSH);
    const unsigned count = size - m_stream.avail_out;
    // Z_BUF_ERROR only says that the input ran out; the next refill decides.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return -1;
    if (status == Z_STREAM_END && count < size)
        return -1; // the stream ends before the item's size
    return static_cast<int>(count);
}

int ZipDecryptor::Read(void* buffer, unsigned size) {
    if (m_failure != eZOk)
        return -1;
    auto* out = static_cast<unsigned char*>(buffer);
    // Limits the last read to what the item still holds; at the end this is 0, the loop is skipped
    // and 0 is returned.
    const auto wanted = static_cast<unsigned>(std::min<uint64_t>(size, m_facts.size - m_produced));
    unsigned filled = 0;
    while (filled < wanted) {
        if (m_stream.avail_in == 0) {
            const EZResult refilled = Refill();
            if (refilled != eZOk)
                return Fail(refilled);
        }
        const int count = Decode(out + filled, wanted - filled);
        if (count < 0)
            return Fail(eZPassword);
        // A count of 0 is no failure: input can be used up before it yields a byte.
        filled += static_cast<unsigned>(count);
    }
    // The checksum runs on from call to call over the content, not over the stored bytes.
    m_crc = static_cast<uint32_t>(crc32_z(m_crc, out, filled));
    m_produced += filled;
    // Damage and the rare wrong password that passes the header both show here.
    if (AtEnd() && m_crc != m_facts.crc)
        return Fail(eZPassword);
    return static_cast<int>(filled);
}

int ZipDecryptor::Fail(EZResult failure) {
    m_failure = failure;
    return -1;
}

} // namespace KTQ
