// The autopilot's skill: a fair player keeps the settings as they stand, a new player reacts
// later, looks away more and fires items sooner, an expert the other way round.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/GameObject.h"
#include "race/RaceAutopilot.h"
#include "support/EngineFixture.h"

namespace {

class RaceAutopilotTest : public kr_test::EngineTest {
protected:
    // Each call makes a new object, so pilots of different skill can be compared side by side
    // without one changing the other's settings.
    RaceAutopilot* Pilot(float skill) {
        auto* p = engine::GameObject::Create("Player")->AddComponent<RaceAutopilot>();
        p->SetSkill(skill);
        return p;
    }
};

TEST_F(RaceAutopilotTest, SkillMovesEverySettingTheWayAPlayerGetsBetter) {
    // Built directly and never given a skill, so it holds the default settings that the fair pilot
    // has to match exactly, without any tolerance.
    const RaceAutopilot fair;
    const RaceAutopilot* same = Pilot(RaceAutopilot::kFairSkill);
    EXPECT_EQ(same->reactionTime, fair.reactionTime);
    EXPECT_EQ(same->lapseChance, fair.lapseChance);
    EXPECT_EQ(same->maxHoldTime, fair.maxHoldTime);
    EXPECT_EQ(same->lookAhead, fair.lookAhead);

    const RaceAutopilot* novice = Pilot(0.0f);
    const RaceAutopilot* expert = Pilot(1.0f);
    // These settings shrink as skill grows. Both comparisons are strict, so a setting that moves
    // on only one side of the fair skill fails, and the name in the tuple tells which one.
    for (const auto& [name, low, mid, high] : {
             std::tuple{"reaction time", novice->reactionTime, fair.reactionTime, expert->reactionTime},
             std::tuple{"lapse chance", novice->lapseChance, fair.lapseChance, expert->lapseChance},
             std::tuple{"longest lapse", novice->lapseMax, fair.lapseMax, expert->lapseMax},
             std::tuple{"fatigue", novice->fatiguePerMinute, fair.fatiguePerMinute, expert->fatiguePerMinute},
             std::tuple{"item delay", novice->useDelayMax, fair.useDelayMax, expert->useDelayMax},
         }) {
        EXPECT_GT(low, mid) << name;
        EXPECT_GT(mid, high) << name;
    }
    // These settings grow with skill, so the order is the other way round.
    for (const auto& [name, low, mid, high] : {
             std::tuple{"look ahead", novice->lookAhead, fair.lookAhead, expert->lookAhead},
             std::tuple{"pick-ups seen", novice->pickupAhead, fair.pickupAhead, expert->pickupAhead},
             std::tuple{"item held for a target", novice->maxHoldTime, fair.maxHoldTime, expert->maxHoldTime},
         }) {
        EXPECT_LT(low, mid) << name;
        EXPECT_LT(mid, high) << name;
    }
    // A skill of 7 is held to 1, and the settings must follow the held value, not the one passed
    // in.
    EXPECT_EQ(Pilot(7.0f)->skill(), 1.0f) << "clamped";
    EXPECT_EQ(Pilot(7.0f)->reactionTime, expert->reactionTime);
}

}  // namespace
