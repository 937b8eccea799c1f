/*
 * Delivers a file as pieces of text from a 64 KiB buffer. ReadLine builds each piece from Peek and
 * Get, while TakeLineEnd decides whether a CR ends the line or belongs to it. A file that cannot
 * be opened behaves like an empty one.
 */
#include "karvel/GPSINFO/TextLineReader.h"

#include "platform/win/RegularFile.h"

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

CTextLineReader::CTextLineReader(const char* path)
    : file(RegularFile::Open(path, "rb")), buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

CTextLineReader::~CTextLineReader() {
    if (file)
        std::fclose(file);
}

int CTextLineReader::Peek() {
    if (position == filled) {
        position = 0;
        filled = file ? std::fread(buffer.get(), 1, kBufferSize, file) : 0;
        if (filled == 0)
            return EOF;
    }
    return static_cast<unsigned char>(buffer[position]);
}

int CTextLineReader::Get() {
    const int c = Peek();
    if (c != EOF)
        ++position;
    return c;
}

CTextLineReader::EEnd CTextLineReader::TakeLineEnd() {
    const int c = Peek();
    if (c == '\n') {
        Get();
        return EEnd::LineEnd;
    }
    if (c != '\r')
        return EEnd::None;
    // The CR is consumed before the next character is known; when it proves to be data, the caller
    // must put it back into the text.
    Get();
    const int next = Peek();
    if (next == '\n')
        Get();
    return next == '\n' || next == EOF ? EEnd::LineEnd : EEnd::LoneCarriageReturn;
}

bool CTextLineReader::ReadLine(std::string& piece) {
    piece.clear();
    if (!pendingCarriageReturn && Peek() == EOF)
        return false;
    bool cut = false; // after a NUL the rest of the piece is dropped
    // Characters dropped after a NUL count towards the length too. A line of 200 characters gives
    // pieces of 199 and 1.
    for (size_t length = 0; length < kMaxPiece; ++length) {
        int c = '\r';
        if (pendingCarriageReturn) {
            pendingCarriageReturn = false;
        } else {
            const EEnd end = TakeLineEnd();
            if (end == EEnd::LineEnd)
                return true;
            if (end == EEnd::None) {
                // A last line without a line end is still delivered; the next call then returns
                // false.
                if (Peek() == EOF)
                    return true;
                c = Get();
            }
        }
        cut = cut || c == '\0';
        if (!cut)
            piece.push_back(static_cast<char>(c));
    }
    // A line of exactly the piece length ends here rather than giving an empty piece next.
    pendingCarriageReturn = TakeLineEnd() == EEnd::LoneCarriageReturn;
    return true;
}
