/*
 * Encrypts and decrypts bytes in place with a key stream that depends on all plain bytes so far.
 * The constructor feeds the password through Update; after that the header must go first and the
 * data in order, because each byte moves the keys on.
 */
#include "ktq_utils/ZipCrypto.h"

#include <random>
#include <zlib.h>

namespace KTQ {

namespace {

// One byte of CRC-32 without the pre- and post-inversion of zlib's crc32().
uint32_t CrcStep(uint32_t crc, unsigned char byte) {
    static const z_crc_t* const table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
}

} // namespace

ZipCrypto::ZipCrypto(const std::string& password) {
    for (const char c : password)
        Update(static_cast<unsigned char>(c));
}

unsigned char ZipCrypto::KeyByte() const {
    // Both factors stay below 65536, so the product fits into 32 bits.
    const uint32_t temp = (m_keys[2] | 2u) & 0xFFFFu;
    return static_cast<unsigned char>((temp * (temp ^ 1u)) >> 8);
}

void ZipCrypto::Update(unsigned char plain) {
    m_keys[0] = CrcStep(m_keys[0], plain);
    // Each later key takes in the one updated just before it, so the order of the steps matters.
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
    m_keys[2] = CrcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

void ZipCrypto::Encrypt(unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // The key byte is taken before Update, which needs the plain byte that the XOR then
        // overwrites.
        const unsigned char key = KeyByte();
        Update(data[i]);
        data[i] ^= key;
    }
}

void ZipCrypto::Decrypt(unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= KeyByte();
        Update(data[i]);
    }
}

ZipCrypto::Header ZipCrypto::MakeHeader(uint32_t crc) {
    // The random bytes keep equal items under one password from giving equal key streams.
    std::random_device random;
    std::uniform_int_distribution<int> byte(0, 255);
    Header header{};
    for (size_t i = 0; i < HeaderSize - 2; ++i)
        header[i] = static_cast<unsigned char>(byte(random));
    header[HeaderSize - 2] = static_cast<unsigned char>(crc >> 16);
    header[HeaderSize - 1] = static_cast<unsigned char>(crc >> 24);
    Encrypt(header.data(), header.size());
    return header;
}

// The header is a copy, so the caller's stays encrypted; the keys move on 12 bytes even when the
// check fails.
bool ZipCrypto::AcceptHeader(Header header, unsigned char check) {
    Decrypt(header.data(), header.size());
    return header[HeaderSize - 1] == check;
}

} // namespace KTQ
