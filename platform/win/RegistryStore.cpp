/*
 * Keeps each registry hive in one text file and reads or rewrites that file as a whole. Read loads
 * it under a shared lock; Update takes an exclusive lock, loads the tree, lets the caller's
 * function change it and saves it through a temporary file. Serialize and Parse turn a tree into
 * text and back, with Quote and Unquote doing the escaping. A tree is a flat list of keys with
 * full paths, matched without regard to case.
 */
#include "platform/win/RegistryStore.h"

#include "platform/win/KnownFolders.h"
#include "platform/win/LastError.h"
#include "platform/win/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serialize writes this line; Parse skips it unchecked, as it is neither a key nor a value.
constexpr const char* kHeader = "; Karvel registry store 1";

// Holds a flock on the hive's lock file for one read or update.
class HiveLock {
public:
    // The lock is on a separate file because WriteFile replaces the hive file by a rename, and a
    // lock on the old file would not hold back those who open the new one. The wait has no time
    // limit. O_CLOEXEC keeps a started program from holding the lock on.
    HiveLock(const std::string& path, bool exclusive) {
        m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~HiveLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Line breaks must be escaped, since Parse works line by line: a newline byte becomes \x0A. Bytes
// from 0x80 up pass unchanged.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Reads a quoted text starting at `pos`; moves `pos` past it. False when malformed.
bool Unquote(const std::string& line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        if (line[pos] != 'x') {
            out += line[pos];
            continue;
        }
        // Two more characters must follow the 'x'. The step of 2 below and the loop's own step
        // then lead past them, so \x41 adds one 'A'.
        if (pos + 2 >= line.size())
            return false;
        const std::string hex = line.substr(pos + 1, 2);
        char* end = nullptr;
        const long code = std::strtol(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2)
            return false;
        out += static_cast<char>(code);
        pos += 2;
    }
    return false;
}

DWORD ErrnoToCode(int err) {
    switch (err) {
    case ENOENT:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_CANTWRITE;
    }
}

DWORD ReadFile(const std::string& path, RegistryStore::Tree& tree) {
    FILE* in = RegularFile::Open(path.c_str(), "rb");
    if (!in) {
        tree.clear();
        // A missing file counts as an empty hive. Other failures must not, or Update would write a
        // nearly empty tree over a file it could not read.
        return errno == ENOENT ? ERROR_SUCCESS : ERROR_CANTREAD;
    }
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, count);
    const bool read = !std::ferror(in);
    std::fclose(in);
    if (!read)
        return ERROR_CANTREAD;
    tree = RegistryStore::Parse(text);
    return ERROR_SUCCESS;
}

DWORD WriteFile(const std::string& path, const RegistryStore::Tree& tree) {
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // swaps the file in one step. The process and thread numbers keep the names of different
    // writers apart.
    const std::string temp = path + ".new" + std::to_string(::getpid()) + "-" + std::to_string(::gettid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return ErrnoToCode(errno);
        out << RegistryStore::Serialize(tree);
        // Flushing first lets a full disk show in the test below, while the old hive file is still
        // in place.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return ERROR_CANTWRITE;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before remove can change errno.
        const DWORD code = ErrnoToCode(errno);
        std::remove(temp.c_str());
        return code;
    }
    return ERROR_SUCCESS;
}

} // namespace

std::string RegistryStore::FilePath(Hive hive) {
    const std::string root =
        hive == Hive::CurrentUser ? KnownFolders::UserConfig() : KnownFolders::MachineConfig();
    return root + (hive == Hive::CurrentUser ? "/karvel/registry/user.reg" : "/karvel/registry/machine.reg");
}

DWORD RegistryStore::Read(Hive hive, Tree& tree) {
    const std::string path = FilePath(hive);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        tree.clear();
        return ERROR_SUCCESS;
    }
    // The read goes on even when the lock cannot be had; the rename in WriteFile still gives it
    // either the old or the new file, whole.
    HiveLock lock(path, false);
    return ReadFile(path, tree);
}

// The function `change` runs with the lock held, so calling Update for the same hive from inside
// it would wait for ever. Any code but ERROR_SUCCESS from it leaves the file untouched.
DWORD RegistryStore::Update(Hive hive, const std::function<DWORD(Tree&)>& change) {
    const std::string path = FilePath(hive);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    HiveLock lock(path, true);
    if (!lock.Held())
        return ErrnoToCode(errno);
    Tree tree;
    DWORD code = ReadFile(path, tree);
    if (code != ERROR_SUCCESS)
        return code;
    code = change(tree);
    if (code != ERROR_SUCCESS)
        return code;
    return WriteFile(path, tree);
}

// Drops leading and trailing separators and joins repeated ones: "\A\\B\" becomes "A\B". The case
// of letters is kept.
std::string RegistryStore::NormalizePath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

// The pointer leads into the tree and is valid only until a key is added or removed.
RegistryStore::Key* RegistryStore::FindKey(Tree& tree, const std::string& path) {
    const std::string wanted = NormalizePath(path);
    for (Key& key : tree) {
        if (strcasecmp(key.path.c_str(), wanted.c_str()) == 0)
            return &key;
    }
    return nullptr;
}

RegistryStore::Value* RegistryStore::FindValue(Key& key, const std::string& name) {
    for (Value& value : key.values) {
        if (strcasecmp(value.name.c_str(), name.c_str()) == 0)
            return &value;
    }
    return nullptr;
}

// A key "A" with a value "n" of type 4 and the bytes 1 and 0 gives the lines ["A"] and
// "n"=4:"\x01\x00".
std::string RegistryStore::Serialize(const Tree& tree) {
    std::string out = std::string(kHeader) + "\n";
    for (const Key& key : tree) {
        out += "\n[" + Quote(key.path) + "]\n";
        for (const Value& value : key.values)
            out += Quote(value.name) + "=" + std::to_string(value.type) + ":" + Quote(value.data) + "\n";
    }
    return out;
}

RegistryStore::Tree RegistryStore::Parse(const std::string& text) {
    Tree tree;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t pos = 0;
        std::string first, data;
        if (line.size() > 1 && line[0] == '[') {
            pos = 1;
            if (Unquote(line, pos, first) && pos < line.size() && line[pos] == ']')
                tree.push_back(Key{NormalizePath(first), {}});
            continue;
        }
        if (tree.empty() || !Unquote(line, pos, first) || pos >= line.size() || line[pos] != '=')
            continue;
        // The search starts after the quoted name, so a colon within it does no harm: "a:b"=1:"x"
        // gives type 1 and the data x.
        const size_t colon = line.find(':', pos);
        if (colon == std::string::npos)
            continue;
        const DWORD type = static_cast<DWORD>(std::strtoul(line.c_str() + pos + 1, nullptr, 10));
        pos = colon + 1;
        if (Unquote(line, pos, data))
            tree.back().values.push_back(Value{first, type, data});
    }
    return tree;
}
