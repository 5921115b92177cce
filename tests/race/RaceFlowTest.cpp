// The race flow's phases and clocks, with no screen at all: what a headless race and the race's
// boxes both follow.
#include <gtest/gtest.h>

#include <vector>

#include "RaceWorld.h"
#include "engine/Engine.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/RaceSetup.h"
#include "support/RecordFixture.h"

using race_test::RaceWorld;

namespace {

// Drives the race flow through its phases by direct calls and 0.02 s frames, and checks the order,
// the timing and the pause flag. SetUp builds a world, subscribes to the flow's phase and
// countdown events and only then runs one frame, so that Loading is recorded as the first entry.
// The tests then call the flow and let time pass with Seconds. Waits end a little before or after
// a limit, so that rounding to whole frames does not decide the outcome.
class RaceFlowTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        world.Build();
        phases_ = world.flow->PhaseChangeEvent.Subscribe([this](RacePhase p) { phases.push_back(p); });
        counts_ = world.flow->CountdownEvent.Subscribe([this](int n) { counts.push_back(n); });
        RaceWorld::Steps(1);  // the flow's start
    }
    /// Frames of 0.02 s for `seconds`.
    static void Seconds(float seconds) { RaceWorld::Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
    RacePhase Phase() const { return world.flow->phase(); }

    RaceWorld world;
    std::vector<RacePhase> phases;
    std::vector<int> counts;

private:
    // Declared after the lists their handlers write to, so they are destroyed before them.
    engine::Subscription phases_, counts_;
};

TEST_F(RaceFlowTest, TheCountdownCountsItsStepsThenTheRaceBegins) {
    EXPECT_EQ(phases, std::vector<RacePhase>{RacePhase::Loading});
    EXPECT_FALSE(world.flow->PlayerControlsLive());
    // Build leaves the race unpaused, so the pause is set by hand; otherwise seeing it lifted at
    // Running would prove nothing.
    world.data->SetIsPause(true);
    world.flow->StartFromLoading();
    EXPECT_TRUE(world.flow->PlayerControlsLive());
    world.flow->StartCountdown();
    EXPECT_EQ(counts, std::vector<int>{3});
    // The 3 comes at once, then 2, 1 and 0 one step apart. The 0 lasts a step too, so Running
    // begins four steps after StartCountdown.
    Seconds(3 * GameController::kCountdownStep + 0.05f);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Phase(), RacePhase::Countdown);
    EXPECT_TRUE(world.data->IsPause()) << "nothing drives before the last step is over";
    Seconds(GameController::kCountdownStep);
    EXPECT_EQ(Phase(), RacePhase::Running);
    EXPECT_FALSE(world.data->IsPause());
}

TEST_F(RaceFlowTest, ATimeOutOffersTheRevivalAndADeclineEndsTheRace) {
    world.flow->StartFromLoading();
    world.flow->StartGo();
    world.flow->Dead();
    EXPECT_EQ(Phase(), RacePhase::TimedOut);
    EXPECT_TRUE(world.data->IsPause());
    world.flow->Dead();  // a second time-out while it stands changes nothing
    Seconds(GameController::kRebornDelay - 0.1f);
    EXPECT_EQ(Phase(), RacePhase::TimedOut);
    Seconds(0.2f);
    EXPECT_EQ(Phase(), RacePhase::RevivalOffer);
    world.flow->DeclineRevival();
    // Comparing the whole list also shows that the second Dead added no second TimedOut entry.
    EXPECT_EQ(phases,
              (std::vector<RacePhase>{RacePhase::Loading, RacePhase::StartAnimation, RacePhase::Running,
                                      RacePhase::TimedOut, RacePhase::RevivalOffer, RacePhase::Result}));
}

TEST_F(RaceFlowTest, AFinishPresentsTheRaceThenTheBoardOfPlacesThenTheResult) {
    struct Case {
        bool won;
        float presentation;
    };
    for (const Case& c :
         {Case{true, GameController::kWinSeconds}, Case{false, GameController::kLossSeconds}}) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        // SetUp has already built a world, and each case needs a fresh one with its own first
        // frame. The recorders were subscribed to the first flow, so this test reads the phase
        // directly.
        engine::Engine::Reset();
        world.Build();
        RaceWorld::Steps(1);
        world.flow->StartFromLoading();
        world.flow->StartGo();
        world.flow->FinishGame(c.won);
        EXPECT_EQ(world.flow->phase(), RacePhase::Finishing);
        EXPECT_EQ(world.data->IsWin, c.won);
        EXPECT_FALSE(world.data->IsPause()) << "the cars drive on through the presentation";
        Seconds(c.presentation + 0.05f);
        EXPECT_EQ(world.flow->phase(), RacePhase::Ranking);
        EXPECT_FALSE(world.flow->PlayerControlsLive());
        Seconds(GameController::kRankingSeconds);
        EXPECT_EQ(world.flow->phase(), RacePhase::Result);
        EXPECT_TRUE(world.data->IsPause());
    }
}

TEST_F(RaceFlowTest, AnEndlessRunGoesStraightToItsResult) {
    RaceSetup::Current().endless = true;
    world.flow->StartFromLoading();
    // No frames run after this call, so the result has to be reached within it.
    world.flow->AfterWinEffect();
    EXPECT_EQ(Phase(), RacePhase::Result);
    EXPECT_TRUE(world.flow->PlayerControlsLive()) << "no board of places hides the player's view";
}

}  // namespace
