// The game program keeps the player's progress when it ends: a record changed in a run is on disk
// after SIGTERM and SIGINT (which end the game the way closing its window does), and killing it
// outright at any moment leaves the last complete record, never a broken one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "platform/DeviceId.h"
#include "platform/KeyStore.h"
#include "progress/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The game program beside this test's build folder, or "" when it was not built.
fs::path GameProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path game = self.parent_path().parent_path() / "apps" / "kartrush";
    return fs::exists(game, ec) ? game : fs::path();
}

class SavePointsTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game = GameProgram();
        if (game.empty()) GTEST_SKIP() << "the game program is not built";
    }
    void TearDown() override {
        PlayerData::ResetInstance();
        platform::KeyStore::Close();
        engine::Application::persistentDataPath.clear();
        engine::SystemInfo::deviceUniqueIdentifier.clear();
        EngineTest::TearDown();
    }
    /// Starts the game with no display and no sound card; what it prints on stderr goes to
    /// `errors` when given.
    pid_t Launch(const std::vector<std::string>& args, const fs::path& errors = {}) {
        std::vector<std::string> all{game.string(), "--data-dir", dir.path().string()};
        all.insert(all.end(), args.begin(), args.end());
        // A cross build runs its programs through an emulator (qemu for arm64).
        if (const char* emulator = std::getenv("KR_TEST_EMULATOR"); emulator && *emulator)
            all.insert(all.begin(), emulator);
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // (The GL driver keeps a few allocations to the end: no leak check for the game.)
        std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
                v.rfind("ASAN_OPTIONS=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0)
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, errors.empty() ? "/dev/null" : errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        EXPECT_EQ(rc, 0);
        return rc == 0 ? pid : -1;
    }
    /// Whether the process catches SIGTERM and SIGINT yet (the window's event loop installs the
    /// handlers; before that either signal ends the game without saving).
    static bool CatchesEndSignals(pid_t pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0) {
                const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
                const unsigned long long wanted = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
                return (caught & wanted) == wanted;
            }
        return false;
    }
    /// Waits until the game has its record file and its signal handlers, and has run `extra` more.
    /// (A second run on one folder finds the record already there: the handlers tell it is up.)
    void WaitRunning(pid_t pid, std::chrono::milliseconds extra) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while ((!fs::exists(dir.path() / "PlayerData") || !CatchesEndSignals(pid)) &&
               std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended early";
            std::this_thread::sleep_for(20ms);
        }
        std::this_thread::sleep_for(extra);
    }
    /// Waits for the game's end; its exit status (or 128 + the signal that ended it).
    static int Finish(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    /// The record as the next run of the game will read it.
    PlayerData& ReadBack() {
        engine::Application::persistentDataPath = dir.root();
        platform::KeyStore::Close();
        platform::KeyStore::Open(dir.path() / "keystore.json");
        engine::SystemInfo::deviceUniqueIdentifier = platform::DeviceUniqueIdentifier();
        PlayerData::ResetInstance();
        return PlayerData::Instance();
    }
    bool SomethingSetAside() const {
        for (const auto& f : fs::directory_iterator(dir.path()))
            if (f.path().filename().string().find("unreadable") != std::string::npos) return true;
        return false;
    }

    fs::path game;
    kr_test::TempDir dir;
};

TEST_F(SavePointsTest, TheRecordIsOnDiskAfterSigtermAndSigint) {
    pid_t pid = Launch({"--race", "7"});
    WaitRunning(pid, 1500ms);
    kill(pid, SIGTERM);
    EXPECT_EQ(Finish(pid), 0) << "SIGTERM ends the game the normal way";
    {
        PlayerData& record = ReadBack();
        EXPECT_EQ(record.GetSelectedLevel(), 7);
        EXPECT_FALSE(record.IsWuJinGameMode());
    }

    pid = Launch({"--endless"});
    WaitRunning(pid, 1500ms);
    kill(pid, SIGINT);
    EXPECT_EQ(Finish(pid), 0);
    EXPECT_TRUE(ReadBack().IsWuJinGameMode());
    EXPECT_FALSE(SomethingSetAside());
}

TEST_F(SavePointsTest, KillingTheGameAtAnyMomentLeavesACompleteRecord) {
    std::mt19937 random(12345);
    for (int run = 0; run < 6; ++run) {
        const pid_t pid = Launch(run % 2 ? std::vector<std::string>{"--endless"}
                                         : std::vector<std::string>{"--race", std::to_string(run + 1)});
        WaitRunning(pid, std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        kill(pid, SIGKILL);
        EXPECT_EQ(Finish(pid), 128 + SIGKILL);
        EXPECT_FALSE(SomethingSetAside()) << "run " << run << ": the record on disk could not be read";
        EXPECT_GE(ReadBack().GetSelectedModel(), 101) << "run " << run;
        PlayerData::ResetInstance();
    }
}

TEST_F(SavePointsTest, ASecondGameOnTheSameFolderIsRefusedWhileTheFirstRuns) {
    kr_test::TempDir said;
    const pid_t first = Launch({"--race", "3"});
    WaitRunning(first, 300ms);
    const pid_t second = Launch({"--race", "5"}, said.path() / "second.txt");
    EXPECT_EQ(Finish(second), 1) << "the second copy ends at once";
    EXPECT_NE(kr_test::ReadText(said.path() / "second.txt")
                  .find("another copy of Kart Rush (process " + std::to_string(first) + ") is running"),
              std::string::npos);
    kill(first, SIGTERM);
    EXPECT_EQ(Finish(first), 0);
    EXPECT_EQ(ReadBack().GetSelectedLevel(), 3) << "only the first game wrote the record";
    PlayerData::ResetInstance();

    // Once the first has ended the folder is free again.
    const pid_t third = Launch({"--race", "5"});
    WaitRunning(third, 1500ms);
    kill(third, SIGTERM);
    EXPECT_EQ(Finish(third), 0);
    EXPECT_EQ(ReadBack().GetSelectedLevel(), 5);
}

}  // namespace
