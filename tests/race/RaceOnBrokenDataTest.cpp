// A race on tables it cannot carry, started anyway (the start-up check is bypassed): it ends as an
// error and a loss, never as a win, and never runs on without an end.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/TableFixture.h"
#include "ui/GameEndingScoreControllor.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class RaceOnBrokenData : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
    }
    /// Runs frames until the result screen takes over or `seconds` of game time have passed.
    static bool UntilResult(double seconds) {
        while (engine::Time::time() < seconds) {
            engine::Engine::Frame(kFrame);
            if (GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown)
                return true;
        }
        return false;
    }
};

TEST_F(RaceOnBrokenData, EndsAsAnErrorNeverAsAWin) {
    struct Case {
        const char* what;
        std::function<void(const kr_test::TableFixture&)> breakTables;
        const char* reason;
    };
    const Case cases[] = {
        {"a track of four units",
         [](const auto& t) {
             t.Write("RoadData", {"Id,Name,Content", "1,Tiny,0*0*0^0*0*1^1*0*1"});
         },
         "a lap of the track is"},
        {"a car that cannot move",
         [](const auto& t) { t.Replace("ModelData", "Coin,0,58,0.42", "Coin,0,0,0.42"); }, "top speed of 0"},
        {"a car faster than any track",
         [](const auto& t) { t.Replace("ModelData", "Coin,0,58,0.42", "Coin,0,1e30,0.42"); },
         "top speed of 1"},
        {"laps by the hundred thousand",
         [](const auto& t) {
             t.Replace("GameLevelData", "1,Rank on HarbourLoop,100|11|8|4|2|15|4,0,1,",
                       "1,Rank on HarbourLoop,100|11|8|4|2|15|4,0,100000,");
         },
         "would take"},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        kr_test::TableFixture tables;
        tables.CopyShipped();
        c.breakTables(tables);
        ASSERT_TRUE(StartAutopilotRace(PlayerData::GameMode::Level, 1, 101, kFrame, true)) << c.what;
        EXPECT_TRUE(UntilResult(engine::Time::time() + 120)) << c.what;
        ASSERT_TRUE(CarManager::Instance) << c.what;
        EXPECT_NE(CarManager::Instance->raceError.find(c.reason), std::string::npos)
            << c.what << ": " << CarManager::Instance->raceError;
        EXPECT_FALSE(GameData::Instance->IsWin) << c.what;
    }
}

TEST_F(RaceOnBrokenData, ARaceFarPastItsExpectedLengthEndsAsAnError) {
    ASSERT_TRUE(StartAutopilotRace(PlayerData::GameMode::Level, 1, 101, kFrame, true));
    CarManager& manager = *CarManager::Instance;
    ASSERT_EQ(manager.raceError, "");
    const float expected = manager.expectedSeconds;
    ASSERT_GT(expected, 0.0f);
    // The player's car comes to a stop after the start, as if stuck: no rule would end the race.
    manager.playerCarMove->origMaxSpeed = manager.playerCarMove->maxSpeed = 0.0f;
    const float cut = expected * CarManager::kOvertimeFactor + CarManager::kOvertimeGrace;
    EXPECT_TRUE(UntilResult(engine::Time::time() + cut + 60));
    EXPECT_NE(manager.raceError.find("expected length"), std::string::npos) << manager.raceError;
    EXPECT_FALSE(GameData::Instance->IsWin);
    EXPECT_NEAR(manager.playerUseTime, cut, 0.1f);
}

}  // namespace
