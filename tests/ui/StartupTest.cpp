// Start-up and scene changes: the first start into the menu (or into a race), the progress of the
// loading page, the box the menu opens when it comes back from a race, the back key while a scene
// loads, and what every change does to the player record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/ui/UILabel.h"
#include "race/CarCameraFollow.h"
#include "race/GameData.h"
#include "scenes/Scenes.h"
#include "services/GAManager.h"
#include "support/EngineFixture.h"
#include "support/RecordFixture.h"
#include "support/TestBox.h"
#include "support/UIDriver.h"
#include "ui/GameUIManager.h"
#include "ui/LoadingPage.h"
#include "ui/PlatformSetting.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;
using kr_test::TestBox;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class StartupTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        RegisterScenes();
        for (M m : {M::MainInterface, M::LevelSelect, M::LevelInfo, M::SignIn, M::LockTip})
            kr_test::RegisterTestBox(m);
    }
    void TearDown() override {
        engine::Templates::Clear();
        RecordTest::TearDown();
    }
    static LoadingPage& Page() { return *LoadingPage::Instance(); }
    /// Runs frames until the page hands the next scene over; false if it never does.
    bool UntilHandOver(float maxSeconds = 12.0f) {
        const int before = LoadingPage::HasInstance() ? Page().loadCount : 0;
        return ui.RunUntil([&] { return LoadingPage::HasInstance() && Page().loadCount > before; },
                           maxSeconds);
    }
    /// The run starts on the menu scene, as the game does.
    void StartOnMenu() {
        engine::SceneManager::LoadScene("UIScene");
        ASSERT_TRUE(UntilHandOver());
    }
    /// Leaves the current scene for `scene` through the page.
    void Change(SceneType scene, M showModule = M::MainInterface) {
        GlobalConst::SceneName = scene;
        GlobalConst::ShowModuleType = showModule;
        Page().LoadScene();
        ASSERT_TRUE(UntilHandOver());
    }
    static UIManager& Menu() { return *UIManager::Instance; }
    static TestBox* Box(M m) { return dynamic_cast<TestBox*>(Menu().GetBox(m)); }

    kr_test::UIDriver ui;
};

TEST_F(StartupTest, TheFirstStartShowsTheProgressThenTheMainMenu) {
    engine::SceneManager::LoadScene("UIScene");
    std::vector<std::string> shown;
    // Runs frame by frame rather than through UntilHandOver, because each text the page shows has
    // to be caught. The limit of 200 frames ends the loop if the page never hands over.
    for (int frame = 0; frame < 200 && Page().loadCount == 0; ++frame) {
        ui.Frames(1);
        // The run's objects exist from the first frame, the page over the menu while it loads.
        ASSERT_TRUE(PlatformSetting::Instance);
        const std::string& text = Page().ProgressText->text();
        // A text that stays for several frames is noted once, so the list holds the steps of the
        // progress and not its frames.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    ASSERT_EQ(Page().loadCount, 1);
    std::vector<std::string> expected;
    // Steps of five up to 50%, then steps of one up to 100%: 10 and 50 texts, 60 in all.
    for (int p = 5; p <= 50; p += 5)
        expected.push_back(std::to_string(p) + "%");
    for (int p = 51; p <= 100; ++p)
        expected.push_back(std::to_string(p) + "%");
    // A "0%" at the beginning is left out of the comparison, so it doesn't matter whether the
    // first frame still shows it.
    EXPECT_EQ(std::vector<std::string>(shown.begin() + (shown.front() == "0%" ? 1 : 0), shown.end()),
              expected);

    EXPECT_FALSE(GlobalConst::FirstIn);
    EXPECT_EQ(PlatformSetting::Instance->gameObject()->name(), "PlatformSetting");
    EXPECT_EQ(engine::GameObject::Find("PlatformSetting"), PlatformSetting::Instance->gameObject());
    EXPECT_FALSE(engine::GameObject::Find("LoadingPage/Page")) << "the page is down once the menu shows";
    EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
    EXPECT_EQ(Menu().curBoxType, M::MainInterface);
    EXPECT_TRUE(Box(M::MainInterface)->gameObject()->activeSelf());
    EXPECT_FALSE(Box(M::SignIn)->gameObject()->activeSelf()) << "not below challenge level 2";
    // The services, each on an object of its name, the analytics started by the attribution.
    for (const char* service : {"AttributionService", "GameAnalytics", "AdManager"})
        EXPECT_TRUE(engine::GameObject::Find(service)) << service;
    EXPECT_TRUE(GAManager::isInit());
}

TEST_F(StartupTest, ARecordThatCouldNotBeReadIsToldOnceOverTheFirstScene) {
    // Unreadable text is put in place of the saved record before the first scene is loaded.
    std::ofstream(dataDir.path() / "PlayerData") << "not a record of this game";
    // The capture has to begin before the start, or the single notice would be missed.
    kr_test::LogCapture log;
    StartOnMenu();
    EXPECT_EQ(log.Count("notice: Your saved progress could not be read"), 1);
    // Two more scene changes follow; a notice given per scene would bring the count to 3.
    Change(SceneType::GameScene);
    Change(SceneType::UIScene);
    EXPECT_EQ(log.Count("notice: Your saved progress could not be read"), 1) << "once a run";
}

TEST_F(StartupTest, ASaveThatFailsIsToldWithItsReasonOnceForEachFailedSavePoint) {
    StartOnMenu();
    // A folder under the record's name: no save can replace it (as a full disk or an immutable
    // file would refuse it).
    const std::filesystem::path file = dataDir.path() / "PlayerData";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    const std::string notice = "notice: Your progress could not be saved: a directory, not a file";
    kr_test::LogCapture log;
    // A save point, then a few frames of the scene it leads to.
    auto changeTo = [&](SceneType scene) {
        Change(scene);
        for (int i = 0; i < 10; ++i)
            engine::Engine::RunFrames(1, kFrame);
    };
    changeTo(SceneType::GameScene);
    EXPECT_EQ(log.Count(notice), 1) << "told over the race, once";
    changeTo(SceneType::UIScene);
    EXPECT_EQ(log.Count(notice), 2) << "the next failed save point is told again";
    // Once the way is clear the next save point saves, and nothing more is told.
    std::filesystem::remove_all(file);
    changeTo(SceneType::GameScene);
    EXPECT_EQ(log.Count(notice), 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(StartupTest, TheBackKeyDoesNothingWhileTheSceneLoads) {
    StartOnMenu();
    // The menu is loaded from the menu itself, so a box exists before and after the change.
    GlobalConst::ShowModuleType = M::MainInterface;
    GlobalConst::SceneName = SceneType::UIScene;
    Page().LoadScene();
    // The load is asserted after every press, which proves that all six fall within it.
    for (int i = 0; i < 6; ++i) {
        ui.Press(engine::KeyCode::Escape);
        ASSERT_TRUE(Page().isLoading);
    }
    ASSERT_TRUE(UntilHandOver());
    EXPECT_EQ(Box(M::MainInterface)->backs, 0);
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(Box(M::MainInterface)->backs, 1) << "the back key works again once the menu is there";
}

TEST_F(StartupTest, TheMenuOpensTheBoxAskedForOnTheWayBack) {
    StartOnMenu();
    Change(SceneType::GameScene);
    ASSERT_TRUE(GameUIManager::Instance);
    EXPECT_EQ(GameUIManager::Instance->curBoxType, M::GamePlayerUI);

    // Back to the briefing: it opens over the level map, and closing it shows the map.
    Record().SetSelectedModel(304);
    Record().SetCurrentChallengeLevel(5);
    // Both start at -1, which no handler is expected to pass, so a handler that is never called
    // can't be taken for index 0.
    int characterIndex = -1, briefedLevel = -1;
    LoadingPage::menuEntry.levelInfoCharacterIndex = [&](int i) { characterIndex = i; };
    LoadingPage::menuEntry.levelInfoInitData = [&](int level) { briefedLevel = level; };
    Change(SceneType::UIScene, M::LevelInfo);
    EXPECT_EQ(Menu().curBoxType, M::LevelInfo);
    EXPECT_EQ(characterIndex, 2);
    EXPECT_EQ(briefedLevel, 5);
    // Each Hide uncovers the box below: briefing, level map, main interface.
    Box(M::LevelInfo)->Hide();
    EXPECT_EQ(Menu().curBoxType, M::LevelSelect);
    Box(M::LevelSelect)->Hide();
    EXPECT_EQ(Menu().curBoxType, M::MainInterface);

    int lockKind = 0;
    LoadingPage::menuEntry.lockTipInitData = [&](int kind) { lockKind = kind; };
    Change(SceneType::UIScene, M::LockTip);
    EXPECT_EQ(Menu().curBoxType, M::LockTip);
    EXPECT_EQ(lockKind, 1);

    // The sign-in offer: from challenge level 2, once a run.
    Change(SceneType::UIScene, M::MainInterface);
    // The challenge level is still 5 from above, while the first start ran on the fresh record and
    // didn't offer the sign-in. The second return to the menu must leave it out.
    EXPECT_EQ(Menu().curBoxType, M::SignIn);
    Change(SceneType::UIScene, M::MainInterface);
    EXPECT_EQ(Menu().curBoxType, M::MainInterface);
}

TEST_F(StartupTest, ARaceAsTheFirstSceneStartsUnderThePageToo) {
    Record().SetGameMode(PlayerData::GameMode::Level);
    Record().SetSelectedLevel(3);
    // The race scene is loaded directly, without the page being asked, so the start itself has to
    // bring the page up.
    engine::SceneManager::LoadScene("GameScene");
    ui.Frames(2);
    ASSERT_TRUE(PlatformSetting::Instance);
    EXPECT_TRUE(Page().isLoading);
    // SetUp left this on UIScene, so the start must have set it to the scene that is really
    // loading.
    EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
    ASSERT_TRUE(UntilHandOver());
    EXPECT_EQ(GameUIManager::Instance->curBoxType, M::GamePlayerUI);
    ASSERT_TRUE(CarCameraFollow::Instance);
    EXPECT_TRUE(ui.RunUntil([] { return CarCameraFollow::Instance->isStartAnim; }, 2.0f))
        << "the race starts from the loading page";
    EXPECT_TRUE(engine::GameObject::Find("AdManager"));
}

TEST_F(StartupTest, EveryChangeSavesTheRecordAndDropsTheOldSceneListeners) {
    StartOnMenu();
    int coinCalls = 0, eggCalls = 0;
    Record().CoinChangeEvent.Add([&](const int&) { ++coinCalls; });
    Record().EggChangeEvent.Add([&](const int&) { ++eggCalls; });
    // Shows that the listener works before the change, which gives the later count of 1 its
    // meaning.
    Record().SetItemNum(ItemType::Coin, 4321);
    ASSERT_EQ(coinCalls, 1);
    GlobalConst::SceneName = SceneType::GameScene;
    // No frame is run after this call: saving the record and dropping the coin listeners must both
    // happen inside it. The 55 coins set next therefore reach neither the listener nor the disk.
    Page().LoadScene();
    Record().SetItemNum(ItemType::Coin, 55);
    Record().SetItemNum(ItemType::ColorEgg, 3);
    EXPECT_EQ(coinCalls, 1) << "the coin listeners of the old scene are gone";
    EXPECT_EQ(eggCalls, 1) << "the egg listeners stay";
    // What is on disk is what the record held when the change began.
    EXPECT_EQ(Reload().GetItemNum(ItemType::Coin), 4321);
}

TEST_F(StartupTest, ALoadThatCannotStartLeavesTheGameAsItIs) {
    StartOnMenu();
    kr_test::LogCapture log;
    GlobalConst::SceneName = SceneType::GameScene;
    Page().LoadScene();
    Page().LoadScene();  // a second press while the first load runs
    EXPECT_TRUE(log.Contains("is refused"));
    ASSERT_TRUE(UntilHandOver());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
    // Some frames more, in which a refused request that had been kept for later would start a
    // second load.
    ui.Frames(3);
    EXPECT_FALSE(Page().isLoading) << "one load only";

    // An empty builder takes the place of the race scene, so nothing in it can ever report that it
    // is ready.
    engine::SceneManager::Register("GameScene", [](engine::SceneBuild&) {});  // a race that never gets ready
    Change(SceneType::UIScene);
    GlobalConst::SceneName = SceneType::GameScene;
    Page().LoadScene();
    // The shorter limit is enough here because the wait is expected to run out.
    EXPECT_FALSE(UntilHandOver(4.0f));
    EXPECT_TRUE(Page().isLoading) << "the page waits for the scene, without a time limit";
    EXPECT_TRUE(engine::GameObject::Find("LoadingPage/Page"));
}

}  // namespace
