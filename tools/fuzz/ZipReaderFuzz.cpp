// Feeds any bytes to the zip reader as an archive held in memory: lists every item, finds it by
// name and unpacks it into memory in small pieces.
#include "ktq_utils/ZipHandles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMaxItems = 64;
constexpr unsigned kPiece = 4096;
constexpr int kMaxPieces = 256;

void Unpack(KTQ::HZIP zip, int index) {
    std::vector<char> piece(kPiece);
    for (int i = 0; i < kMaxPieces; ++i) {
        if (KTQ::UnzipItem(zip, index, piece.data(), kPiece) != KTQ::eZMore)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    KTQ::HZIP zip = KTQ::OpenZip(bytes.data(), static_cast<unsigned>(bytes.size()), "password");
    if (!zip)
        return 0;
    KTQ::ZIPENTRY all;
    if (KTQ::GetZipItem(zip, -1, &all) == KTQ::eZOk) {
        for (int index = 0; index < all.index && index < kMaxItems; ++index) {
            KTQ::ZIPENTRY entry;
            if (KTQ::GetZipItem(zip, index, &entry) != KTQ::eZOk)
                continue;
            // A name as listed is found again; the search takes '\\' for '/', the list keeps
            // what the archive holds.
            int found = -1;
            KTQ::ZIPENTRY same;
            if (entry.name.find('\\') == std::string::npos &&
                KTQ::FindZipItem(zip, entry.name.c_str(), true, &found, &same) != KTQ::eZOk)
                std::abort();
            Unpack(zip, index);
        }
    }
    KTQ::CloseZipU(zip);
    return 0;
}
