// Whole headless races with the autopilot: the track fills with items ahead of the player and
// empties behind, every racer collects and uses items, and an endless run ends the way the game
// ends it, by a late lap and a declined revival.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "support/RecordFixture.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GameRebornControllor.h"
#include "ui/LoadingPage.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class RaceItemsTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        RegisterScenes();
    }
    void Load(bool endless, int level, uint64_t seed) {
        engine::Random::InitState(seed);
        Record().SetGameMode(endless ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (!endless) Record().SetSelectedLevel(level);
        Record().SetSelectedModel(101);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        for (int i = 0; i < 400 && !PlayerCarControl::Instance.get(); ++i)
            engine::Engine::Frame(kFrame);
        ASSERT_NE(PlayerCarControl::Instance.get(), nullptr);
        SeatAutopilot();
    }
    /// Runs until the result screen opens or `seconds` of game time have passed.
    bool Run(double seconds) {
        while (engine::Time::time() < seconds) {
            engine::Engine::Frame(kFrame);
            if (GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown)
                return true;
        }
        return false;
    }
};

TEST_F(RaceItemsTest, EveryRacerCollectsAndUsesItems) {
    Load(true, 0, 4);
    Run(300.0);
    const GameData* data = GameData::Instance.get();
    const CarManager* manager = CarManager::Instance.get();
    ASSERT_TRUE(data && manager);
    EXPECT_GT(data->GetCurCoin(), 0);
    EXPECT_GT(data->GetItemUseCount(), 0);
    EXPECT_GT(data->GetCrashCarCount(), 0) << "traffic was laid and knocked away";
    ASSERT_EQ(manager->propConList.size(), 5u);
    for (size_t i = 1; i < manager->propConList.size(); ++i)
        EXPECT_GT(manager->propConList[i]->usePropCount, 0) << "opponent " << i;
    const CreatePropManager* spawner = CreatePropManager::Instance.get();
    ASSERT_NE(spawner, nullptr);
    EXPECT_GT(spawner->itemsRecycled, 0);
    EXPECT_GT(spawner->groupsPruned, 0);
    // What is out on the track stays within the spawner's window around the player.
    const float at = manager->playerCarMove->moveLen;
    for (const ItemContentStru* e : spawner->usingItemContentList) {
        if (e->isCar) continue;
        EXPECT_LE(e->pathZ, at + CreatePropManager::kSpawnAhead + 1.0f);
        EXPECT_GE(e->pathZ, at - CreatePropManager::kRecycleBehind - 300.0f);
    }
}

TEST_F(RaceItemsTest, ALevelRaceWithItemBoxesEndsWithItsResult) {
    Load(false, 12, 5);
    ASSERT_TRUE(Run(600.0));
    EXPECT_GT(GameData::Instance->GetItemUseCount(), 0);
}

TEST_F(RaceItemsTest, AnEndlessRunEndsByALateLapAndADeclinedRevival) {
    Load(true, 0, 2);
    ASSERT_TRUE(Run(1800.0)) << "the run went on past half an hour";
    EXPECT_FALSE(GameData::Instance->IsWin);
    EXPECT_EQ(GameRebornControllor::Instance->showCount, 1);
    EXPECT_TRUE(CarManager::Instance->isFinish);
}

}  // namespace
