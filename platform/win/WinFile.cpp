/*
 * Opens the resolved path as a raw binary stream and, for text mode, wraps it in a second stream
 * made with fopencookie. The wrapper's callbacks convert line ends on the way through and own the
 * raw stream, so the caller's single fclose closes both. In binary mode the raw stream is returned
 * directly.
 */
#include "platform/win/WinFile.h"

#include "platform/win/RegularFile.h"
#include "platform/win/WinPath.h"

#include <cstring>
#include <string>

namespace {

struct TextStream {
    FILE* raw;
};

ssize_t TextRead(void* cookie, char* buf, size_t size) {
    auto* s = static_cast<TextStream*>(cookie);
    size_t out = 0;
    while (out < size) {
        int c = std::fgetc(s->raw);
        if (c == EOF)
            break;
        if (c == '\r') {
            // A '\r' not followed by '\n' is kept, and the byte read ahead goes back for the next
            // turn.
            const int next = std::fgetc(s->raw);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, s->raw);
        }
        buf[out++] = static_cast<char>(c);
    }
    return std::ferror(s->raw) && out == 0 ? -1 : static_cast<ssize_t>(out);
}

ssize_t TextWrite(void* cookie, const char* buf, size_t size) {
    auto* s = static_cast<TextStream*>(cookie);
    std::string out;
    out.reserve(size + size / 16);
    for (size_t i = 0; i < size; ++i) {
        if (buf[i] == '\n')
            out += '\r';
        out += buf[i];
    }
    if (std::fwrite(out.data(), 1, out.size(), s->raw) != out.size())
        return -1;
    // Counts the caller's bytes, not the added '\r' ones: "a\n" writes three bytes and reports 2.
    return static_cast<ssize_t>(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
    auto* s = static_cast<TextStream*>(cookie);
    if (fseeko(s->raw, *offset, whence) != 0)
        return -1;
    *offset = ftello(s->raw);
    return 0;
}

int TextClose(void* cookie) {
    auto* s = static_cast<TextStream*>(cookie);
    const int result = std::fclose(s->raw);
    delete s;
    return result;
}

} // namespace

FILE* WinFile::Open(const char* path, const char* mode) {
    if (!path || !mode)
        return nullptr;
    const std::string native = WinPath::Resolve(path);
    std::string rawMode;
    bool binary = false;
    for (const char* m = mode; *m; ++m) {
        // 't' is dropped and 'b' added once at the end, so "rt" opens the raw file with "rb".
        if (*m == 'b')
            binary = true;
        else if (*m != 't')
            rawMode += *m;
    }
    rawMode += 'b';
    FILE* raw = RegularFile::Open(native.c_str(), rawMode.c_str());
    if (!raw || binary)
        return raw;
    auto* stream = new TextStream{raw};
    FILE* text = fopencookie(stream, rawMode.c_str(), {TextRead, TextWrite, TextSeek, TextClose});
    if (!text) {
        // Without a wrapper no callback will run, so both are released here.
        std::fclose(raw);
        delete stream;
    }
    return text;
}
