// Loading and saving the player record: first start, reload, unusable files, older records.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <functional>
#include <limits>

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "platform/Bootstrap.h"
#include "platform/KeyStore.h"
#include "progress/DesCode.h"
#include "progress/MiniJson.h"
#include "support/RecordFixture.h"
#include "support/Unprivileged.h"

namespace {

using nlohmann::json;

using kr_test::ReadText;
using kr_test::WriteText;

// Reads the shipped text anew on each call, so tests compare with a fresh copy and not with a
// record the game may have changed. Both results are dereferenced directly, so the resource must
// exist and be valid JSON.
json ShippedDefault() {
    return *MiniJson::Deserialize(*engine::Resources::LoadText("Data/PlayerData"));
}

// Lists what the loader has moved out of the way. The order of a directory listing is not defined,
// so callers must not take the first entry for the oldest.
std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // rfind with position 0 matches at the start of the name alone, which makes it a prefix
        // test and leaves out the record file itself.
        if (e.path().filename().string().rfind("PlayerData.unreadable-", 0) == 0) out.push_back(e.path());
    }
    return out;
}

// These tests put a file in the place of the record, load it with Reload() and look at three
// things: the record in memory, the file on disk and the copies set aside. A stored record is one
// line of encrypted JSON with a line break at the end, and the helpers below read and write that
// form.
class PlayerDataLoad : public kr_test::RecordTest {
protected:
    std::filesystem::path file() const { return dataDir.path() / "PlayerData"; }
    /// The record file decrypted, without its line break.
    std::optional<json> StoredRecord() const {
        std::string text = ReadText(file());
        // The first line break must also be the last character. It is then removed, as it is not
        // part of the encrypted text.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
        text.pop_back();
        auto plain = DesCode::DecryptDES(text, DesCode::PassWord());
        // An empty result means that the text did not decrypt with this device's password.
        // Comparing it with a JSON value then fails the test cleanly.
        if (!plain) return std::nullopt;
        return MiniJson::Deserialize(*plain);
    }
    // Writes the form the game itself saves, with this device's password, so the loader takes the
    // file for a real record.
    void WriteRecordFile(const json& record) {
        WriteText(file(), *DesCode::EncryptDES(MiniJson::Serialize(record), DesCode::PassWord()) + "\n");
    }
};

TEST_F(PlayerDataLoad, FirstStartWritesTheDefaultAndASecondStartReadsItBackUnchanged) {
    // The file must not exist before the first call of Record(), because that call is what loads
    // the record and writes the default.
    ASSERT_FALSE(std::filesystem::exists(file()));
    json first = Record().Contents();
    EXPECT_EQ(first, ShippedDefault());
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(StoredRecord(), first);
    std::string bytes = ReadText(file());

    EXPECT_EQ(Reload().Contents(), first);
    EXPECT_EQ(Record().miniOriginalFileJsonData, first);
    // Loading a good record leaves the file's bytes as they were.
    EXPECT_EQ(ReadText(file()), bytes);
    EXPECT_TRUE(SetAsideCopies(dataDir.path()).empty());
}

TEST_F(PlayerDataLoad, ChangesSurviveASaveAndReload) {
    Record().SetItemNum(ItemType::Coin, 4321);
    Record().UpdateModelState(301);
    Record().SetText("PhoneNumber", {}, "电话 ☎ Ünïcødé");
    // The number is far above 2^53, about 9 x 10^15, so passing it through a double on the way to
    // the file and back would change its last digits.
    Record().SetStrengthRecoverLT(638412345678901234);  // a tick count of these years: 18 digits
    Record().SetSoundVolume(1.0f);
    Record().SetMusicVolume(0.35f);
    ASSERT_TRUE(Record().SaveData());

    // The line break is cut off before decrypting, as in StoredRecord().
    std::string plain =
        *DesCode::DecryptDES(ReadText(file()).substr(0, ReadText(file()).size() - 1), DesCode::PassWord());
    EXPECT_NE(plain.find("\"SoundVolume\":1,"), std::string::npos);  // a whole float without "."
    // The first white space in the whole text must be the one right after 电话, inside the phone
    // number. Both positions are byte offsets, so the size of that word is counted in bytes too.
    EXPECT_EQ(plain.find_first_of(" \n\t"),
              plain.find("电话") + std::string("电话").size());  // no white space but in text

    PlayerData& again = Reload();
    EXPECT_EQ(again.GetItemNum(ItemType::Coin), 4321);
    // Model 101 comes from the default record, and 301 is added to it rather than replacing it.
    EXPECT_EQ(again.GetModelState(), (std::vector<int>{101, 301}));
    EXPECT_EQ(again.GetText("PhoneNumber"), "电话 ☎ Ünïcødé");
    EXPECT_EQ(again.GetStrengthRecoverLT(), 638412345678901234);
    EXPECT_EQ(again.GetSoundVolume(), 1.0f);
    EXPECT_EQ(again.GetMusicVolume(), 0.35f);
}

TEST_F(PlayerDataLoad, ARecordOfNullIsReplacedByTheDefault) {
    // These lines are plain text, not encrypted, and stand for a record that never held anything.
    // Each is replaced by the default, both in memory and on disk.
    for (const char* line : {"NULL\n", "null\n", "\n"}) {
        WriteText(file(), line);
        EXPECT_EQ(Reload().Contents(), ShippedDefault()) << line;
        EXPECT_EQ(StoredRecord(), ShippedDefault()) << line;
    }
    EXPECT_TRUE(SetAsideCopies(dataDir.path()).empty()) << "nothing worth keeping";
}

TEST_F(PlayerDataLoad, AnUnreadableRecordIsKeptBesideTheNewDefault) {
    struct Case {
        const char* what;
        std::string line;
    };
    // Each case gets one step further than the one before: the first fails at decoding, the second
    // at decrypting, the third at parsing, and the last parses but is an array instead of an
    // object.
    const Case cases[] = {
        {"not Base64", "this is not a record"},
        {"another device's record", *DesCode::EncryptDES(R"({"Item":{"Coin":77}})", "00000000")},
        {"not JSON", *DesCode::EncryptDES("{\"Item\":", DesCode::PassWord())},
        {"JSON but no object", *DesCode::EncryptDES("[1,2,3]", DesCode::PassWord())},
    };
    int expectedCopies = 0;
    for (const auto& c : cases) {
        WriteText(file(), c.line + "\n");
        kr_test::LogCapture log;
        EXPECT_EQ(Reload().Contents(), ShippedDefault()) << c.what;
        EXPECT_EQ(StoredRecord(), ShippedDefault()) << c.what;
        auto copies = SetAsideCopies(dataDir.path());
        // Copies from earlier rounds are left in place, so the number grows from 1 to 4. A new
        // copy that overwrote an older one would be noticed here.
        ASSERT_EQ(copies.size(), static_cast<size_t>(++expectedCopies)) << c.what;
        // With several copies in no fixed order, the test looks through them for one with exactly
        // the bytes of this round, line break included.
        bool kept = false;
        for (const auto& copy : copies)
            kept = kept || ReadText(copy) == c.line + "\n";
        EXPECT_TRUE(kept) << c.what;
        EXPECT_TRUE(log.Contains("cannot be read")) << c.what;
    }
}

TEST_F(PlayerDataLoad, ARecordThatIsNoFileIsSetAsideAndTheGameStarts) {
    // `make` puts something in the place of the record that is not a readable file of sensible
    // size, and `kept` is the type the copy must still have afterwards.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type kept;
    };
    const Case cases[] = {
        {"a directory", [](const auto& f) { std::filesystem::create_directories(f / "inside"); },
         std::filesystem::file_type::directory},
        {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"200 MB",
         [](const auto& f) {
             // resize_file needs an existing file, so one byte is written first. The length then
             // becomes 200 x 2^20 = 209,715,200 bytes.
             WriteText(f, "x");
             std::filesystem::resize_file(f, 200u << 20);  // sparse: no disk space taken
         },
         std::filesystem::file_type::regular},
    };
    for (const auto& c : cases) {
        // Unlike in the test above, the copies are cleared in each round, so exactly one is
        // expected every time.
        for (const auto& copy : SetAsideCopies(dataDir.path()))
            std::filesystem::remove_all(copy);
        // The last round ended with a saved record at this path. It has to go, since neither a
        // directory nor a pipe can be made over an existing file.
        std::filesystem::remove_all(file());
        c.make(file());
        kr_test::LogCapture log;
        PlayerData& record = Reload();
        EXPECT_EQ(record.Contents(), ShippedDefault()) << c.what;
        EXPECT_EQ(StoredRecord(), ShippedDefault()) << c.what;
        auto copies = SetAsideCopies(dataDir.path());
        ASSERT_EQ(copies.size(), 1u) << c.what;
        // Looks at the type without opening the copy. Opening a pipe for reading would block, as
        // nothing writes to it.
        EXPECT_EQ(std::filesystem::symlink_status(copies[0]).type(), c.kept) << c.what;
        EXPECT_NE(record.loadProblem().find("could not be read"), std::string::npos) << c.what;
        // The message to the player names the copy, so that it can be found again.
        EXPECT_NE(record.loadProblem().find(copies[0].filename().string()), std::string::npos) << c.what;
        EXPECT_TRUE(log.Contains("cannot be read")) << c.what;
        // Once the odd entry has been moved away, the path is free and saving works as usual.
        EXPECT_TRUE(record.SaveData()) << c.what;
    }
    // The loop clears the copies at the start of a round, so those of the last round are removed
    // here.
    for (const auto& copy : SetAsideCopies(dataDir.path()))
        std::filesystem::remove_all(copy);
}

TEST_F(PlayerDataLoad, ARecordThisUserMayNotReadIsLeftAloneAndNothingIsSaved) {
    // Holds 5 coins, so that the end of the test can tell this record from the default.
    WriteRecordFile({{"Item", {{"Coin", 5}}}});
    const std::string bytes = ReadText(file());
    ASSERT_EQ(::chmod(file().c_str(), 0), 0);
    // The folder is open to all, so that a write, if one were tried, would succeed.
    ASSERT_EQ(::chmod(dataDir.path().c_str(), 0777), 0);
    // Read before the change of user, because the shipped file may lie where the other user cannot
    // read it.
    const json shipped = ShippedDefault();
    {
        // The default record comes from a folder the dropped user may read, wherever the
        // checkout lies.
        kr_test::ReadableResources resources({"Data/PlayerData"});
        ASSERT_EQ(resources.missing(), "");
        // Root may read a file whatever its mode says, so the test has to give up its rights for
        // this block. They must be back before the chmod below, which needs the owner of the file.
        kr_test::Unprivileged user;
        if (!user.ok()) GTEST_SKIP() << "cannot drop to an unprivileged user to test a file it may not read";
        kr_test::LogCapture log;
        PlayerData& record = Reload();
        EXPECT_EQ(record.Contents(), shipped);
        EXPECT_EQ(log.Count("may not be read"), 1);
        EXPECT_NE(record.loadProblem().find("will not be saved"), std::string::npos);
        // The record in memory can still be changed, but both saves are refused, since writing
        // would replace a record that may be perfectly good. The reason is logged at loading and
        // not repeated for each save.
        record.SetItemNum(ItemType::Coin, 99);
        EXPECT_FALSE(record.SaveData());
        EXPECT_FALSE(record.SaveData());
        EXPECT_EQ(log.Count("may not be read"), 1) << "said once";
    }
    ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
    // The bytes are the same and nothing was set aside, so the file was neither rewritten nor
    // moved.
    EXPECT_EQ(ReadText(file()), bytes);
    EXPECT_TRUE(SetAsideCopies(dataDir.path()).empty());
    // Once it can be read again, it is the player's record as it was.
    EXPECT_EQ(Reload().GetItemNum(ItemType::Coin), 5);
    EXPECT_EQ(Record().loadProblem(), "");
}

TEST_F(PlayerDataLoad, ARecordThatCannotBeWrittenCountsAsAFailedSaveWithItsReason) {
    // A data folder that cannot hold files (a file stands where its folder should be), as a full
    // disk refuses them: the new player's record is not written, and that is a failed save.
    WriteText(dataDir.path() / "notAFolder", "");
    // The data folder now lies below a regular file, so creating anything in it fails with the
    // system's "Not a directory" error, which the message to the player passes on.
    engine::Application::persistentDataPath = (dataDir.path() / "notAFolder").string() + "/";
    PlayerData& record = Reload();
    // Loading found no record and tried to write the default at once, so one failed save is
    // counted before the test asks for any.
    EXPECT_EQ(record.failedSaves(), 1);
    EXPECT_NE(record.saveProblem().find("Your progress could not be saved: Not a directory"),
              std::string::npos)
        << record.saveProblem();
    EXPECT_EQ(record.loadProblem(), "") << "not a record left alone";
    EXPECT_FALSE(record.SaveData());
    EXPECT_EQ(record.failedSaves(), 2);
    engine::Application::persistentDataPath = dataDir.root();
    EXPECT_TRUE(record.SaveData());
    // A save that works clears the message but leaves the count of failures at 2.
    EXPECT_EQ(record.failedSaves(), 2);
    EXPECT_EQ(record.saveProblem(), "");
}

TEST_F(PlayerDataLoad, ARecordWithAnOddValueIsReadNotReplaced) {
    struct Case {
        const char* what;
        std::string json;
        std::function<void(PlayerData&)> expect;
    };
    // Each record has 31 coins beside one strange value. The coins show that the rest of the
    // record was kept, and the function checks what became of the strange value.
    const Case cases[] = {
        {"a lone surrogate escape", R"({"Item":{"Coin":31},"PhoneNumber":"12\ud80034"})",
         [](PlayerData& r) {
             // A high surrogate without its partner becomes U+FFFD, written EF BF BD in UTF-8. The
             // literal is split because "34" would otherwise be read as part of the last hex
             // escape.
             EXPECT_EQ(r.GetText("PhoneNumber"),
                       "12\xEF\xBF\xBD"
                       "34");
         }},
        {"a float past the float range", R"({"Item":{"Coin":31},"MusicVolume":3.5e38})",
         [](PlayerData& r) { EXPECT_EQ(r.GetMusicVolume(), std::numeric_limits<float>::max()); }},
        {"a long padded with no-break spaces",
         "{\"Item\":{\"Coin\":31},\"StrengthRecoverLT\":\"\xC2\xA0"
         "42\"}",
         [](PlayerData& r) { EXPECT_EQ(r.GetStrengthRecoverLT(), 42); }},
    };
    for (const auto& c : cases) {
        WriteText(file(), *DesCode::EncryptDES(c.json, DesCode::PassWord()) + "\n");
        PlayerData& record = Reload();
        EXPECT_EQ(record.GetItemNum(ItemType::Coin), 31) << c.what;
        c.expect(record);
        // An odd value is repaired quietly: no message to the player and no copy set aside.
        EXPECT_EQ(record.loadProblem(), "") << c.what;
    }
    EXPECT_TRUE(SetAsideCopies(dataDir.path()).empty());
}

TEST_F(PlayerDataLoad, AnOlderRecordIsCompletedFromTheDefault) {
    // Lacks most of the keys, and has a string where UIGuide should be an object, so both missing
    // and broken parts are covered.
    json older = {{"Item", {{"Coin", 5}, {"Jewel", 6}}}, {"CurrentChallengeLevel", 7}, {"UIGuide", "lost"}};
    WriteRecordFile(older);
    PlayerData& record = Reload();
    EXPECT_EQ(record.GetItemNum(ItemType::Coin), 5);
    EXPECT_EQ(record.GetItemNum(ItemType::Jewel), 6);
    // The Item object is there but has no Strength, so filling in must reach into objects and not
    // stop at the top level.
    EXPECT_EQ(record.GetItemNum(ItemType::Strength), ShippedDefault()["Item"]["Strength"]);
    EXPECT_EQ(record.GetCurrentChallengeLevel(), 7);
    EXPECT_TRUE(record.GetUIGuideState(UIGuideType::LeftRoleGuide));  // a broken object takes the default
    json defaults = ShippedDefault();
    // Compares keys and not values, down to the second level, because values the older record did
    // have must stay different from the default.
    for (const auto& [key, value] : defaults.items()) {
        ASSERT_TRUE(record.Contents().contains(key)) << key;
        if (value.is_object()) {
            for (const auto& [inner, v] : value.items())
                EXPECT_TRUE(record.Contents()[key].contains(inner)) << inner;
        }
    }
    // Completion is in memory; the file changes at the next save point.
    EXPECT_EQ(StoredRecord(), older);
}

TEST_F(PlayerDataLoad, WithoutAPasswordTheStoredRecordIsLeftAlone) {
    WriteRecordFile({{"Item", {{"Coin", 5}}}});
    std::string bytes = ReadText(file());
    // The password can come from the open key store or be made from the device's identifier. Both
    // are taken away, so the loader cannot tell whether the file is good.
    platform::KeyStore::Close();
    engine::SystemInfo::deviceUniqueIdentifier.clear();  // the device's password cannot be made

    PlayerData& record = Reload();
    EXPECT_EQ(record.Contents(), ShippedDefault());
    // The default in memory must not be written over a record that a later start may be able to
    // read.
    EXPECT_FALSE(record.SaveData());
    EXPECT_EQ(ReadText(file()), bytes);
    EXPECT_TRUE(SetAsideCopies(dataDir.path()).empty());
}

TEST_F(PlayerDataLoad, AFailedSaveKeepsTheLastRecord) {
    Record().SetItemNum(ItemType::Coin, 10);
    ASSERT_TRUE(Record().SaveData());
    std::string bytes = ReadText(file());

    // The record is already loaded when the password is spoiled, so here it is the save that fails
    // and not the loading. There is no Reload() in between, as that would drop the 20 coins.
    platform::KeyStore::Close();
    engine::SystemInfo::deviceUniqueIdentifier = "short";
    Record().SetItemNum(ItemType::Coin, 20);
    kr_test::LogCapture log;
    EXPECT_FALSE(Record().SaveData());
    EXPECT_TRUE(log.Contains("could not be encrypted"));
    EXPECT_EQ(ReadText(file()), bytes);
}

TEST_F(PlayerDataLoad, ASaveCutShortKeepsTheLastRecord) {
    Record().SetItemNum(ItemType::Coin, 10);
    ASSERT_TRUE(Record().SaveData());
    const std::string bytes = ReadText(file());

    // The disk fills up halfway through the next save: no file may grow past half the record.
    Record().SetItemNum(ItemType::Coin, 20);
    // The limit holds for the whole process, so the old value is kept and put back straight after
    // the save, before the checks run.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit cut = old;
    // Lowers the soft limit alone. The hard limit stays, because without it a normal user could
    // not raise the soft one again.
    cut.rlim_cur = bytes.size() / 2;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, as on a full disk.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    // The result is stored rather than checked here, so that nothing else is written while the
    // limit holds.
    const bool saved = Record().SaveData();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(file()), bytes);
    // The reload reads 10 coins from the file, so the failed save with 20 left no trace in it.
    EXPECT_EQ(Reload().GetItemNum(ItemType::Coin), 10);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path()))
        files.push_back(e.path().filename().string());
    // The whole folder is listed, so a half-written file under any other name would be found.
    EXPECT_EQ(files, std::vector<std::string>{"PlayerData"}) << "no temporary file is left behind";
}

TEST_F(PlayerDataLoad, HeadlessStartUpCreatesTheRecordAndReadsItBack) {
    kr_test::TempDir home;
    WriteText(home.path() / "machine-id", "c0ffee00c0ffee00c0ffee00c0ffee00\n");
    platform::StartOptions options;
    options.programPath = "kartrush-sim";
    options.assetsDir = KR_SOURCE_ASSETS;
    options.dataDir = (home.path() / "data").string();
    options.machineIdFile = home.path() / "machine-id";
    // Drops the key store, the device identifier and the record held in memory, so the second call
    // has to get everything from disk, as a new process would.
    auto start = [&] {
        platform::KeyStore::Close();
        engine::SystemInfo::deviceUniqueIdentifier.clear();
        PlayerData::ResetInstance();
        EXPECT_TRUE(platform::Start(options));
        return PlayerData::Instance().Contents();
    };

    json first = start();
    auto recordFile = home.path() / "data" / "PlayerData";
    ASSERT_TRUE(std::filesystem::exists(recordFile));
    std::string bytes = ReadText(recordFile);
    struct stat st {};
    ASSERT_EQ(::stat((home.path() / "data" / "keystore.json").c_str(), &st), 0);
    // The mask keeps the permission bits alone: the key store may be read and written by its owner
    // and by nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The key is the first eight characters of the machine id written above.
    EXPECT_EQ(platform::KeyStore::GetString("KeyString"), "c0ffee00");
    platform::Stop();

    // The second start finds the same key and decrypts the same record. Had it made another key,
    // the contents might still match the default, but the file would have been rewritten with
    // other bytes.
    EXPECT_EQ(start(), first);
    EXPECT_EQ(ReadText(recordFile), bytes);
    platform::Stop();
    // The start above pointed the preferences and the key store at the temporary home, so the
    // usual test setup is put back for the tests that follow.
    engine::PlayerPrefs::Close();
    kr_test::InstallDefaults();
}

}  // namespace
