#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace KTQ {

// The traditional zip encryption: a stream cipher whose three keys start from the password and
// follow every plain byte. Each encrypted item starts with a 12-byte header whose last byte
// lets a reader reject most wrong passwords before reading the data.
class ZipCrypto {
public:
    static constexpr size_t HeaderSize = 12;
    using Header = std::array<unsigned char, HeaderSize>;

    explicit ZipCrypto(const std::string& password);

    // An encrypted header: random bytes, then the two high bytes of the item's CRC-32.
    Header MakeHeader(uint32_t crc);
    // Decrypts a header; false when its last byte differs from the expected check byte.
    bool AcceptHeader(Header header, unsigned char check);
    void Encrypt(unsigned char* data, size_t size);
    void Decrypt(unsigned char* data, size_t size);

private:
    unsigned char KeyByte() const;
    void Update(unsigned char plain);

    std::array<uint32_t, 3> m_keys{0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace KTQ
