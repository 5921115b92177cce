// The writable data directory and the single-instance bases.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FileTool.h"
#include "data/MonoSingletonBase.h"
#include "data/SceneSingletonBase.h"
#include "data/SingletonBase.h"
#include "engine/Application.h"
#include "engine/Prefs.h"
#include "support/EngineFixture.h"

namespace {

// Checks the file helper inside a scratch directory, then three bases that each hold a single
// instance. The fixture points the global persistentDataPath at a fresh directory and clears
// PlayerPrefs before and after each test, because RootPath stores the path there and would
// otherwise carry it into the next test. Counter, Tracker and SceneThing are minimal subclasses
// that make creation, initialisation and destruction observable.
class FileToolTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests do not share a directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("kr_filetool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        saved_ = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = dir_.string() + "/";
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        engine::Application::persistentDataPath = saved_;
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string saved_;
};

TEST_F(FileToolTest, WriteThenReadLineOrWhole) {
    EXPECT_FALSE(FileTool::IsFileExists("Rec"));
    FileTool::createORwriteFile("Rec", "first\r\nsecond");
    EXPECT_TRUE(FileTool::IsFileExists("Rec"));
    EXPECT_EQ(FileTool::ReadFile("Rec", true), "first");
    // Reading the whole file ends the text with a line feed that was never written, while reading
    // one line drops its line break.
    EXPECT_EQ(FileTool::ReadFile("Rec", false), "first\r\nsecond\n");
    FileTool::createORwriteFile("Rec", "again");
    // A second write replaces the content; nothing of the first remains.
    EXPECT_EQ(FileTool::ReadFile("Rec", false), "again\n");
}

TEST_F(FileToolTest, MissingFileAndDirectoryPartsAreErrors) {
    EXPECT_THROW(FileTool::ReadFile("Nope", true), std::runtime_error);
    EXPECT_THROW(FileTool::createORwriteFile("../escape", "x"), std::runtime_error);
    EXPECT_THROW(FileTool::createORwriteFile("sub/file", "x"), std::runtime_error);
    // The query answers false for such a name, where reading a missing file or writing throws.
    EXPECT_FALSE(FileTool::IsFileExists("../escape"));
}

TEST_F(FileToolTest, RootPathIsRememberedOnceAndServesWhenThePlatformHasNone) {
    EXPECT_EQ(FileTool::RootPath(), dir_.string() + "/");
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataPath"), dir_.string() + "/");
    // The stored path must survive a later change of the platform's path: the first value wins.
    engine::Application::persistentDataPath = "/elsewhere/";
    FileTool::RootPath();
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataPath"), dir_.string() + "/");
    // With the platform's path empty, RootPath falls back to the stored one and logs the problem.
    engine::Application::persistentDataPath.clear();
    kr_test::LogCapture log;
    EXPECT_EQ(FileTool::RootPath(), dir_.string() + "/");
    EXPECT_TRUE(log.Contains("Application.persistentDataPath Is Null."));
}

class Counter : public SingletonBase<Counter> {
    // The constructor is private, so the base needs friendship to create the object.
    friend class SingletonBase<Counter>;
    Counter() { ++made; }

public:
    static inline int made = 0;
    int value = 0;
};

TEST(SingletonBase, OneInstanceMadeOnFirstAccess) {
    // Dropping an instance left from an earlier pass comes first; otherwise no constructor would
    // run below and the count would stay 0.
    Counter::ResetInstance();
    Counter::made = 0;
    Counter::Instance().value = 4;
    EXPECT_EQ(Counter::Instance().value, 4);
    EXPECT_EQ(Counter::made, 1);
    Counter::ResetInstance();
}

class Tracker : public MonoSingletonBase<Tracker> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

class MonoSingletonTest : public kr_test::EngineTest {};

TEST_F(MonoSingletonTest, CreatedOnceNamedAndInitialisedOnce) {
    Tracker* a = Tracker::Instance();
    ASSERT_NE(a, nullptr);
    // The object's name contains the qualified type name, so renaming Tracker or moving it to
    // another namespace changes this text.
    EXPECT_EQ(a->gameObject()->name(), "(Singleton)" + std::string("(anonymous namespace)::Tracker"));
    EXPECT_EQ(Tracker::Instance(), a);
    EXPECT_EQ(a->inits, 1);
}

TEST_F(MonoSingletonTest, TakesAnExistingComponent) {
    auto* go = engine::GameObject::Create("Trackers");
    Tracker* placed = go->AddComponent<Tracker>();
    EXPECT_EQ(Tracker::Instance(), placed);
    // A component placed by hand is initialised once too, just like a created one.
    EXPECT_EQ(placed->inits, 1);
}

class SceneThing : public SceneSingletonBase<SceneThing> {};

TEST_F(MonoSingletonTest, SceneInstanceFollowsItsObjectAndReadsNullOnceItIsGone) {
    EXPECT_FALSE(SceneSingletonBase<SceneThing>::Instance);
    auto* first = engine::GameObject::Create("First")->AddComponent<SceneThing>();
    EXPECT_EQ(SceneThing::Instance.get(), first);
    // A second scene's object takes over; destroying the first then leaves the second in place.
    auto* second = engine::GameObject::Create("Second")->AddComponent<SceneThing>();
    // Destroying an object may clear the instance only while it still refers to that object; here
    // it already refers to the second.
    engine::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_EQ(SceneThing::Instance.get(), second);
    engine::GameObject::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(SceneThing::Instance);
}

}  // namespace
