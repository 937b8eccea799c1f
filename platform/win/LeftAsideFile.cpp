#include "platform/win/LeftAsideFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The mark that FileToReplace::MakeBeside leaves after the name: '.' and six letters or digits.
constexpr std::size_t kMarkLength = 7;

// The name a hidden name ".<name>.XXXXXX" was made beside; empty for any other name.
std::string TargetName(const std::string& hidden) {
    if (hidden.size() <= 1 + kMarkLength + 1 || hidden[0] != '.')
        return {};
    const std::size_t mark = hidden.size() - kMarkLength;
    if (hidden[mark] != '.')
        return {};
    for (std::size_t i = mark + 1; i < hidden.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(hidden[i])))
            return {};
    return hidden.substr(1, mark - 1);
}

bool EndsWith(const std::string& name, const std::string& extension) {
    return name.size() > extension.size() &&
           strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0;
}

// Whether no writer holds the file: an exclusive lock on it can be had now.
bool Unheld(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

std::vector<LeftAsideFile> LeftAsideFile::In(const std::string& folder, const std::string& extension) {
    std::vector<LeftAsideFile> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string target = TargetName(it->path().filename().string());
        if (target.empty() || !EndsWith(target, extension) || !it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        if (Unheld(it->path()))
            found.push_back({it->path().string(), (it->path().parent_path() / target).string()});
    }
    return found;
}

int LeftAsideFile::PutBack() const {
    return std::rename(aside.c_str(), target.c_str()) == 0 ? 0 : errno;
}
