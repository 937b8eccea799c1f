/*
 * Tests CZip against independent tools as well as against itself: archives it writes go through
 * unzip, zipinfo or Python, and archives made by Python or zip are read back through it. The same
 * class serves as writer and reader, over files, memory and open streams. A written archive is
 * complete only after Close, destruction or GetMemory, so the tests do one of these before any
 * other program reads it. The tests need a POSIX shell with those tools, and each works in the
 * temporary folder of its fixture.
 */
#include "ktq_utils/CZip.h"

#include "common/TempFolder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

using namespace KTQ;
namespace fs = std::filesystem;

// Checked at compile time, so making CZip copyable breaks the build rather than a test.
static_assert(!std::is_copy_constructible_v<CZip> && !std::is_copy_assignable_v<CZip>);

namespace {

// A file that cannot be opened yields an empty string, so a comparison with non-empty expected
// content fails as it should.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is flushed and closed on return, so a command started next sees the whole file.
// Binary mode keeps the bytes unchanged.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Output and exit status of a shell command.
std::pair<std::string, int> Shell(const std::string& command) {
    std::string output;
    // Error output is merged in so that a failing check can print the tool's own message. In a
    // command joined with && the redirection covers the last part only.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {"", -1};
    std::array<char, 4096> chunk{};
    size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), read);
    // The output is read to its end before pclose, so the child never blocks on a full pipe. The
    // status is the raw wait status: 0 means success, and anything else is treated as failure.
    return {output, pclose(pipe)};
}

// The script is passed in single quotes, so it must contain none itself; the callers use double
// quotes for Python strings.
std::string Python(const std::string& script) {
    const auto [output, status] = Shell("/usr/bin/python3 -c '" + script + "'");
    EXPECT_EQ(status, 0) << output;
    return output;
}

// GoogleTest builds a new fixture for each test, so files never carry over between tests. The
// order of the members matters: folder must come before dir, which is initialised from it.
class ZipTest : public ::testing::Test {
protected:
    // The text of one item, read by us.
    static std::string ItemText(CZip& zip, const char* name) {
        int index = -1;
        ZIPENTRY entry;
        EXPECT_EQ(zip.FindItemInfo(name, false, &index, &entry), eZOk) << name;
        // The buffer has exactly the unpacked size, so a single call finishes the item and returns
        // eZOk instead of eZMore.
        std::string text(entry.uncompressedSize, '\0');
        EXPECT_EQ(zip.UnzipItem(index, text.data(), static_cast<unsigned>(text.size())), eZOk) << name;
        return text;
    }

    TempFolder folder;
    const fs::path dir = folder.dir();
    // 20000 lines make 228890 bytes of very repetitive text, large enough to need several buffers
    // and easy to deflate.
    const std::string bigText = [] {
        std::string text;
        for (int i = 0; i < 20000; ++i)
            text += "trace " + std::to_string(i) + "\n";
        return text;
    }();
};

TEST_F(ZipTest, ArchiveInAFileReadByUnzipAndPython) {
    WriteFile(dir / "source.txt", bigText);
    // The length 8 is given because the text begins with a null byte, which would otherwise end it
    // at once.
    WriteFile(dir / "piped.bin", std::string("\0\1\2piped", 8));
    const fs::path archive = dir / "out.kmz";
    {
        CZip zip;
        ASSERT_EQ(zip.Create(archive.c_str(), nullptr), eZOk);
        std::string kml = "<kml/>";
        EXPECT_EQ(zip.Add("doc.kml", kml.data(), static_cast<unsigned>(kml.size())), eZOk);
        EXPECT_EQ(zip.AddFolder("files"), eZOk);
        // The backslash is stored as a forward slash, as the list of names from Python shows
        // below.
        EXPECT_EQ(zip.Add("files\\slice.txt", (dir / "source.txt").c_str()), eZOk);
        FILE* piped = std::fopen((dir / "piped.bin").c_str(), "rb");
        ASSERT_NE(piped, nullptr);
        // With length 0 the stream is read to its end; all 8 bytes arrive. The stream stays with
        // the caller, who closes it.
        EXPECT_EQ(zip.AddHandle("files/piped.bin", piped, 0), eZOk);
        std::fclose(piped);
        // A missing source fails this call alone: the archive can still be closed properly and
        // gets no entry for it.
        EXPECT_EQ(zip.Add("missing", (dir / "nothing.txt").c_str()), eZNoFile);
        EXPECT_EQ(zip.Close(), eZOk);
        // After Close there is no archive to add to, which counts as a wrong argument rather than
        // as an ended archive.
        EXPECT_EQ(zip.Add("late", nullptr, 0), eZArgs);
    }
    const auto [test, status] = Shell("unzip -t " + archive.string());
    EXPECT_EQ(status, 0) << test;
    EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
    EXPECT_TRUE(Shell("unzip -p " + archive.string() + " files/slice.txt").first == bigText);
    EXPECT_EQ(Python("import zipfile; z = zipfile.ZipFile(\"" + archive.string() +
                     "\"); print(z.namelist()); print(z.read(\"files/piped.bin\"))"),
              "['doc.kml', 'files/', 'files/slice.txt', 'files/piped.bin']\nb'\\x00\\x01\\x02piped'\n");
}

TEST_F(ZipTest, ArchiveInGrowingMemory) {
    CZip zip;
    // A null buffer of size 0 asks CZip to provide memory that grows as needed.
    ASSERT_EQ(zip.Create(nullptr, 0, nullptr), eZOk);
    EXPECT_EQ(zip.Add("big.txt", const_cast<char*>(bigText.data()), static_cast<unsigned>(bigText.size())),
              eZOk);
    void* memory = nullptr;
    unsigned long length = 0;
    // GetMemory finishes the archive, so the Add further down is refused with eZEnded.
    ASSERT_EQ(zip.GetMemory(&memory, &length), eZOk);
    // A third of the text is about 76296 bytes; storing it without compression would fail here.
    EXPECT_LT(length, bigText.size() / 3); // deflated
    EXPECT_EQ(zip.Add("after", nullptr, 0), eZEnded);
    // The bytes are copied out so that the file and the reader work from the test's own data.
    const std::string bytes(static_cast<const char*>(memory), length);
    WriteFile(dir / "memory.zip", bytes);
    EXPECT_EQ(Shell("unzip -t " + (dir / "memory.zip").string()).second, 0);

    CZip reader;
    ASSERT_EQ(reader.Open(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), nullptr),
              eZOk);
    EXPECT_TRUE(ItemText(reader, "big.txt") == bigText);
}

TEST_F(ZipTest, ArchiveInTheCallersBuffer) {
    std::vector<char> buffer(4096);
    CZip zip;
    ASSERT_EQ(zip.Create(buffer.data(), static_cast<unsigned>(buffer.size()), nullptr), eZOk);
    std::string small = "small item";
    EXPECT_EQ(zip.Add("small.txt", small.data(), static_cast<unsigned>(small.size())), eZOk);
    void* memory = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(zip.GetMemory(&memory, &length), eZOk);
    // The archive is built in place: the pointer handed back is the caller's buffer, and length
    // tells how much of it is used.
    EXPECT_EQ(memory, buffer.data());
    WriteFile(dir / "buffer.zip", std::string(buffer.data(), length));
    EXPECT_EQ(Shell("unzip -p " + (dir / "buffer.zip").string() + " small.txt").first, small);

    CZip tooSmall;
    ASSERT_EQ(tooSmall.Create(buffer.data(), 200, nullptr), eZOk);
    // 251 is prime, so the pattern runs through 251 different byte values before it repeats. That
    // first run barely compresses and alone exceeds the 200 bytes on offer.
    std::string noise;
    for (int i = 0; i < 5000; ++i)
        noise += static_cast<char>((i * 7919) % 251);
    EXPECT_EQ(tooSmall.Add("noise", noise.data(), static_cast<unsigned>(noise.size())), eZMemSize);
    // The failure sticks: asking for the memory afterwards repeats the error instead of handing
    // out a partial archive.
    EXPECT_EQ(tooSmall.GetMemory(&memory, &length), eZMemSize);
    EXPECT_FALSE(tooSmall.ErrorMessage().empty());
}

TEST_F(ZipTest, ReadsArchivesWrittenByPython) {
    const fs::path archive = dir / "python.zip";
    // The three items cover a deflated file, a stored file and a folder, at indexes 0, 1 and 2.
    Python("import zipfile\nwith zipfile.ZipFile(\"" + archive.string() +
           "\", \"w\") as z:\n"
           " z.writestr(\"Lines/Line01.DT1\", bytes(range(256)) * 40, zipfile.ZIP_DEFLATED)\n"
           " z.writestr(\"readme.txt\", \"stored text\", zipfile.ZIP_STORED)\n"
           " z.writestr(\"Lines/Empty/\", \"\")\n");
    // 40 rounds of 256 values make 10240 bytes, with every byte value present.
    std::string expected;
    for (int i = 0; i < 40; ++i)
        for (int b = 0; b < 256; ++b)
            expected += static_cast<char>(b);

    CZip zip;
    ASSERT_EQ(zip.Open(archive.c_str(), nullptr), eZOk);
    ZIPENTRY entry;
    // Index -1 asks about the archive as a whole, and the index field then holds the number of
    // items.
    ASSERT_EQ(zip.GetItemInfo(-1, &entry), eZOk);
    EXPECT_EQ(entry.index, 3);
    ASSERT_EQ(zip.GetItemInfo(0, &entry), eZOk);
    EXPECT_EQ(entry.name, "Lines/Line01.DT1");
    EXPECT_EQ(entry.uncompressedSize, expected.size());
    EXPECT_EQ(zip.GetItemInfo(3, &entry), eZArgs);
    EXPECT_EQ(ItemText(zip, "readme.txt"), "stored text");

    // Starts with a value that is no valid result, so the search must really write it: the
    // position on success, -1 on failure.
    int index = 7;
    // With the flag set the search ignores case, and a backslash matches a forward slash.
    EXPECT_EQ(zip.FindItemInfo("lines\\line01.dt1", true, &index, &entry), eZOk);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(zip.FindItemInfo("lines/line01.dt1", false, &index, &entry), eZNotFound);
    EXPECT_EQ(index, -1);

    // A small buffer takes the item in chunks.
    std::string chunks;
    char chunk[1000];
    EZResult result = eZMore;
    while (result == eZMore) {
        // Repeated calls continue where the last one stopped: ten return eZMore with 1000 bytes
        // each and the eleventh returns eZOk with the remaining 240.
        result = zip.UnzipItem(0, chunk, sizeof chunk);
        // The call does not report how much of the last chunk it filled, so the count comes from
        // 10240 % 1000 = 240. A size divisible by the chunk would need another rule.
        chunks.append(chunk, result == eZMore ? sizeof chunk : expected.size() % sizeof chunk);
    }
    EXPECT_EQ(result, eZOk);
    EXPECT_TRUE(chunks == expected);

    // Target names are taken relative to this folder, and missing folders on the way are created.
    EXPECT_EQ(zip.SetUnzipBaseDir((dir / "out").c_str()), eZOk);
    // The index chooses the item and the name chooses only the target, which is why item 1 can be
    // tried below under names it does not have.
    EXPECT_EQ(zip.UnzipItem(0, "Lines/Line01.DT1"), eZOk);
    EXPECT_TRUE(ReadFile(dir / "out" / "Lines" / "Line01.DT1") == expected);
    EXPECT_EQ(zip.UnzipItem(2, "Lines/Empty/"), eZOk);
    EXPECT_TRUE(fs::is_directory(dir / "out" / "Lines" / "Empty"));
    EXPECT_EQ(zip.UnzipItem(1, "..\\escaped.txt"), eZUnsafeName);
    EXPECT_EQ(zip.UnzipItem(1, "a/../../escaped.txt"), eZUnsafeName);
    EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
    // Absolute names, written either way, and drive names stay out too.
    for (const std::string& name :
         {(dir / "absolute.txt").string(), "\\" + (dir / "absolute.txt").relative_path().string(),
          std::string("C:/absolute.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(zip.UnzipItem(1, name.c_str()), eZUnsafeName);
    }
    EXPECT_FALSE(fs::exists(dir / "absolute.txt"));
    // The drive name must not turn into an ordinary folder under the base either.
    EXPECT_FALSE(fs::exists(dir / "out" / "C:"));

    FILE* target = std::fopen((dir / "copy.txt").c_str(), "wb");
    ASSERT_NE(target, nullptr);
    // The item is written to a stream the test owns; closing it flushes the data before the file
    // is compared.
    EXPECT_EQ(zip.UnzipItemHandle(1, target), eZOk);
    std::fclose(target);
    EXPECT_EQ(ReadFile(dir / "copy.txt"), "stored text");

    // The same archive from memory and from an open stream.
    const std::string bytes = ReadFile(archive);
    CZip fromMemory;
    ASSERT_EQ(fromMemory.Open(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), nullptr),
              eZOk);
    EXPECT_TRUE(ItemText(fromMemory, "Lines/Line01.DT1") == expected);
    FILE* stream = std::fopen(archive.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
        CZip fromStream;
        // The reader goes out of scope before the stream is closed, and closing the stream remains
        // the caller's job.
        ASSERT_EQ(fromStream.OpenHandle(stream, nullptr), eZOk);
        EXPECT_EQ(ItemText(fromStream, "readme.txt"), "stored text");
    }
    std::fclose(stream);
}

// Where an encrypted archive is written: each case gives the archive's file when done.
struct SEncryptedTarget {
    const char* what;
    // One signature for all targets lets the test loop over them; each function uses just the
    // parameters it needs. The buffer and stream are owned by the test because the archive keeps
    // using them after the function returns.
    EZResult (*create)(CZip& zip, const fs::path& file, std::vector<char>& buffer, FILE*& stream);
};

EZResult CreateInFile(CZip& zip, const fs::path& file, std::vector<char>&, FILE*&) {
    return zip.Create(file.c_str(), "s3cr3t pw");
}
EZResult CreateInMemory(CZip& zip, const fs::path&, std::vector<char>&, FILE*&) {
    return zip.Create(nullptr, 0, "s3cr3t pw");
}
EZResult CreateInBuffer(CZip& zip, const fs::path&, std::vector<char>& buffer, FILE*&) {
    // 1048576 bytes hold the 228890 bytes of text even without compression. The resize comes first
    // because it may move the data whose address is passed on.
    buffer.resize(1 << 20);
    return zip.Create(buffer.data(), static_cast<unsigned>(buffer.size()), "s3cr3t pw");
}
EZResult CreateInStream(CZip& zip, const fs::path& file, std::vector<char>&, FILE*& stream) {
    // The stream goes back through the reference so that the test can close it after the archive.
    stream = std::fopen(file.c_str(), "wb");
    return zip.CreateHandle(stream, "s3cr3t pw");
}

// Runs the same items through each target, so encryption is checked with a large text, a folder,
// binary data and an empty item whatever the output.
TEST_F(ZipTest, EncryptedArchivesReadByUnzip) {
    const SEncryptedTarget targets[] = {{"file", CreateInFile},
                                        {"growing memory", CreateInMemory},
                                        {"caller's buffer", CreateInBuffer},
                                        {"stream", CreateInStream}};
    // The 12 bytes are four raw ones, seven for the space and the word, and the literal's own
    // terminating null.
    const std::string binary("\0\1\2\xff secret", 12);
    for (const SEncryptedTarget& target : targets) {
        SCOPED_TRACE(target.what);
        const fs::path archive = dir / "secret.zip";
        std::vector<char> buffer;
        FILE* stream = nullptr;
        CZip zip;
        ASSERT_EQ(target.create(zip, archive, buffer, stream), eZOk);
        EXPECT_EQ(
            zip.Add("big.txt", const_cast<char*>(bigText.data()), static_cast<unsigned>(bigText.size())),
            eZOk);
        EXPECT_EQ(zip.AddFolder("data"), eZOk);
        EXPECT_EQ(zip.Add("data/binary.bin", const_cast<char*>(binary.data()), 12), eZOk);
        EXPECT_EQ(zip.Add("data/empty.txt", nullptr, 0), eZOk);
        void* memory = nullptr;
        unsigned long length = 0;
        // Succeeds only for the two memory targets, whose bytes must be saved for unzip; the other
        // two write the file themselves.
        if (zip.GetMemory(&memory, &length) == eZOk)
            WriteFile(archive, std::string(static_cast<const char*>(memory), length));
        // Close must come before fclose, because it completes the archive on the stream.
        EXPECT_EQ(zip.Close(), eZOk);
        if (stream)
            std::fclose(stream);

        const std::string name = archive.string();
        const auto [test, status] = Shell("unzip -P 's3cr3t pw' -t " + name);
        EXPECT_EQ(status, 0) << test;
        EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
        EXPECT_TRUE(Shell("unzip -P 's3cr3t pw' -p " + name + " big.txt").first == bigText);
        EXPECT_EQ(Shell("unzip -P 's3cr3t pw' -p " + name + " data/binary.bin").first, binary);
        // Without the password the content stays closed.
        const auto [wrong, wrongStatus] = Shell("unzip -P wrong -p " + name + " data/binary.bin");
        // Both the status and the output are checked, so a tool that complains but still prints
        // the content would fail.
        EXPECT_NE(wrongStatus, 0);
        EXPECT_EQ(wrong.find("secret"), std::string::npos) << wrong;
        EXPECT_NE(Shell("zipinfo -v " + name + " big.txt").first.find("encrypted"), std::string::npos);

        CZip reader;
        ASSERT_EQ(reader.Open(archive.c_str(), "s3cr3t pw"), eZOk);
        EXPECT_TRUE(ItemText(reader, "big.txt") == bigText);
        EXPECT_EQ(ItemText(reader, "data/binary.bin"), binary);
        EXPECT_EQ(ItemText(reader, "data/empty.txt"), "");
    }
}

TEST_F(ZipTest, EmptyPasswordWritesAPlainArchive) {
    const fs::path archive = dir / "plain.zip";
    {
        CZip zip;
        ASSERT_EQ(zip.Create(archive.c_str(), ""), eZOk);
        std::string text = "open text";
        EXPECT_EQ(zip.Add("a.txt", text.data(), static_cast<unsigned>(text.size())), eZOk);
    }
    // Python is given no password, so the read succeeds only if the item was stored without
    // encryption.
    EXPECT_EQ(Python("import zipfile; print(zipfile.ZipFile(\"" + archive.string() +
                     "\").read(\"a.txt\").decode())"),
              "open text\n");
}

// Archives encrypted by Info-ZIP's zip: deflated, and stored (-0); zip streams its items, so the
// header checks against the modification time instead of the CRC.
TEST_F(ZipTest, ReadsArchivesEncryptedByZip) {
    WriteFile(dir / "big.txt", bigText);
    WriteFile(dir / "tiny.txt", "tiny");
    // The level goes into the file name too, so the two rounds use separate archives.
    for (const char* level : {"-6", "-0"}) {
        SCOPED_TRACE(level);
        const fs::path archive = dir / (std::string("zip") + level + ".zip");
        // Changing into the folder first makes zip store bare names, which the lookups below rely
        // on.
        const auto [output, status] = Shell("cd " + dir.string() + " && zip -q " + level +
                                            " -P 'pass word' " + archive.string() + " big.txt tiny.txt");
        ASSERT_EQ(status, 0) << output;

        CZip zip;
        ASSERT_EQ(zip.Open(archive.c_str(), "pass word"), eZOk);
        EXPECT_TRUE(ItemText(zip, "big.txt") == bigText);
        EXPECT_EQ(ItemText(zip, "tiny.txt"), "tiny");
        EXPECT_EQ(zip.SetUnzipBaseDir((dir / "out").c_str()), eZOk);
        EXPECT_EQ(zip.UnzipItem(0, "big.txt"), eZOk);
        EXPECT_TRUE(ReadFile(dir / "out" / "big.txt") == bigText);

        const std::string bytes = ReadFile(archive);
        CZip fromMemory;
        ASSERT_EQ(fromMemory.Open(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                  "pass word"),
                  eZOk);
        EXPECT_EQ(ItemText(fromMemory, "tiny.txt"), "tiny");

        // Opening succeeds with each of these because the list of items is readable without a
        // password; the refusal comes when an item is unpacked.
        for (const char* password : {"Pass word", "", static_cast<const char*>(nullptr)}) {
            CZip locked;
            ASSERT_EQ(locked.Open(archive.c_str(), password), eZOk);
            ZIPENTRY entry;
            EXPECT_EQ(locked.GetItemInfo(1, &entry), eZOk); // the list needs no password
            EXPECT_EQ(entry.name, "tiny.txt");
            char text[8];
            EXPECT_EQ(locked.UnzipItem(1, text, sizeof text), eZPassword);
            EXPECT_EQ(locked.SetUnzipBaseDir((dir / "locked").c_str()), eZOk);
            EXPECT_EQ(locked.UnzipItem(0, "big.txt"), eZPassword);
            // A refused item must not leave an empty or partial file behind.
            EXPECT_FALSE(fs::exists(dir / "locked" / "big.txt"));
            EXPECT_NE(locked.ErrorMessage().find("password"), std::string::npos);
        }
    }
}

// About one wrong password in 256 passes the header check; those must fail on the content,
// leaving no file behind.
TEST_F(ZipTest, EveryWrongPasswordFailsCleanly) {
    // 5000 bytes keep the 2000 attempts quick while leaving enough content to expose a wrong key.
    std::string text = bigText.substr(0, 5000);
    CZip zip;
    ASSERT_EQ(zip.Create(nullptr, 0, "right"), eZOk);
    ASSERT_EQ(zip.Add("item.txt", text.data(), static_cast<unsigned>(text.size())), eZOk);
    void* memory = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(zip.GetMemory(&memory, &length), eZOk);

    // With one chance in 256, about 8 of the 2000 passwords should pass the header check, so the
    // failure on the content is exercised too. The names are fixed, so the same ones are tried on
    // each run.
    for (int i = 0; i < 2000; ++i) {
        const std::string password = "wrong" + std::to_string(i);
        CZip reader;
        ASSERT_EQ(reader.Open(memory, static_cast<unsigned>(length), password.c_str()), eZOk);
        ASSERT_EQ(reader.SetUnzipBaseDir(dir.c_str()), eZOk);
        // The code is the same whether the header or the content gave the password away. The test
        // stops at the first miss instead of reporting up to 2000.
        ASSERT_EQ(reader.UnzipItem(0, "item.txt"), eZPassword) << password;
        ASSERT_FALSE(fs::exists(dir / "item.txt")) << password;
    }
    // Reading with the right password shows that the failures above came from the passwords and
    // not from a damaged archive.
    CZip reader;
    ASSERT_EQ(reader.Open(memory, static_cast<unsigned>(length), "right"), eZOk);
    EXPECT_EQ(ItemText(reader, "item.txt"), text);
}

TEST_F(ZipTest, OtherEncryptionIsRefused) {
    // An item marked as encrypted with a method other than stored or deflated (AES uses 99).
    const fs::path archive = dir / "aes.zip";
    // Python writes a plain item, then the script sets the encryption bit and the method in both
    // the local header and the central directory, so that the two records agree.
    Python("import zipfile\nwith zipfile.ZipFile(\"" + archive.string() +
           "\", \"w\") as z:\n z.writestr(\"a.txt\", \"abc\")\n"
           "d = bytearray(open(\"" +
           archive.string() +
           "\", \"rb\").read())\n"
           "d[6] |= 1\nd[8] = 99\ni = d.find(b\"PK\\x01\\x02\")\nd[i + 8] |= 1\nd[i + 10] = 99\n"
           "open(\"" +
           archive.string() + "\", \"wb\").write(d)\n");
    CZip zip;
    // Opening works, since only the item is unreadable. The error differs from eZPassword because
    // no password could help.
    ASSERT_EQ(zip.Open(archive.c_str(), "s3cret"), eZOk);
    char text[8];
    EXPECT_EQ(zip.UnzipItem(0, text, sizeof text), eZEncrypted);
    EXPECT_NE(zip.ErrorMessage().find("not supported"), std::string::npos);
}

TEST_F(ZipTest, FailuresAreReported) {
    CZip zip;
    EXPECT_EQ(zip.Open((dir / "missing.zip").c_str(), nullptr), eZNoFile);
    // Status repeats the result of the last call. The same object is then used again, so a failed
    // Open must not block the next one.
    EXPECT_EQ(zip.Status(), eZNoFile);
    WriteFile(dir / "text.zip", "this is no archive");
    EXPECT_EQ(zip.Open((dir / "text.zip").c_str(), nullptr), eZCorrupt);
    EXPECT_NE(zip.ErrorMessage().find("not a zip"), std::string::npos);
    // Create does not make missing parent folders; it reports them as a missing file.
    EXPECT_EQ(zip.Create((dir / "no" / "folder.zip").c_str(), nullptr), eZNoFile);
    EXPECT_EQ(zip.GetItemInfo(0, nullptr), eZArgs);

    ASSERT_EQ(zip.Create((dir / "writer.zip").c_str(), nullptr), eZOk);
    ZIPENTRY entry;
    EXPECT_EQ(zip.GetItemInfo(0, &entry), eZArgs); // a zip handle cannot be read
    void* memory = nullptr;
    unsigned long length = 0;
    // An archive that goes to a file has no memory to hand out. The refusal does no harm, as Close
    // still succeeds.
    EXPECT_EQ(zip.GetMemory(&memory, &length), eZNotMemory);
    EXPECT_EQ(zip.Close(), eZOk);
    // An empty archive is still an archive (unzip only warns about it).
    EXPECT_EQ(Python("import zipfile; print(zipfile.ZipFile(\"" + (dir / "writer.zip").string() +
                     "\").namelist())"),
              "[]\n");

    char message[8];
    // The buffer takes 7 characters and the terminating null. A return value above 7 therefore
    // tells the caller that the message was cut.
    EXPECT_GT(FormatZipMessageZ(eZEncrypted, message, sizeof message), 7u);
    EXPECT_EQ(std::string(message).size(), 7u);
}

} // namespace
