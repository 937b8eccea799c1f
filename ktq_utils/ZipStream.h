#pragma once
#include <cstdint>
#include <cstdio>
#include <minizip/ioapi.h>
#include <vector>

namespace KTQ {

// The bytes behind a zip or unzip handle: a stdio stream (owned or the caller's) or memory
// (growing, or limited to the size of the caller's buffer). minizip reaches it through Functions().
class ZipStream {
public:
    static ZipStream* ForFile(FILE* file, bool owned) { return new ZipStream(file, owned, 0, false); }
    // limit 0: grows as needed.
    static ZipStream* ForMemory(size_t limit) { return new ZipStream(nullptr, false, limit, limit != 0); }
    static ZipStream* ForBytes(const void* data, size_t size);
    ~ZipStream();
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

    zlib_filefunc64_def Functions();
    bool Overflowed() const { return m_overflowed; }
    bool IsMemory() const { return m_file == nullptr; }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    ZipStream(FILE* file, bool owned, size_t limit, bool limited)
        : m_file(file), m_owned(owned), m_limit(limit), m_limited(limited) {}

    uLong Read(void* buffer, uLong size);
    uLong Write(const void* buffer, uLong size);
    ZPOS64_T Tell() const;
    long Seek(ZPOS64_T offset, int origin);
    int Error() const;

    static voidpf OpenCallback(voidpf opaque, const void*, int);
    static uLong ReadCallback(voidpf opaque, voidpf, void* buffer, uLong size);
    static uLong WriteCallback(voidpf opaque, voidpf, const void* buffer, uLong size);
    static ZPOS64_T TellCallback(voidpf opaque, voidpf);
    static long SeekCallback(voidpf opaque, voidpf, ZPOS64_T offset, int origin);
    static int CloseCallback(voidpf, voidpf);
    static int ErrorCallback(voidpf opaque, voidpf);

    FILE* m_file;
    bool m_owned;
    size_t m_limit;
    bool m_limited;
    bool m_overflowed = false;
    std::vector<unsigned char> m_bytes;
    size_t m_position = 0;
};

} // namespace KTQ
