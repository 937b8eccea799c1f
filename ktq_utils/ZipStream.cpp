/*
 * Lets minizip read and write a zip archive through one object, backed by either a stdio file or a
 * byte vector. Functions() hands minizip a table of static callbacks whose opaque pointer is the
 * ZipStream, and each callback that does real work forwards to a member function. These members
 * test m_file first: when it is set stdio does the work, otherwise they work on m_bytes at
 * m_position. A write beyond a memory limit sets a flag that stays set, so the owner can still
 * tell the cause after minizip has reported a plain failure.
 */
#include "ktq_utils/ZipStream.h"

#include <algorithm>
#include <cstring>

namespace KTQ {

// Copies the bytes, so the caller may release its buffer as soon as this returns.
ZipStream* ZipStream::ForBytes(const void* data, size_t size) {
    auto* stream = new ZipStream(nullptr, false, 0, false);
    const auto* bytes = static_cast<const unsigned char*>(data);
    stream->m_bytes.assign(bytes, bytes + size);
    return stream;
}

ZipStream::~ZipStream() {
    if (m_file && m_owned)
        std::fclose(m_file);
}

zlib_filefunc64_def ZipStream::Functions() {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenCallback;
    functions.zread_file = ReadCallback;
    functions.zwrite_file = WriteCallback;
    functions.ztell64_file = TellCallback;
    functions.zseek64_file = SeekCallback;
    functions.zclose_file = CloseCallback;
    functions.zerror_file = ErrorCallback;
    // minizip keeps this raw pointer, so the stream must outlive the zip or unzip handle opened
    // with it.
    functions.opaque = this;
    return functions;
}

uLong ZipStream::Read(void* buffer, uLong size) {
    if (m_file)
        return static_cast<uLong>(std::fread(buffer, 1, size, m_file));
    // The position check keeps the unsigned subtraction from wrapping. With 10 bytes, position 7
    // and a request for 8, the count is 3; at the end it is 0.
    const size_t count =
        m_position < m_bytes.size() ? std::min<size_t>(size, m_bytes.size() - m_position) : 0;
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return static_cast<uLong>(count);
}

uLong ZipStream::Write(const void* buffer, uLong size) {
    if (m_file)
        return static_cast<uLong>(std::fwrite(buffer, 1, size, m_file));
    const size_t end = m_position + size;
    // A write that does not fit is refused whole: with limit 100, position 90 and size 20, end is
    // 110 and no byte is stored.
    if (m_limited && end > m_limit) {
        m_overflowed = true;
        return 0;
    }
    // Grows only past the current end. Going back to position 14 of 200 bytes and writing 4
    // overwrites in place and leaves the size at 200.
    if (end > m_bytes.size())
        m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_position, buffer, size);
    m_position = end;
    return size;
}

ZPOS64_T ZipStream::Tell() const {
    if (m_file)
        return static_cast<ZPOS64_T>(ftello(m_file));
    return m_position;
}

long ZipStream::Seek(ZPOS64_T offset, int origin) {
    if (m_file) {
        const int whence = origin == ZLIB_FILEFUNC_SEEK_SET   ? SEEK_SET
                           : origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR
                                                              : SEEK_END;
        return fseeko(m_file, static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
    }
    const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                          : origin == ZLIB_FILEFUNC_SEEK_CUR ? m_position
                                                             : m_bytes.size();
    // The arithmetic is unsigned, so a step back arrives as a huge offset and wraps: position 100
    // plus 2^64 - 10 gives 90.
    const ZPOS64_T target = base + offset;
    // The end itself is a valid target, where reads return 0 and writes append. A refused seek
    // leaves the position unchanged.
    if (target > m_bytes.size())
        return -1;
    m_position = static_cast<size_t>(target);
    return 0;
}

int ZipStream::Error() const {
    return m_file ? std::ferror(m_file) : (m_overflowed ? 1 : 0);
}

// Nothing needs opening, but minizip takes a null result as failure, so the non-null opaque
// pointer serves as the file handle.
voidpf ZipStream::OpenCallback(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZipStream::ReadCallback(voidpf opaque, voidpf, void* buffer, uLong size) {
    return static_cast<ZipStream*>(opaque)->Read(buffer, size);
}

uLong ZipStream::WriteCallback(voidpf opaque, voidpf, const void* buffer, uLong size) {
    return static_cast<ZipStream*>(opaque)->Write(buffer, size);
}

ZPOS64_T ZipStream::TellCallback(voidpf opaque, voidpf) {
    return static_cast<ZipStream*>(opaque)->Tell();
}

long ZipStream::SeekCallback(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    return static_cast<ZipStream*>(opaque)->Seek(offset, origin);
}

// The handle owns the stream and closes it.
int ZipStream::CloseCallback(voidpf, voidpf) {
    return 0;
}

int ZipStream::ErrorCallback(voidpf opaque, voidpf) {
    return static_cast<ZipStream*>(opaque)->Error();
}

} // namespace KTQ
