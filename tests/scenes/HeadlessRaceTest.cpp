// A race with no screen is the race the game shows: the same level and seed raced headless (the
// race scene alone, the player's stand-in answering its tutorial steps and offers) and with the
// game's screens (the loading page, the HUD, the tutorial's overlay tapped through the touch path,
// the revival offer's box) ends the same to the physics step.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/AutopilotRace.h"
#include "scenes/HeadlessRace.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "support/RecordFixture.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LoadingPage.h"

namespace headless_race {

constexpr float kFrame = 1.0f / 30.0f;

struct Ended {
    long long steps = 0;
    float playerUseTime = 0.0f;
    float moveLen = 0.0f;
    int coins = 0;
    int itemUses = 0;
    bool won = false;
    bool operator==(const Ended&) const = default;
};

Ended Read() {
    Ended e;
    e.steps = engine::Time::fixedStepCount();
    e.playerUseTime = CarManager::Instance->playerUseTime;
    e.moveLen = PlayerCarControl::Instance->carMove->moveLen;
    e.coins = GameData::Instance->GetCurCoin();
    e.itemUses = GameData::Instance->GetItemUseCount();
    e.won = GameData::Instance->IsWin;
    return e;
}

class HeadlessRaceTest : public kr_test::RecordTest {
protected:
    /// Level `level` with the game's screens, answered as a player with the autopilot does.
    Ended WithScreens(int level, uint64_t seed) {
        RegisterScenes();
        Begin(level, seed);
        LoadingPage::Instance()->LoadScene();
        for (int i = 0; i < 20000; ++i) {
            if (!TapTutorialStep(kFrame)) engine::Engine::Frame(kFrame);
            SeatAutopilot();
            if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get();
                offer && offer->isOpen()) {
                offer->payType == PayType::FreeInnerGameGift ? offer->BuyOnClick() : offer->CloseOnClick();
            }
            if (GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown) break;
        }
        return Read();
    }
    /// The same race headless.
    Ended Headless(int level, uint64_t seed) {
        RegisterRaceScene();
        Begin(level, seed);
        HeadlessRace::Load();
        for (int i = 0; i < 20000 && !HeadlessRace::Over(); ++i) {
            if (!HeadlessRace::AnswerTutorialStep(kFrame)) engine::Engine::Frame(kFrame);
            SeatAutopilot();
            HeadlessRace::AnswerGiftOffer();
        }
        EXPECT_TRUE(HeadlessRace::Over());
        return Read();
    }
    void Begin(int level, uint64_t seed) {
        engine::Engine::Reset();
        // A new player each time: the tutorial's steps come.
        std::error_code ec;
        std::filesystem::remove(dataDir.path() / "PlayerData", ec);
        PlayerData::ResetInstance();
        engine::Random::InitState(seed);
        SelectRace(PlayerData::GameMode::Level, level, 101);
    }
};

TEST_F(HeadlessRaceTest, ARaceWithNoScreenEndsAsTheGamesDoes) {
    // The first level with its tutorial's steps, won; the last level lost by its time limit and
    // the revival offer given up.
    for (const auto& [level, seed] : {std::pair{1, 1ull}, std::pair{55, 2ull}}) {
        SCOPED_TRACE(level);
        const Ended game = WithScreens(level, seed);
        const Ended headless = Headless(level, seed);
        EXPECT_EQ(headless, game) << "steps " << headless.steps << " / " << game.steps << ", time "
                                  << headless.playerUseTime << " / " << game.playerUseTime;
        EXPECT_EQ(game.won, level == 1);
    }
    engine::Engine::Reset();
}

}  // namespace headless_race
