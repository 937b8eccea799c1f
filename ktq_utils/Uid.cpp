/*
 * Packs up to six characters into the low 30 bits of a number and unpacks them again; lower case
 * comes back as upper case.
 */
#include "ktq_utils/Uid.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace KTQ {

uint32_t Str2UID(const char* text) {
    // Short or null text keeps its '@' padding, whose code is 0: "AB" gives 1 + (2 << 5) = 65.
    char buffer[7] = "@@@@@@";
    if (text)
        std::memcpy(buffer, text, std::min<size_t>(6, std::strlen(text)));
    uint32_t uid = 0;
    for (int i = 0; i < 6; ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[i])));
        // Characters outside '@'..'_' spill into other fields exactly as a signed shift would.
        uid |= static_cast<uint32_t>(static_cast<int>(c) - 64) << (5 * i);
    }
    return uid;
}

void UID2Str(uint32_t uid, char* buffer) {
    for (int i = 0; i < 6; ++i)
        buffer[i] = static_cast<char>(((uid >> (5 * i)) & 0x1F) + 64);
    buffer[6] = '\0';
}

} // namespace KTQ
