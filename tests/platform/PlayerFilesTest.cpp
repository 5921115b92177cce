// The player's files on the disk: what the readers accept, how writes replace a file, and that the
// game starts whatever stands in the data directory under the names of its files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "platform/AnalyticsLog.h"
#include "platform/Bootstrap.h"
#include "platform/KeyStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace {

using engine::FileStatus;

using kr_test::ReadText;
using kr_test::WriteText;

// Gives the names of the entries directly in `dir`. They are sorted because a directory is listed
// in no particular order, and the tests compare whole lists.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

/// Sets a file's modification time `seconds` into the past.
void Age(const std::filesystem::path& file, int seconds) {
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    // utimes takes the access time first and the modification time second; both are set to the
    // same moment.
    times[1] = times[0];
    ASSERT_EQ(::utimes(file.c_str(), times), 0);
}

/// Whatever can stand under a file's name, made at `file`.
struct Thing {
    const char* what;
    // Called with a path where nothing stands yet, in a folder that exists.
    std::function<void(const std::filesystem::path&)> make;
    FileStatus status;  // what the checked reader says of it
};

// Each entry is a case that a careless open or read gets wrong: a pipe with no one at the other
// end blocks, /dev/zero never ends, and a link to nowhere exists as an entry but has no file
// behind it. The tests below run through the same list, so a new entry has to hold for all of
// them.
std::vector<Thing> Things() {
    return {
        {"a file", [](const auto& f) { WriteText(f, R"({"a":"b"})"); }, FileStatus::Ok},
        {"nothing", [](const auto&) {}, FileStatus::Missing},
        {"a directory", [](const auto& f) { std::filesystem::create_directories(f / "inside"); },
         FileStatus::NotAFile},
        {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, FileStatus::NotAFile},
        {"a device", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         FileStatus::NotAFile},
        {"200 MB",
         [](const auto& f) {
             // resize_file needs a file that exists, so one byte is written first. The rest is a
             // hole that takes up next to no disk space.
             WriteText(f, "x");
             std::filesystem::resize_file(f, 200u << 20);  // sparse
         },
         FileStatus::TooLarge},
        {"a dangling link", [](const auto& f) { std::filesystem::create_symlink("absent", f); },
         FileStatus::Missing},
    };
}

TEST(PlayerFiles, TheCheckedReaderReadsOnlyRegularFilesOfASaneSize) {
    for (const auto& thing : Things()) {
        kr_test::TempDir dir;
        const auto file = dir.path() / "f";
        thing.make(file);
        // The limit is 1 MiB, far above the small JSON text and far below the 200 MB file.
        engine::FileRead read = engine::ReadFileChecked(file, 1u << 20);
        EXPECT_EQ(read.status, thing.status) << thing.what << ": " << read.error;
        // Text is compared only for a good read; otherwise both sides are empty.
        EXPECT_EQ(read.ok() ? read.text : "", thing.status == FileStatus::Ok ? R"({"a":"b"})" : "")
            << thing.what;
        // There is an error text exactly when the read failed, so a missing file has one too.
        EXPECT_EQ(read.ok(), read.error.empty()) << thing.what;
        // The shipped resources' reader refuses the same, without reading a byte.
        EXPECT_EQ(engine::Resources::ReadFile(file, 1u << 20).has_value(), thing.status == FileStatus::Ok)
            << thing.what;
    }
    kr_test::TempDir dir;
    WriteText(dir.path() / "exact", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_TRUE(engine::ReadFileChecked(dir.path() / "exact", 100).ok());
    EXPECT_EQ(engine::ReadFileChecked(dir.path() / "exact", 99).status, FileStatus::TooLarge);
}

TEST(PlayerFiles, TheWritersRefuseWhatTheReaderRefusesAndNeverBlock) {
    for (const auto& thing : Things()) {
        // Only what is not a regular file stops a write. An oversized file can be replaced or
        // added to, and a missing file or dangling link does not stand in the way.
        const bool writable = thing.status != FileStatus::NotAFile;
        for (int append = 0; append < 2; ++append) {
            // A new folder and a new thing for each way of writing, since the first write would
            // change what the second finds.
            kr_test::TempDir dir;
            const auto file = dir.path() / "f";
            thing.make(file);
            std::string why;
            const bool wrote = append ? engine::AppendFileChecked(file, "line\n", &why)
                                      : engine::WriteFileAtomically(file, "line\n", 0644, &why);
            EXPECT_EQ(wrote, writable) << thing.what << (append ? " (append)" : "") << ": " << why;
            // The reason is filled in exactly when the write fails.
            EXPECT_EQ(why.empty(), wrote) << thing.what;
            if (!writable) {
                EXPECT_NE(why.find("not a"), std::string::npos) << thing.what << ": " << why;
            }
        }
    }
    // The analytics log drops its events over a pipe instead of waiting for a reader.
    kr_test::TempDir dir;
    engine::Application::persistentDataPath = dir.root();
    // Nobody reads from this pipe, so an ordinary open for writing would wait here for ever.
    ASSERT_EQ(::mkfifo((dir.path() / platform::AnalyticsLog::kFileName).c_str(), 0600), 0);
    EXPECT_FALSE(platform::AnalyticsLog::Append("design", "race_start"));
    // With the pipe gone the next event is written: the earlier failure does not switch the log
    // off.
    std::filesystem::remove(dir.path() / platform::AnalyticsLog::kFileName);
    EXPECT_TRUE(platform::AnalyticsLog::Append("design", "race_start"));
    engine::Application::persistentDataPath.clear();
}

TEST(PlayerFiles, AFileThisUserMayNotReadIsToldApart) {
    kr_test::TempDir dir;
    const auto file = dir.path() / "closed";
    WriteText(file, "secret");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // The folder must stay open to other users. Otherwise the refusal could come from the folder,
    // and the test would say nothing about the file.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // Needed because root can read a file of mode 0. It is declared after the folder and so ends
    // before it, which leaves the clean-up to the original user.
    kr_test::Unprivileged user;
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(engine::ReadFileChecked(file, 1024).status, FileStatus::NoPermission);
}

TEST(PlayerFiles, TwoWritersOfOneFileBothSucceedAndLeaveOneWholeFile) {
    kr_test::TempDir dir;
    const auto file = dir.path() / "PlayerData";
    // Different letters and lengths, so a file mixed from both writers, or cut short, equals
    // neither text.
    const std::string texts[2] = {std::string(20000, 'a') + "\n", std::string(30000, 'b') + "\n"};
    // Counted by both threads, hence atomic, and checked once they have been joined.
    std::atomic<int> failures{0};
    auto writer = [&](int who) {
        // 60 writes from each thread give the two many chances to meet. Writers sharing one
        // temporary name would then take it from each other.
        for (int i = 0; i < 60; ++i)
            if (!engine::WriteFileAtomically(file, texts[who])) ++failures;
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    const std::string last = ReadText(file);
    // Either writer may come last; what matters is that the file is whole.
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PlayerData"}) << "no temporary file left";
}

TEST(PlayerFiles, WritesKeepTheirModeAndAFailedWriteLeavesNothing) {
    kr_test::TempDir dir;
    const auto file = dir.path() / "keystore.json";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "{}", 0600));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A directory of the file's name cannot be replaced: the write fails and cleans up.
    const auto blocked = dir.path() / "prefs.json";
    // The folder has an entry inside it, so it is not an empty directory that might simply be
    // removed.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(engine::WriteFileAtomically(blocked, "{}"));
    // The full list also shows that the failed write left no temporary file.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"keystore.json", "prefs.json"}));
}

TEST(PlayerFiles, StaleTemporaryFilesGoAndFreshOnesStay) {
    kr_test::TempDir dir;
    // Three of these are to go: the plain ".tmp" and the two old ones with six characters after
    // ".tmp-". "toolong7" has eight, so that name does not fit the pattern, and the ".unreadable-"
    // copy is no temporary file.
    for (const char* name :
         {"PlayerData.tmp", "PlayerData.tmp-a1B2c3", "prefs.json.tmp-zzzzzz", "fresh.tmp-123456",
          "PlayerData", "notes.tmp-toolong7", "PlayerData.unreadable-20240101-120000"}) {
        WriteText(dir.path() / name, "x");
        // Only the fresh file keeps its present time. It has a fitting name, so its age alone must
        // save it, as it could belong to a write still under way.
        if (std::string_view(name) != "fresh.tmp-123456") Age(dir.path() / name, 3600);
    }
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir.path()), 3);
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"PlayerData", "PlayerData.unreadable-20240101-120000",
                                        "fresh.tmp-123456", "notes.tmp-toolong7"}));
}

class PlayerFilesStart : public testing::Test {
protected:
    // The game is stopped before its stores are closed, and the static paths and ids are cleared
    // after that, so that the next test does not start with this one's folder or machine id.
    void TearDown() override {
        platform::Stop();
        engine::PlayerPrefs::Close();
        platform::KeyStore::Close();
        engine::Application::persistentDataPath.clear();
        engine::SystemInfo::deviceUniqueIdentifier.clear();
        kr_test::InstallDefaults();
    }
    bool Start() {
        // The machine id comes from a file with a fixed content, so the result does not depend on
        // the computer. It lies beside the data folder, not in it, and so stays out of the
        // listings.
        WriteText(home.path() / "machine-id", "feedfacecafebeef0000000000000000\n");
        platform::StartOptions options;
        options.programPath = "kartrush-test";
        options.assetsDir = KR_SOURCE_ASSETS;
        options.dataDir = data().string();
        options.machineIdFile = home.path() / "machine-id";
        return platform::Start(options);
    }
    // A folder of its own below `home`, so a test can delete it and build it again between starts.
    std::filesystem::path data() const { return home.path() / "data"; }
    kr_test::TempDir home;
};

TEST_F(PlayerFilesStart, WhateverStandsUnderTheKeyStoreOrPreferencesNameTheGameStarts) {
    for (const char* name : {"keystore.json", "prefs.json"}) {
        for (const auto& thing : Things()) {
            // A good file and a missing one need nothing put aside, so they would not give the one
            // kept copy counted below.
            if (thing.status == FileStatus::Ok || thing.status == FileStatus::Missing) continue;
            // The last round left its kept copy and new files behind; they would upset the count.
            std::filesystem::remove_all(data());
            std::filesystem::create_directories(data());
            thing.make(data() / name);
            kr_test::LogCapture log;
            ASSERT_TRUE(Start()) << name << ": " << thing.what;
            // The thing is kept aside, and the file works from now on.
            int kept = 0;
            // rfind from position 0 asks whether the name begins with the text. Each match adds 1.
            for (const auto& n : Names(data()))
                kept += n.rfind(std::string(name) + ".unreadable-", 0) == 0;
            EXPECT_EQ(kept, 1) << name << ": " << thing.what;
            EXPECT_TRUE(platform::KeyStore::SetString("x", "y")) << name << ": " << thing.what;
            engine::PlayerPrefs::SetString("k", "v");
            EXPECT_TRUE(engine::PlayerPrefs::Save()) << name << ": " << thing.what;
            EXPECT_TRUE(log.Contains(name)) << name << ": " << thing.what;
            // Stopped before the next round deletes the folder and starts the game again.
            platform::Stop();
        }
    }
}

TEST_F(PlayerFilesStart, KeysAndPreferencesThisUserMayNotReadAreNotWrittenOver) {
    std::filesystem::create_directories(data());
    WriteText(data() / "keystore.json", R"({"KeyString":"c0ffee00"})");
    WriteText(data() / "prefs.json", R"({"DataPath":"/somewhere/"})");
    for (const char* name : {"keystore.json", "prefs.json"})
        ASSERT_EQ(::chmod((data() / name).c_str(), 0), 0);
    // The folder is open for writing on purpose. Replacing a file needs rights on the folder and
    // not on the file, so these two could be overwritten although they cannot be read. The
    // refusals below must therefore come from the game itself.
    ASSERT_EQ(::chmod(data().c_str(), 0777), 0);
    // Lets the other user pass through to the data folder.
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    {
        kr_test::Unprivileged user;
        ASSERT_TRUE(user.ok());
        // The start succeeds all the same: the game runs, it just cannot save these two files.
        ASSERT_TRUE(Start());
        EXPECT_FALSE(platform::KeyStore::SetString("x", "y"));
        engine::PlayerPrefs::SetString("k", "v");
        EXPECT_FALSE(engine::PlayerPrefs::Save());
        // Stopped while still the other user, so that whatever is written on the way out is tried
        // without extra rights.
        platform::Stop();
    }
    // Makes the files readable again for the comparison, in case the tests do not run as root.
    for (const char* name : {"keystore.json", "prefs.json"})
        ASSERT_EQ(::chmod((data() / name).c_str(), 0600), 0);
    // Both are unchanged to the last byte: neither replaced by an empty store nor extended with
    // the new keys.
    EXPECT_EQ(ReadText(data() / "keystore.json"), R"({"KeyString":"c0ffee00"})");
    EXPECT_EQ(ReadText(data() / "prefs.json"), R"({"DataPath":"/somewhere/"})");
    // Beside them only the lock the game held on the folder while it ran.
    EXPECT_EQ(Names(data()), (std::vector<std::string>{"kartrush.lock", "keystore.json", "prefs.json"}));
}

TEST_F(PlayerFilesStart, AnInterruptedSaveLeavesNoTemporaryFileAfterTheNextStart) {
    std::filesystem::create_directories(data());
    WriteText(data() / "PlayerData.tmp-Ab12Cd", "half a rec");
    // Ten minutes is old enough to count as left over. A file just written would be spared, as the
    // fresh one is above.
    Age(data() / "PlayerData.tmp-Ab12Cd", 600);
    ASSERT_TRUE(Start());
    // The start itself clears it away; the test never calls the clean-up.
    EXPECT_FALSE(std::filesystem::exists(data() / "PlayerData.tmp-Ab12Cd"));
}

}  // namespace
