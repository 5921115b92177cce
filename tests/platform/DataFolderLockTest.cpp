// One running game per data folder: a second process on the same folder is refused with a reason
// that names the first, and the folder is free again the moment the first process dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/Bootstrap.h"
#include "platform/DataFolderLock.h"
#include "support/TempDir.h"

namespace {

/// A second process that takes the lock on `folder`, says so through a pipe and then waits to be
/// killed, as a running game would.
class OtherGame {
public:
    explicit OtherGame(const std::filesystem::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            std::string why;
            const char said = platform::DataFolderLock::Take(folder, why) ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char said = 0;
        if (pid_ > 0 && ::read(ready[0], &said, 1) == 1) locked_ = said == 'y';
        ::close(ready[0]);
    }
    ~OtherGame() { Kill(); }
    /// Dies as a crashed game does: no clean-up of its own.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool locked() const { return locked_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

TEST(DataFolderLock, ASecondProcessIsRefusedUntilTheFirstEnds) {
    kr_test::TempDir home;
    OtherGame first(home.path());
    ASSERT_TRUE(first.locked());

    std::string why;
    EXPECT_FALSE(platform::DataFolderLock::Take(home.path(), why));
    EXPECT_NE(why.find("another copy of Kart Rush (process " + std::to_string(first.pid()) + ")"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find(home.path().string()), std::string::npos) << why;

    // The whole start refuses too, before it reads or writes any file of the folder.
    platform::StartOptions options;
    options.programPath = "kartrush-test";
    options.assetsDir = KR_SOURCE_ASSETS;
    options.dataDir = home.path().string();
    options.machineIdFile.clear();
    why.clear();
    EXPECT_FALSE(platform::Start(options, &why));
    EXPECT_NE(why.find("another copy"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "prefs.json"));

    // A killed game leaves no lock behind.
    first.Kill();
    EXPECT_TRUE(platform::DataFolderLock::Take(home.path(), why)) << why;
    // ... and now the folder is this process's: another one is refused.
    OtherGame second(home.path());
    EXPECT_FALSE(second.locked());
    platform::DataFolderLock::Release();
}

TEST(DataFolderLock, SomethingElseUnderTheLockFilesNameIsRefusedWithoutBlocking) {
    kr_test::TempDir home;
    ASSERT_EQ(::mkfifo((home.path() / platform::DataFolderLock::kFileName).c_str(), 0644), 0);
    std::string why;
    EXPECT_FALSE(platform::DataFolderLock::Take(home.path(), why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
}

}  // namespace
