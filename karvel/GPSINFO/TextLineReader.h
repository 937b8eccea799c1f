#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Reads a text file line by line in pieces of at most a fixed number of characters: a longer
// line comes as several pieces. Line ends (LF, CR LF, or a CR at the end of the file) are not
// part of a piece, and a piece ends at a NUL character as C text would.
class CTextLineReader {
public:
    static constexpr size_t kMaxPiece = 199;

    // Only a regular file is opened: not a folder, nor a pipe that would block.
    explicit CTextLineReader(const char* path);
    CTextLineReader(const CTextLineReader&) = delete;
    CTextLineReader& operator=(const CTextLineReader&) = delete;
    ~CTextLineReader();

    bool IsOpen() const { return file != nullptr; }
    // False at the end of the file.
    bool ReadLine(std::string& piece);

private:
    int Peek();
    int Get();
    enum class EEnd { None, LineEnd, LoneCarriageReturn };
    // Consumes a line end at the read position, or a CR that does not end the line.
    EEnd TakeLineEnd();

    std::FILE* file = nullptr;
    std::unique_ptr<char[]> buffer; // filled by each read, never cleared
    size_t position = 0;
    size_t filled = 0;
    bool pendingCarriageReturn = false; // a CR inside a line, read ahead of its piece
};
