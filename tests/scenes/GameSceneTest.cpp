// The race scene end to end: loading, the start orbit and countdown, whole races of every mode
// with the autopilot, the revival, the finish hand-over, and the drivers and camera in place.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/ModelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "progress/PlayerData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RoadPathManager.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameRankControler.h"
#include "ui/GameRebornControllor.h"
#include "ui/GameSkillControl.h"
#include "ui/LoadingPage.h"

namespace {

// Simulated seconds per frame. The frame limits below follow from it: 30 frames are one second,
// 150 are 5 s, 600 are 20 s.
constexpr float kFrame = 1.0f / 30.0f;

class GameSceneTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
    }
    /// Loads the race of `level` (0: endless) and runs frames until the start orbit begins (after
    /// the loading page's two seconds).
    void Load(int level, int model = 101, uint64_t seed = 7) {
        // The seed is set before the scene loads, so random draws made while the race is built
        // repeat as well as those made while driving. SameSeedSameRace depends on this order.
        engine::Random::InitState(seed);
        PlayerData& record = PlayerData::Instance();
        // Level 0 picks the endless mode and leaves the selected level in the record untouched; a
        // level above 0 is also stored as the selected one.
        record.SetGameMode(level == 0 ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (level > 0) record.SetSelectedLevel(level);
        record.SetSelectedModel(model);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        // The camera exists only once the race scene is built, so Instance is tested before
        // isStartAnim is read. The limit of 150 frames gives 5 s, of which the loading page takes
        // two.
        for (int i = 0; i < 150 && !(CarCameraFollow::Instance && CarCameraFollow::Instance->isStartAnim);
             ++i) {
            engine::Engine::Frame(kFrame);
        }
        ASSERT_TRUE(CarCameraFollow::Instance && CarCameraFollow::Instance->isStartAnim);
    }
    /// Runs until the countdown started the race.
    void UntilGo() {
        // The pause flag stays set through both the orbit and the countdown, so this works right
        // after Load as well as after the orbit. It gives up after 20 simulated seconds.
        for (int i = 0; i < 600 && GameData::Instance->IsPause(); ++i)
            engine::Engine::Frame(kFrame);
        ASSERT_FALSE(GameData::Instance->IsPause());
    }
    /// Runs with the autopilot until the result screen takes over; false if it never does.
    bool UntilResult(double maxSeconds = 1200) {
        SeatAutopilot();
        // The limit is compared with the engine clock itself, not with the time since this call,
        // so seconds already spent in Load and UntilGo count against it. The call may follow Load
        // directly, because these frames also play the orbit and the countdown.
        while (engine::Time::time() < maxSeconds) {
            engine::Engine::Frame(kFrame);
            if (GameEndingScoreControllor::Instance->isShown) return true;
        }
        return false;
    }
    // Looked up afresh at each call, so after a reset and another Load it gives the car of the new
    // race. A pointer kept from before the reset must not be used.
    static CarMove* Player() { return PlayerCarControl::Instance->carMove; }
    static GameSkillControl* CountdownBox() {
        // The argument true includes inactive objects. The countdown box switches itself off at
        // the end, and its counters are read after that, when GameObject::Find no longer returns
        // it.
        return engine::GameObject::FindObjectOfType<GameSkillControl>(true);
    }
};

TEST_F(GameSceneTest, NothingMovesBeforeTheCountdownAndTheOrbitTakes180Steps) {
    Load(3);
    CarCameraFollow* camera = CarCameraFollow::Instance.get();
    const long long orbitStart = engine::Time::fixedStepCount();
    const float grid = Player()->moveLen;
    while (camera->isStartAnim)
        engine::Engine::Frame(kFrame);
    // The orbit is counted in fixed steps, not frames. The flag is only looked at between frames,
    // so both ends of the measurement can be off by a little; hence the tolerance of 2, while
    // orbitSteps below must be exact.
    EXPECT_NEAR(engine::Time::fixedStepCount() - orbitStart, 180, 2);
    EXPECT_EQ(camera->orbitSteps, 180);
    EXPECT_TRUE(camera->isStartRun);
    // The car is still at its grid distance and the race clock at zero after the orbit, so neither
    // driving nor timing has begun.
    EXPECT_FLOAT_EQ(Player()->moveLen, grid);
    EXPECT_FLOAT_EQ(CarManager::Instance->playerUseTime, 0.0f);

    // The countdown: 4 steps of 0.85 s, then the race starts.
    const double countdownStart = engine::Time::time();
    UntilGo();
    // 4 steps of 0.85 s make 3.4 s. The tolerance of 0.1 s is three frames, as the start is
    // noticed only at a frame's end.
    EXPECT_NEAR(engine::Time::time() - countdownStart, 4 * 0.85, 0.1);
    auto* countdown = engine::GameObject::Find("GameUI/GameSkill");
    ASSERT_FALSE(countdown);  // it closed itself
    EXPECT_EQ(CountdownBox()->stepCount, 4);
    EXPECT_EQ(CountdownBox()->shownSprite, "Countdown_go");
    engine::Engine::RunFrames(30, kFrame);
    EXPECT_GT(Player()->moveLen, grid);
    EXPECT_GT(CarManager::Instance->playerUseTime, 0.0f);
}

TEST_F(GameSceneTest, RacesOfEveryModeReachTheResult) {
    struct Case {
        int level;
        GameLevelModel mode;
    } cases[] = {{3, GameLevelModel::Rank},
                 {4, GameLevelModel::DualMeet},
                 {7, GameLevelModel::Weedout},
                 {5, GameLevelModel::LimitTime}};
    for (const Case& c : cases) {
        // Each mode starts on a reset engine, so the waits in Load and UntilResult look at the
        // objects of this race and not at those of the one before.
        engine::Engine::Reset();
        Load(c.level);
        EXPECT_EQ(CarManager::Instance->gameLevelModel, c.mode) << "level " << c.level;
        ASSERT_TRUE(UntilResult()) << "level " << c.level;
        EXPECT_TRUE(GameData::Instance->IsPause());
        engine::Engine::RunFrames(30, kFrame);
        EXPECT_FALSE(engine::GameObject::Find("Car"));  // the race objects went off behind the result
    }
}

TEST_F(GameSceneTest, EndlessEndsByTimeOutAndADeclinedRevival) {
    Load(0, 203);
    EXPECT_EQ(CarManager::Instance->gameLevelModel, GameLevelModel::WuJing);
    EXPECT_EQ(CarManager::Instance->carMoveList.size(), 5u);  // the player's own kind is skipped
    UntilGo();
    // One second of budget is left, and the path is made far too long to finish, so running out of
    // time is the only way this race can end. The autopilot is left at its default and declines
    // the revival, which makes it a loss.
    CarManager::Instance->totalUseTime = CarManager::Instance->playerUseTime + 1.0f;
    CarManager::Instance->totalPathLen = 1e9f;
    ASSERT_TRUE(UntilResult(200));
    EXPECT_EQ(GameRebornControllor::Instance->showCount, 1);
    EXPECT_FALSE(GameData::Instance->IsWin);
}

TEST_F(GameSceneTest, AcceptedRevivalAddsTwentySecondsAndASpeedUp) {
    Load(5);
    UntilGo();
    // Makes the autopilot accept the offer. It has to be set before Dead is called, because the
    // offer is answered during the frames that follow.
    SeatAutopilot()->revive = true;
    CarManager* manager = CarManager::Instance.get();
    const float budget = manager->totalUseTime;
    GameController::Instance->Dead();
    GameController::Instance->Dead();  // a second time-out in the same step is ignored
    // Puts the manager in the state of a race that is over. The revival has to clear the flag
    // again, or the car could drive on in a race already counted as finished.
    manager->isFinish = true;
    engine::Engine::RunFrames(30, kFrame);
    EXPECT_EQ(GameRebornControllor::Instance->showCount, 1);
    EXPECT_FALSE(GameData::Instance->IsPause());
    // The 20 seconds are added once to the budget taken before both calls of Dead; a second
    // revival would give budget + 40.
    EXPECT_FLOAT_EQ(manager->totalUseTime, budget + 20);
    EXPECT_FALSE(manager->isFinish);
    EXPECT_TRUE(Player()->propCon->speedUp.running);
    EXPECT_EQ(GameData::Instance->GetItemUseCount(), 1);
}

TEST_F(GameSceneTest, RankIsFrozenAfterAWinAndLevelRacesShowTheRankingBoard) {
    Load(3);
    UntilGo();
    GameController::Instance->FinishGame(true);
    // This later rank must be dropped: GetRank still answers the finalRank fixed by the win,
    // whatever is set afterwards.
    GameData::Instance->SetRank(4);
    EXPECT_EQ(GameData::Instance->GetRank(), CarManager::Instance->finalRank);
    bool rankShown = false;
    for (int i = 0; i < 400 && !GameEndingScoreControllor::Instance->isShown; ++i) {
        engine::Engine::Frame(kFrame);
        // The board may be gone by the time the result is shown, so its state is sampled after
        // each frame and remembered.
        rankShown = rankShown || GameRankControler::Instance->gameObject()->activeSelf();
    }
    EXPECT_TRUE(rankShown);
    EXPECT_TRUE(GameEndingScoreControllor::Instance->isShown);
    EXPECT_EQ(GameRankControler::Instance->rows.size(), CarManager::Instance->carMoveList.size());
}

TEST_F(GameSceneTest, EndlessFinishGoesStraightToTheResult) {
    Load(0);
    UntilGo();
    // The same sampling as in the ranking test, but here the board must stay hidden in each of up
    // to 200 frames, about 6.7 s, until the result is up.
    GameController::Instance->FinishGame(false);
    bool rankShown = false;
    for (int i = 0; i < 200 && !GameEndingScoreControllor::Instance->isShown; ++i) {
        engine::Engine::Frame(kFrame);
        rankShown = rankShown || GameRankControler::Instance->gameObject()->activeSelf();
    }
    EXPECT_FALSE(rankShown);
    EXPECT_TRUE(GameEndingScoreControllor::Instance->isShown);
}

TEST_F(GameSceneTest, CharacterSkillAppliesFromItsSkillLevel) {
    Load(3, 303);
    // Copied before the reset, since the next Load fills GameData for another character. Model 303
    // has the skill and 302 does not yet, and the difference is one second of shield.
    const float withBonus = GameData::Instance->ShieldTime;
    engine::Engine::Reset();
    Load(3, 302);
    EXPECT_FLOAT_EQ(withBonus, GameData::Instance->ShieldTime + 1.0f);
    engine::Engine::Reset();
    Load(3, 403);  // kind 4 gets its skill at level 4
    EXPECT_FLOAT_EQ(GameData::Instance->ShapeTime, ModelData::Instance().GetShapeTime(403));
    engine::Engine::Reset();
    // One level above 403 the skill applies: the shape time is the model's own value times 1.2.
    // The product is rounded, hence the small tolerance instead of an exact match.
    Load(3, 404);
    EXPECT_NEAR(GameData::Instance->ShapeTime, 1.2f * ModelData::Instance().GetShapeTime(404), 1e-4f);
}

TEST_F(GameSceneTest, LastLapIsAnnouncedOnceAndProgressFollowsTheLaps) {
    Load(16);  // three laps
    UntilGo();
    CarMove* car = Player();
    DropItemManage* banners = DropItemManage::Instance.get();
    const float lap = RoadPathManager::Instance->pathLen;
    // moveLen runs on over all laps, and the percentage is of the whole race: 1.5 laps of 3 give
    // 0.5.
    car->moveLen = lap * 1.5f;
    EXPECT_NEAR(PlayerCarControl::Instance->GetPathPercent(), 0.5f, 1e-4f);
    // Puts the car just before the line that ends lap 2. Both lap counters are set to 2 by hand,
    // so that the jump itself is not taken for a lap change and the only change is the car rolling
    // over the last 0.1.
    car->moveLen = lap * 2 - 0.1f;
    car->circleCount = 2;
    PlayerCarControl::Instance->preCircleCount = 2;
    engine::Engine::RunFrames(10, kFrame);
    EXPECT_EQ(banners->lastBanner, "Last lap!");
    EXPECT_EQ(banners->bannerCount, 1);
    const int shown = banners->bannerCount;
    car->moveLen = lap * 3 - 0.1f;
    engine::Engine::RunFrames(10, kFrame);
    EXPECT_EQ(banners->bannerCount, shown);  // beyond the last lap: nothing
}

TEST_F(GameSceneTest, SteeringFollowsTheLastPressedControl) {
    Load(3);
    UntilGo();
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    CarMove* car = Player();
    hud->LeftDown();
    hud->RightDown();
    // A press is seen on the car only after a frame has run, so each change of the controls is
    // followed by one frame before the check.
    engine::Engine::Frame(kFrame);
    EXPECT_TRUE(car->isTurnRight);
    EXPECT_FALSE(car->isTurnLeft);
    // Left was pressed first and is no longer steering, so letting it go must not disturb the turn
    // to the right.
    hud->LeftUp();
    engine::Engine::Frame(kFrame);
    EXPECT_TRUE(car->isTurnRight);
    hud->RightUp();
    engine::Engine::Frame(kFrame);
    EXPECT_FALSE(car->isTurnRight);
    EXPECT_FALSE(car->isTurnLeft);
}

TEST_F(GameSceneTest, OpponentEvadesACarAheadTowardsTheFreeSide) {
    for (bool rightBlocked : {false, true}) {
        engine::Engine::Reset();
        Load(3);
        UntilGo();
        CarMove* opp = CarManager::Instance->carMoveList[1];
        CarMove* player = Player();
        // The player stands 8 ahead in the opponent's lane.
        player->isRunning = false;
        player->xOffset = opp->xOffset = 0;
        player->moveLen = opp->moveLen + 8;
        // moveLen and xOffset are only numbers until this call moves the car to them, so it is
        // repeated for each car placed by hand.
        player->MoveToNextPoint();
        CarMove* other = CarManager::Instance->carMoveList[2];
        other->isRunning = false;
        other->moveLen = opp->moveLen;
        // At -3.5 the third car drives level with the opponent and closes the side of negative
        // offsets; at -15 it is far out of the way. With that side closed the move must be
        // positive, and with both sides free either direction is accepted.
        other->xOffset = rightBlocked ? -3.5f : -15.0f;
        other->MoveToNextPoint();
        opp->MoveToNextPoint();
        // The opponent stops driving, so the gap of 8 does not change during the three frames, yet
        // it still has to choose a new lane.
        opp->isRunning = false;
        const float start = opp->xOffset;
        engine::Engine::RunFrames(3, kFrame);
        ASSERT_TRUE(opp->isChangeXOffset) << rightBlocked;
        const float move = opp->targetOffset - start;
        EXPECT_GE(std::fabs(move), 2.0f);
        EXPECT_LE(std::fabs(move), 4.0f);
        if (rightBlocked) {
            EXPECT_GT(move, 0.0f);
        }
    }
}

TEST_F(GameSceneTest, CameraOrbitStartsFromTheCarsHeading) {
    Load(3);
    CarCameraFollow* camera = CarCameraFollow::Instance.get();
    struct Case {
        float yaw;
        float start;
    } cases[] = {{0, 90}, {45, -40}};
    for (const Case& c : cases) {
        Player()->transform()->SetEulerAngles(engine::Vector3(0, c.yaw, 0));
        camera->ShowStartAnim();
        // Yaw 0 gives an orbit from 90 to 270 degrees, yaw 45 one from -40 to 140: half a turn in
        // both cases.
        EXPECT_FLOAT_EQ(camera->startAngle, c.start) << c.yaw;
        EXPECT_FLOAT_EQ(camera->endAngle, c.start + 180) << c.yaw;
    }
    camera->SetChangeBig(true);
    engine::Engine::RunFrames(5, kFrame);
    camera->SetChangeBig(false);
    // 20 frames let the camera settle after the switch is off again. Angle and height are compared
    // as equal floats, so the easing has to arrive at its target and not just come near it.
    engine::Engine::RunFrames(20, kFrame);
    EXPECT_FLOAT_EQ(camera->angle, 10.0f);
    EXPECT_FLOAT_EQ(camera->height, 6.55f);
}

TEST_F(GameSceneTest, CameraHoldsStillWhileThePlayerIsStunned) {
    Load(3);
    UntilGo();
    // A second of driving first, so that the camera is following a moving car when the stun
    // begins.
    engine::Engine::RunFrames(30, kFrame);
    Player()->CarVertigo(1.0f);
    const engine::Vector3 held = CarCameraFollow::Instance->transform()->position();
    // Ten frames are a third of a second, well inside the stun of one second. With the 40 below,
    // 1.67 s have passed and the camera must have moved on.
    engine::Engine::RunFrames(10, kFrame);
    EXPECT_EQ(CarCameraFollow::Instance->transform()->position(), held);
    engine::Engine::RunFrames(40, kFrame);
    EXPECT_NE(CarCameraFollow::Instance->transform()->position(), held);
}

TEST_F(GameSceneTest, SameSeedSameRace) {
    float len[2];
    float time[2];
    for (int run = 0; run < 2; ++run) {
        engine::Engine::Reset();
        Load(8, 101, 42);
        ASSERT_TRUE(UntilResult());
        len[run] = Player()->moveLen;
        time[run] = CarManager::Instance->playerUseTime;
    }
    // Compared exactly, without a tolerance: with the same seed and the same frame length, one
    // extra random draw or a changed order of updates can be enough to make the runs differ.
    EXPECT_EQ(len[0], len[1]);
    EXPECT_EQ(time[0], time[1]);
}

}  // namespace
