// Two running copies of the program on one project: the second opening is refused while the
// first copy has it open, and a copy that ended, however it ended, holds nothing.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The lock file beside the project's temporary files, as another copy looks for it.
fs::path LockFile(const fs::path& project) {
    return project.parent_path() / "temp" / (project.stem().string() + ".lock");
}

// Between fork and the child's end only system calls run: the test process has threads.
void WritePid(int fd) {
    char digits[16];
    int length = 0;
    for (int pid = int(getpid()); pid > 0; pid /= 10)
        digits[length++] = char('0' + pid % 10);
    char text[17];
    for (int i = 0; i < length; ++i)
        text[i] = digits[length - 1 - i];
    text[length] = '\n';
    (void)!write(fd, text, size_t(length + 1));
}

// Another copy of the program with the project open: a process that holds the lock file with
// its process number in it, until it is killed.
class OtherCopy {
public:
    explicit OtherCopy(const fs::path& lockFile) {
        fs::create_directories(lockFile.parent_path());
        const std::string path = lockFile.string();
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            const char held = fd >= 0 && flock(fd, LOCK_EX) == 0;
            if (held)
                WritePid(fd);
            (void)!write(ready[1], &held, 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char held = 0;
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_TRUE(held);
        close(ready[0]);
    }
    ~OtherCopy() { Kill(); }
    // Ends it as a crash would: nothing of it cleans up.
    void Kill() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};

// Whether another process finds the lock free: the file gone, or its lock to be had.
bool FreeForAnotherProcess(const fs::path& lockFile) {
    const std::string path = lockFile.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(path.c_str(), O_RDWR);
        if (fd < 0)
            _exit(errno == ENOENT ? 0 : 2);
        _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ProjectLockTest : public FrameFixture {
protected:
    SurveyFolder survey{SurveyFolder::smallOptions()};
    fs::path project = survey.summary().projectPath;
};

TEST_F(ProjectLockTest, AProjectOpenInAnotherCopyIsRefusedNamingItAndOpensOnceThatCopyIsGone) {
    Start();
    OtherCopy other(LockFile(project));
    boxes.Answer(IDOK);
    EXPECT_EQ(Open(project), nullptr);
    EXPECT_EQ(OpenDocuments(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string& text = boxes.Shown()[0].text;
    EXPECT_NE(text.find(project.string()), std::string::npos) << text;
    EXPECT_NE(text.find("another copy"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(other.Pid())), std::string::npos) << text;
    // Refused before anything of the project was read: no level file of it was made.
    for (const auto& entry : fs::directory_iterator(LockFile(project).parent_path()))
        EXPECT_EQ(entry.path(), LockFile(project));

    // The other copy crashes: its lock file stays behind and locks nothing.
    other.Kill();
    ASSERT_TRUE(fs::exists(LockFile(project)));
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    doc->OnCloseDocument();
}

TEST_F(ProjectLockTest, AnOpenProjectIsLockedAgainstOtherProcessesUntilItCloses) {
    Start();
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(FreeForAnotherProcess(LockFile(project)));
    doc->OnCloseDocument();
    Pump();
    EXPECT_TRUE(FreeForAnotherProcess(LockFile(project)));
    EXPECT_FALSE(fs::exists(LockFile(project)));
    // And this copy opens it again.
    doc = Open(project);
    ASSERT_NE(doc, nullptr);
    doc->OnCloseDocument();
    EXPECT_TRUE(boxes.Shown().empty());
}

// The descriptors of this process that name the lock file, even once it is removed.
int DescriptorsOf(const fs::path& lockFile) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable; // the directory's own descriptor is gone by now
        const std::string target = fs::read_symlink(entry.path(), unreadable).string();
        if (target.rfind(lockFile.string(), 0) == 0)
            ++count;
    }
    return count;
}

int OpenDescriptors() {
    return int(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Opened and closed again and again, refused or not, the project leaves no descriptor open.
TEST_F(ProjectLockTest, OpeningAndClosingAgainAndAgainLeavesNoDescriptorOpen) {
    Start();
    // Whatever the first opening sets up for good (fonts, the colour maps) is up before counting.
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    doc->OnCloseDocument();
    Pump();
    const int before = OpenDescriptors();
    for (int round = 0; round < 5; ++round) {
        doc = Open(project);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(DescriptorsOf(LockFile(project)), 1);
        doc->OnCloseDocument();
        Pump();
        EXPECT_EQ(DescriptorsOf(LockFile(project)), 0) << "round " << round;
    }
    {
        OtherCopy other(LockFile(project));
        for (int round = 0; round < 3; ++round) {
            boxes.Answer(IDOK);
            EXPECT_EQ(Open(project), nullptr);
            EXPECT_EQ(DescriptorsOf(LockFile(project)), 0) << "refused round " << round;
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
