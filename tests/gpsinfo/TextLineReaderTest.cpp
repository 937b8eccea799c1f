/*
 * Checks how CTextLineReader cuts a file into pieces. Pieces writes the bytes to a temporary file
 * and collects what ReadLine returns until it reports the end; a table then compares the result
 * for different line ends and lengths. The last test covers paths that cannot be read as a file.
 */
#include "common/TempFolder.h"

#include "karvel/GPSINFO/TextLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const std::string& bytes) {
    TempFolder folder;
    // The reader is declared after the folder, so it is gone before the folder is removed.
    CTextLineReader reader(folder.Write("text.txt", bytes).c_str());
    EXPECT_TRUE(reader.IsOpen());
    std::vector<std::string> pieces;
    std::string piece;
    while (reader.ReadLine(piece))
        pieces.push_back(piece);
    return pieces;
}

using Lines = std::vector<std::string>;

TEST(TextLineReader, LineEndsAndLongLines) {
    // A piece holds at most 199 characters. A line of exactly that length gives no empty piece
    // after it, and a longer one goes on in the next piece. A CR is dropped only at a line end, so
    // "\rd" keeps its own.
    const std::string long199(199, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        Lines pieces;
    } cases[] = {
        {"empty file", "", {}},
        {"LF and CR LF", "one\ntwo\r\n\nthree", {"one", "two", "", "three"}},
        {"CR at the end of the file", "one\r", {"one"}},
        {"lone CR inside a line", "a\rb\r\nc", {"a\rb", "c"}},
        {"exactly one piece long", long199 + "\r\nnext\n", {long199, "next"}},
        {"longer lines come in pieces",
         long199 + "bc\n" + long199 + "\rd\n",
         {long199, "bc", long199, "\rd"}},
        {"NUL ends the piece", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Pieces(k.bytes), k.pieces) << k.what;
}

TEST(TextLineReader, MissingFileOrFolderIsNotOpen) {
    TempFolder folder;
    // Starts filled to show that a failed ReadLine empties the string.
    std::string piece = "left";
    CTextLineReader missing((folder.dir() / "none").c_str());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.ReadLine(piece));
    EXPECT_EQ(piece, "");
    // On Linux a folder can be opened for reading with fopen, so a successful open alone does not
    // prove that there is a file.
    EXPECT_FALSE(CTextLineReader(folder.dir().c_str()).IsOpen());
    EXPECT_FALSE(CTextLineReader(nullptr).IsOpen());
}

} // namespace
