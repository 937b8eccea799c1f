/*
 * Lists a zip archive once when it is opened and then extracts items by index to a buffer, a stdio
 * stream or a file. The listing stores each item's position, so OpenItem can jump straight to it.
 * At most one item is open at a time; m_openItem holds its index, or -1 for none. ReadItem takes
 * the bytes of an encrypted item from the decryptor and those of other items from minizip. A
 * buffer read can stop midway and go on in the next call, while stream and file extraction copy
 * the whole item and close it.
 */
#include "ktq_utils/ZipReader.h"

#include "ktq_utils/CStr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace KTQ {

namespace {

namespace fs = std::filesystem;

// The zip date is local time. A year of 2020 becomes 120, as std::tm counts from 1900.
std::time_t ItemTime(const tm_unz& date) {
    std::tm local{};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    // -1 lets mktime find out whether daylight saving time applied.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// An item's target stays below the base folder: not absolute, no drive, no "..".
bool StaysBelow(const std::string& name, const fs::path& target) {
    // Tested on the text, because only Windows paths treat "C:" as a drive; elsewhere it is an
    // ordinary name.
    const bool drive =
        name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    if (target.is_absolute() || drive)
        return false;
    for (const fs::path& part : target)
        if (part == "..")
            return false;
    return true;
}

constexpr uLong EncryptedFlag = 1;
constexpr uLong DescriptorFlag = 8;
constexpr uLong StrongEncryptionFlag = 0x40;

} // namespace

ZipReader* ZipReader::Open(ZipStream* stream, std::string password) {
    zlib_filefunc64_def functions = stream->Functions();
    unzFile unzip = unzOpen2_64(stream, &functions);
    if (!unzip) {
        delete stream;
        return nullptr;
    }
    auto* reader = new ZipReader(stream, unzip, std::move(password));
    if (!reader->ReadItems()) {
        delete reader;
        return nullptr;
    }
    return reader;
}

ZipReader::~ZipReader() {
    CloseItem();
    unzClose(m_unzip);
}

bool ZipReader::ReadItems() {
    for (int status = unzGoToFirstFile(m_unzip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(m_unzip)) {
        if (status != UNZ_OK)
            return false;
        char name[4096];
        SItem item{};
        unz_file_info64& info = item.info;
        if (unzGetCurrentFileInfo64(m_unzip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(m_unzip, &item.position) != UNZ_OK)
            return false;
        // The size before the insertion is the item's slot, so entry.index equals its position in
        // m_items.
        item.entry.index = static_cast<int>(m_items.size());
        item.entry.name = name;
        item.entry.attributes = static_cast<uint32_t>(info.external_fa);
        item.entry.modified = ItemTime(info.tmu_date);
        item.entry.compressedSize = info.compressed_size;
        item.entry.uncompressedSize = info.uncompressed_size;
        m_items.push_back(item);
    }
    return true;
}

EZResult ZipReader::GetItem(int index, ZIPENTRY* entry) const {
    if (!entry || index < -1 || index >= static_cast<int>(m_items.size()))
        return eZArgs;
    if (index == -1) {
        *entry = ZIPENTRY{};
        entry->index = static_cast<int>(m_items.size());
        return eZOk;
    }
    *entry = m_items[static_cast<size_t>(index)].entry;
    return eZOk;
}

EZResult ZipReader::FindItem(const char* name, bool ignoreCase, int* index, ZIPENTRY* entry) const {
    // Set first, so every failure leaves -1; entry is left untouched then.
    if (index)
        *index = -1;
    if (!name)
        return eZArgs;
    std::string wanted = name;
    // Stored names use '/', so "dir\a.txt" finds "dir/a.txt". The first match wins when names
    // repeat.
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    for (const SItem& item : m_items) {
        const bool same =
            ignoreCase ? CStr::CompareNoCase(item.entry.name, wanted) == 0 : item.entry.name == wanted;
        if (!same)
            continue;
        if (index)
            *index = item.entry.index;
        if (entry)
            *entry = item.entry;
        return eZOk;
    }
    return eZNotFound;
}

EZResult ZipReader::OpenItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return eZArgs;
    // minizip has one current item, so the old one is closed before moving. A bad index was
    // refused above and leaves it open.
    CloseItem();
    const SItem& item = m_items[static_cast<size_t>(index)];
    if (unzGoToFilePos64(m_unzip, &item.position) != UNZ_OK)
        return eZCorrupt;
    if (item.info.flag & EncryptedFlag) {
        const EZResult opened = OpenEncryptedItem(item);
        if (opened == eZOk)
            m_openItem = index;
        return opened;
    }
    if (unzOpenCurrentFile(m_unzip) != UNZ_OK)
        return eZCorrupt;
    m_openItem = index;
    return eZOk;
}

// minizip hands out the item's bytes as stored; the decryptor makes the content of them.
EZResult ZipReader::OpenEncryptedItem(const SItem& item) {
    const unz_file_info64& info = item.info;
    const bool deflated = info.compression_method == Z_DEFLATED;
    // This test comes before the password test, so an unsupported item gives eZEncrypted with or
    // without a password.
    if ((info.flag & StrongEncryptionFlag) || (!deflated && info.compression_method != 0))
        return eZEncrypted;
    if (m_password.empty())
        return eZPassword;
    if (unzOpenCurrentFile2(m_unzip, nullptr, nullptr, 1) != UNZ_OK)
        return eZCorrupt;
    ZipDecryptor::SItemFacts facts;
    facts.deflated = deflated;
    facts.crc = static_cast<uint32_t>(info.crc);
    facts.compressedSize = info.compressed_size;
    facts.size = info.uncompressed_size;
    // A writer that streams does not know the CRC when it writes the header, so it checks
    // against the high byte of the modification time instead.
    facts.check =
        static_cast<unsigned char>((info.flag & DescriptorFlag) ? info.dosDate >> 8 : info.crc >> 24);
    m_decryptor = std::make_unique<ZipDecryptor>(m_unzip, m_password, facts);
    const EZResult started = m_decryptor->Start();
    // m_openItem is not set yet, so CloseItem would do nothing; the raw item is closed here
    // instead.
    if (started != eZOk) {
        m_decryptor.reset();
        unzCloseCurrentFile(m_unzip);
    }
    return started;
}

EZResult ZipReader::CloseItem() {
    if (m_openItem < 0)
        return eZOk;
    m_openItem = -1;
    m_decryptor.reset();
    // minizip compares the CRC of a fully read item on closing, so this result can be the first
    // sign of damage. For raw items the decryptor has compared it.
    return unzCloseCurrentFile(m_unzip) == UNZ_OK ? eZOk : eZCorrupt;
}

int ZipReader::ReadItem(void* buffer, unsigned size) {
    return m_decryptor ? m_decryptor->Read(buffer, size) : unzReadCurrentFile(m_unzip, buffer, size);
}

bool ZipReader::ItemAtEnd() {
    return m_decryptor ? m_decryptor->AtEnd() : unzeof(m_unzip) != 0;
}

EZResult ZipReader::ReadFailure() {
    // Fetched before CloseItem, which destroys the decryptor.
    const EZResult failure = m_decryptor ? m_decryptor->Failure() : eZCorrupt;
    CloseItem();
    return failure;
}

EZResult ZipReader::UnzipToBuffer(int index, void* buffer, unsigned size) {
    if (!buffer && size > 0)
        return eZArgs;
    // An item left open by eZMore goes on where it stopped. With 10 bytes and a 4-byte buffer,
    // three calls give 4, 4 and 2 bytes: eZMore twice, then eZOk. The item is then closed, and a
    // fourth call starts over.
    if (index != m_openItem) {
        const EZResult opened = OpenItem(index);
        if (opened != eZOk)
            return opened;
    }
    unsigned filled = 0;
    while (filled < size) {
        const int read = ReadItem(static_cast<char*>(buffer) + filled, size - filled);
        if (read < 0)
            return ReadFailure();
        if (read == 0)
            break;
        filled += static_cast<unsigned>(read);
    }
    if (filled == size && !ItemAtEnd())
        return eZMore;
    return CloseItem();
}

EZResult ZipReader::CopyItem(FILE* target) {
    char chunk[65536];
    for (;;) {
        const int read = ReadItem(chunk, sizeof chunk);
        if (read < 0)
            return ReadFailure();
        if (read == 0)
            return CloseItem();
        if (std::fwrite(chunk, 1, static_cast<size_t>(read), target) != static_cast<size_t>(read)) {
            CloseItem();
            return eZWrite;
        }
    }
}

EZResult ZipReader::UnzipToStream(int index, FILE* target) {
    if (!target)
        return eZArgs;
    // Opens the item anew, so a partial buffer read is dropped and the copy starts at the first
    // byte.
    const EZResult opened = OpenItem(index);
    if (opened != eZOk)
        return opened;
    return CopyItem(target);
}

EZResult ZipReader::UnzipToFile(int index, const char* file) {
    if (!file || !*file || index < 0 || index >= static_cast<int>(m_items.size()))
        return eZArgs;
    std::string name = file;
    // Must precede the check: outside Windows, "..\x" is one ordinary name and not a step upwards.
    std::replace(name.begin(), name.end(), '\\', '/');
    fs::path target(name);
    if (!StaysBelow(name, target))
        return eZUnsafeName;
    // Joining relies on a relative target, since an absolute one would replace the base folder. An
    // empty base means the current folder.
    target = fs::path(m_baseDir.empty() ? "." : m_baseDir) / target;
    std::error_code error;
    if (m_items[static_cast<size_t>(index)].entry.name.ends_with('/')) {
        fs::create_directories(target, error);
        return error ? eZNoFile : eZOk;
    }
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), error);
    // Opened before the target file, so a password refused by the header does not empty an
    // existing file.
    const EZResult opened = OpenItem(index);
    if (opened != eZOk)
        return opened;
    FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        CloseItem();
        return eZNoFile;
    }
    EZResult copied = CopyItem(out);
    // fclose writes out buffered bytes, so a full disk may show only here; an earlier failure
    // keeps its own result.
    if (std::fclose(out) != 0 && copied == eZOk)
        copied = eZWrite;
    // A half-written file is no copy of the item.
    if (copied != eZOk)
        fs::remove(target, error);
    return copied;
}

} // namespace KTQ
