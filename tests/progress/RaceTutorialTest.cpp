// The tutorial's steps inside a race: which markers apply at the player's open level, and the
// reminder to use an item held too long. No screen: the steps are what the race publishes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "items/GuideItem.h"
#include "progress/PlayerData.h"
#include "progress/RaceTutorial.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "support/RecordFixture.h"

namespace {

// Sets up the race's data, flow, player and tutorial without any screen. Tests raise the player's
// events by hand and read the published steps from the list.
class RaceTutorialTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        engine::GameObject* manager = engine::GameObject::Create("Manager");
        data = manager->AddComponent<GameData>();
        flow = manager->AddComponent<GameController>();
        player = engine::GameObject::Create("PlayerCar")->AddComponent<PlayerCarControl>();
        tutorial =
            engine::GameObject::Create("RaceTutorial", manager->transform())->AddComponent<RaceTutorial>();
        // One frame lets the new components start before the test listens and lets the race run.
        Frames(1);
        heard_ = tutorial->StepEvent.Subscribe([this](const RaceTutorial::Step& s) { steps.push_back(s); });
        // Tutorial steps do not open while the race is paused, so the pause is lifted last.
        data->SetIsPause(false);
    }
    /// Frames of 0.02 s for `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 50.0f + 0.5f)); }

    GameData* data = nullptr;
    GameController* flow = nullptr;
    PlayerCarControl* player = nullptr;
    RaceTutorial* tutorial = nullptr;
    std::vector<RaceTutorial::Step> steps;

private:
    // Declared after steps, so it is destroyed first and the callback cannot reach a list that is
    // already gone.
    engine::Subscription heard_;
};

TEST_F(RaceTutorialTest, AMarkersStepOpensAtItsOpenLevelAndTheRaceStands) {
    // The Right marker opens at level 1 but not at 2. The fly bomb marker needs open level 2 and a
    // fly bomb in stock, so a lack of either one keeps it shut.
    struct Case {
        int openLevel;
        GameGuideStep marker;
        int flyBombs;
        bool opens;
    } cases[] = {
        {1, GameGuideStep::Right, 0, true},       {2, GameGuideStep::Right, 0, false},
        {2, GameGuideStep::UseFlyBmob, 1, true},  {2, GameGuideStep::UseFlyBmob, 0, false},
        {1, GameGuideStep::UseFlyBmob, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLevel * 10 + static_cast<int>(c.marker));
        Record().SetCurrentChallengeLevel(c.openLevel);
        Record().SetItemNum(ItemType::FlyBomb, c.flyBombs);
        steps.clear();
        // A case that opened a step left the race paused, which would keep the next marker from
        // opening.
        data->SetIsPause(false);
        player->GuideMarkerEvent.Invoke(c.marker);
        EXPECT_EQ(steps.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(data->IsPause(), c.opens);
        // A wrong number of steps is already reported above. Leaving here keeps steps[0] from
        // reading an empty list.
        if (!c.opens || steps.empty()) continue;
        const UIGuideType step = RaceTutorial::StepOf(c.marker);
        EXPECT_EQ(steps[0].step, step);
        // A marker's step uses its own number as the bubble, while the reminder for a held item
        // uses a separate constant.
        EXPECT_EQ(steps[0].bubble, static_cast<int>(step));
    }
}

TEST_F(RaceTutorialTest, TheItemMarkerMetWithNothingInHandWaitsForTheNextPickUp) {
    Record().SetCurrentChallengeLevel(1);
    // Makes the player's controls live; before this, picking up an item starts no reminder.
    flow->StartFromLoading();
    player->GuideMarkerEvent.Invoke(GameGuideStep::UseCurProp);
    EXPECT_TRUE(steps.empty()) << "no step over an empty item button";
    EXPECT_FALSE(data->IsPause()) << "the race goes on";
    // A pick-up during a pause opens nothing and does not use up the waiting step: the same item
    // picked up again after the pause brings it.
    data->SetIsPause(true);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Missile));
    EXPECT_TRUE(steps.empty()) << "not while the race stands";
    // 0 means that no item is held, so the next call counts as a new pick-up.
    player->HeldItemChangeEvent.Invoke(0);
    data->SetIsPause(false);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Missile));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].step, UIGuideType::GamePlayerUIUseCurPropGuide);
    EXPECT_EQ(steps[0].bubble, static_cast<int>(UIGuideType::GamePlayerUIUseCurPropGuide))
        << "the marker's words";
    EXPECT_TRUE(data->IsPause());
    EXPECT_FALSE(tutorial->isPreShowUsePropGuide) << "the step shown, no reminder counts for this item";
    // Once only: the next pick-up brings no step of its own.
    data->SetIsPause(false);
    player->HeldItemChangeEvent.Invoke(0);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Mine));
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RaceTutorialTest, AnItemHeldTenSecondsOfRacingOnTheFirstLevelsBringsTheReminder) {
    Record().SetCurrentChallengeLevel(1);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Missile));
    EXPECT_FALSE(tutorial->isPreShowUsePropGuide) << "not before the player's controls are live";

    flow->StartFromLoading();
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Missile));
    EXPECT_TRUE(tutorial->isPreShowUsePropGuide);
    Seconds(6.0f);
    data->SetIsPause(true);
    Seconds(6.0f);  // a pause does not count
    EXPECT_TRUE(steps.empty());
    data->SetIsPause(false);
    // 6 + 4.2 = 10.2 seconds of racing, just past the ten needed. Had the 6 paused seconds
    // counted, the reminder would have come before the check above.
    Seconds(4.2f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].step, UIGuideType::GamePlayerUIUseCurPropGuide);
    EXPECT_EQ(steps[0].bubble, RaceTutorial::kItemHintBubble);
    EXPECT_TRUE(data->IsPause());

    // Used in time, or locked at the end, or past the first levels: no reminder.
    data->SetIsPause(false);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Mine));
    // Five seconds is half the time needed. Using the item cancels the count, so the next item
    // starts from zero.
    Seconds(5.0f);
    player->HeldItemChangeEvent.Invoke(0);
    EXPECT_FALSE(tutorial->isPreShowUsePropGuide);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Mine));
    // The 10.5 seconds below would be enough for a reminder, but a locked item cannot be used and
    // brings none.
    player->isPropLock = true;
    Seconds(10.5f);
    player->isPropLock = false;
    // Level 6 is past the first levels, so the same wait stays silent. The step count of 1 at the
    // end covers all three situations.
    Record().SetCurrentChallengeLevel(6);
    player->HeldItemChangeEvent.Invoke(static_cast<int>(PropType::Mine));
    Seconds(10.5f);
    EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
