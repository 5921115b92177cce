/*
 * Runs the key store on real files in a temporary directory made for each test. Most tests open
 * the store, change or damage its file from outside, then look at both the values and the file
 * left on disk. Closing and reopening is how they tell a saved value from one merely held in
 * memory. The store is shared by the whole process, so it has to be closed before the next test.
 * The last two tests cover the device id, first by itself and then through the platform's start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "platform/Bootstrap.h"
#include "platform/DeviceId.h"
#include "platform/KeyStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using platform::KeyStore;

// Gives 0 when the file cannot be examined, so a missing file fails a comparison with 0600. The
// mask drops the file type bits.
unsigned ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

using kr_test::WriteText;

class KeyStoreTest : public testing::Test {
protected:
    // Runs before the directory member is destroyed, so the store is closed while its file still
    // exists.
    void TearDown() override { KeyStore::Close(); }
    kr_test::TempDir dir;
    std::filesystem::path file() const { return dir.path() / "keystore.json"; }
};

TEST_F(KeyStoreTest, ValuesSurviveReopeningAndTheFileIsPrivate) {
    KeyStore::Open(file());
    EXPECT_FALSE(KeyStore::GetString("KeyString"));
    ASSERT_TRUE(KeyStore::SetString("KeyString", "abcdefgh"));
    EXPECT_EQ(ModeOf(file()), 0600u);

    KeyStore::Close();
    // The closed store has forgotten the value, so the read after reopening must come from the
    // file.
    EXPECT_FALSE(KeyStore::GetString("KeyString"));
    KeyStore::Open(file());
    EXPECT_EQ(KeyStore::GetString("KeyString"), "abcdefgh");

    ASSERT_TRUE(KeyStore::DeleteKey("KeyString"));
    KeyStore::Close();
    KeyStore::Open(file());
    EXPECT_FALSE(KeyStore::GetString("KeyString"));
}

TEST_F(KeyStoreTest, AStoreReadableByOthersIsClosedUpOnOpen) {
    WriteText(file(), R"({"KeyString":"abcdefgh"})");
    ::chmod(file().c_str(), 0644);
    KeyStore::Open(file());
    EXPECT_EQ(ModeOf(file()), 0600u);
    EXPECT_EQ(KeyStore::GetString("KeyString"), "abcdefgh");
}

TEST_F(KeyStoreTest, AnUnreadableStoreIsSetAsideNotOverwritten) {
    WriteText(file(), "{not json");
    KeyStore::Open(file());
    EXPECT_FALSE(KeyStore::GetString("KeyString"));
    // This write would destroy the damaged text if the store still used that file; the loop below
    // finds the text intact under another name.
    KeyStore::SetString("KeyString", "12345678");

    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("keystore.json.unreadable-", 0) == 0) {
            ++setAside;
            EXPECT_EQ(kr_test::ReadText(entry.path()), "{not json");
        }
    }
    EXPECT_EQ(setAside, 1);
}

TEST_F(KeyStoreTest, WithoutAFileTheStoreLivesInMemory) {
    // Open has not been called in this test.
    ASSERT_TRUE(KeyStore::SetString("a", "b"));
    EXPECT_EQ(KeyStore::GetString("a"), "b");
}

TEST_F(KeyStoreTest, DeviceIdComesFromTheMachineIdElseIsMadeOnceAndKept) {
    KeyStore::Open(file());
    WriteText(dir.path() / "machine-id", "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(platform::DeviceUniqueIdentifier(dir.path() / "machine-id"),
              "0123456789abcdef0123456789abcdef");

    for (const char* bad : {"", "short\n", "with blank in it\n"}) {
        WriteText(dir.path() / "machine-id", bad);
        std::string made = platform::DeviceUniqueIdentifier(dir.path() / "machine-id");
        EXPECT_EQ(made.size(), 32u) << bad;
        // The made id is kept in the store, so a different path with no file gives the same id.
        EXPECT_EQ(platform::DeviceUniqueIdentifier(dir.path() / "absent"), made) << bad;
    }
    std::string kept = platform::DeviceUniqueIdentifier("");
    KeyStore::Close();
    KeyStore::Open(file());
    EXPECT_EQ(platform::DeviceUniqueIdentifier(""), kept);
}

TEST_F(KeyStoreTest, StartOpensTheStoreAndSetsTheDeviceId) {
    WriteText(dir.path() / "machine-id", "feedfacecafebeef0000000000000000\n");
    platform::StartOptions options;
    options.programPath = "kartrush-test";
    options.assetsDir = KR_SOURCE_ASSETS;
    options.dataDir = (dir.path() / "data").string();
    options.machineIdFile = dir.path() / "machine-id";
    ASSERT_TRUE(platform::Start(options));
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier, "feedfacecafebeef0000000000000000");
    KeyStore::SetString("x", "y");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "keystore.json"));
    // The start changed state that outlives this test, so all of it is undone here by hand.
    platform::Stop();
    engine::PlayerPrefs::Close();
    engine::Application::persistentDataPath.clear();
    engine::SystemInfo::deviceUniqueIdentifier.clear();
    kr_test::InstallDefaults();
}

}  // namespace
