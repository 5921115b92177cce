// The held item and the power-ups: every combination rule, each hit's immunity and the shield,
// invincibility held by a pause, the ink, the opponents' own use of their items, and the counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ItemWorld.h"
#include "engine/GameObject.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/GameData.h"

namespace {

using items_test::ItemTest;

// Fixture for rules that live in PropControl. The tests call its Start and Hit methods directly,
// without boxes or weapons in flight, then let time run and read the timers, the speed caps and
// the race's counts. `me` and `them` are the item controls of the two cars.
class PowerUpTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        Build();
        player = AddCar(CarType::PlayerCar, 0, 0);
        // The opponent starts 40 ahead and to the side, which makes it the nearest car for the
        // player's cuttlefish.
        opponent = AddCar(CarType::OpponentCar, 40, 9);
        me = Prop(player);
        them = Prop(opponent);
    }

    CarMove* player = nullptr;
    CarMove* opponent = nullptr;
    PropControl* me = nullptr;
    PropControl* them = nullptr;
};

// By 0.5 + 0.9 = 1.4 s the first pad's second is long over, so a pad still running proves the
// reset; 1.1 s after the second pad it has ended. The time isn't added up either, and the count
// stays at 1 because the boost never stopped in between.
TEST_F(PowerUpTest, ASecondPadOnlyResetsTheTimeLeft) {
    me->StartSpeedAdd(1.0f);
    Seconds(0.5f);
    me->StartSpeedAdd(1.0f);
    EXPECT_FLOAT_EQ(me->speedAdd.timeLeft, 1.0f);
    EXPECT_EQ(data->GetSpeeedUpCount(), 1);
    Seconds(0.9f);
    EXPECT_TRUE(me->speedAdd.running) << "the second pad counted its second from where it was taken";
    Seconds(0.2f);
    EXPECT_FALSE(me->speedAdd.running);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed);
}

// The stored time doesn't start the pad. The cap stays at 2.5 times the base, 75 for a base of 30,
// where a pad would have set 1.5 times, 45.
TEST_F(PowerUpTest, APadDuringSpeedUpOnlyStoresItsTime) {
    me->StartSpeedUp(3.0f);
    EXPECT_EQ(data->GetSpeeedUpCount(), 1);
    me->StartSpeedAdd(1.0f);
    EXPECT_FALSE(me->speedAdd.running);
    EXPECT_FLOAT_EQ(me->speedAdd.timeLeft, 1.0f);
    EXPECT_EQ(data->GetSpeeedUpCount(), 1);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed * 2.5f);
}

TEST_F(PowerUpTest, SpeedUpEndsASpeedAddAndStunsEveryOtherRacer) {
    me->StartSpeedAdd(2.0f);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed * 1.5f);
    // The flag is set directly. It must still be set afterwards, since the lightning goes past the
    // shield without using it up.
    them->shield.running = true;  // nothing protects from the speed-up's lightning
    me->StartSpeedUp(3.0f);
    EXPECT_FALSE(me->speedAdd.running);
    EXPECT_TRUE(me->speedUp.running);
    EXPECT_TRUE(opponent->isLighting);
    EXPECT_TRUE(them->shield.running);
    // The speed jumps to the new cap at once, with no time passing for acceleration.
    EXPECT_FLOAT_EQ(player->speed, player->origMaxSpeed * 2.5f);
    Seconds(3.2f);
    EXPECT_FALSE(me->speedUp.running);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed);
}

// The robot form and the speed-add both raise the cap to 1.5 times, so the cap alone can't tell
// them apart; the running flags show that the pad was refused.
TEST_F(PowerUpTest, TheRobotFormRefusesSpeedAddAndMushroom) {
    me->StartShapeShift(5.0f);
    me->StartSpeedAdd(1.0f);
    me->StartMushroom(4.0f);
    EXPECT_FALSE(me->speedAdd.running);
    EXPECT_FALSE(me->mushroom.running);
    EXPECT_FLOAT_EQ(me->mushroom.timeLeft, 4.0f) << "only the time is stored";
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed * 1.5f);
}

TEST_F(PowerUpTest, TheRobotFormEndsAMushroomAtOnceWithoutItsEndActions) {
    me->StartMushroom(2.0f);
    Seconds(0.5f);
    EXPECT_TRUE(me->mushroom.running);
    EXPECT_GT(player->transform()->localScale().x, 1.5f);
    me->StartShapeShift(5.0f);
    EXPECT_FALSE(me->mushroom.running);
    EXPECT_FLOAT_EQ(player->transform()->localScale().x, 1.0f);
    // This makes 3 s since the mushroom began, past its 2 s, while the robot form still has time
    // left. A mushroom that had merely been hidden would run its end actions in this span and
    // change the cap.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(player->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed * 1.5f)
        << "the robot's pace, not the mushroom's end";
}

TEST_F(PowerUpTest, TheRobotFormPutsTheGlovesAndTheFireBallAway) {
    // StartGloves takes no duration, so the time comes from the race data and has to be set first.
    data->GloveTime = 5.0f;
    me->StartGloves();
    me->StartFireBall(5.0f);
    // Asserted, because the checks after the shape-shift would prove nothing if the gloves or the
    // fire ball had never started.
    ASSERT_TRUE(me->isGlove);
    ASSERT_TRUE(me->isFireBall);
    me->StartShapeShift(3.0f);
    EXPECT_FALSE(me->isGlove);
    EXPECT_FALSE(me->isFireBall);
    // Clearing the flags isn't enough: the weapon objects must also be gone from under the car.
    EXPECT_EQ(player->transform()->Find("GlovesBehaviour"), nullptr);
    EXPECT_EQ(player->transform()->Find("FireBallBehaviour"), nullptr);
}

// `running` covers the time as a robot and the change back. It is still set at 1.5 s, half a
// second after the robot's 1 s is up, and clear at 3 s, when the cap is back at its base.
TEST_F(PowerUpTest, TheRobotChangesBackAfterItsTimeAndTheChangeBack) {
    me->StartShapeShift(1.0f);
    Seconds(1.5f);
    EXPECT_TRUE(me->shapeShift.running) << "still changing back";
    Seconds(1.5f);
    EXPECT_FALSE(me->shapeShift.running);
    EXPECT_FLOAT_EQ(player->maxSpeed, player->origMaxSpeed);
}

// One row per kind of hit: how to deal it, how invincibility bears on it, and how to see that it
// took effect.
struct HitCase {
    const char* name;
    std::function<void(PropControl*)> hit;
    /// Whether invincibility after an earlier hit protects, and whether the hit gives it.
    bool invincibilityProtects;
    bool givesInvincibility;
    // Gets the speed from before the hit, because a halved speed can only be judged by comparison;
    // the checks that read a flag ignore it.
    std::function<bool(CarMove*, float speedBefore)> applied;
};

// The fire ball and the cuttlefish stand apart from the rest: they halve the speed, 30 to 15, go
// through invincibility and give none. A new kind of hit needs a row here to be tested against
// every guard.
std::vector<HitCase> Hits() {
    auto exploded = [](CarMove* c, float) { return c->isCarExplode; };
    auto stunned = [](CarMove* c, float) { return c->isLighting; };
    auto halved = [](CarMove* c, float before) { return std::fabs(c->speed - before * 0.5f) < 1e-3f; };
    return {
        {"Missile", [](PropControl* p) { p->MissileHit(); }, true, true, exploded},
        {"FlyBomb", [](PropControl* p) { p->FlyBombHit(); }, true, true, exploded},
        {"TurtleShell", [](PropControl* p) { p->TurtleShellHit(); }, true, true, exploded},
        {"Mine", [](PropControl* p) { p->MineHit(); }, true, true, exploded},
        {"Mushroom", [](PropControl* p) { p->MushroomHit(); }, true, true, stunned},
        {"Gloves", [](PropControl* p) { p->GlovesHit(); }, true, true, stunned},
        {"Slip", [](PropControl* p) { p->SlipHit(); }, true, true,
         [](CarMove* c, float) { return c->isSliping; }},
        {"Lighting", [](PropControl* p) { p->LightingHit(); }, true, true, stunned},
        {"FireBall", [](PropControl* p) { p->FireBallHit(); }, false, false, halved},
        {"CuttleFish", [](PropControl* p) { p->CuttleFishHit(); }, false, false, halved},
    };
}

// Tries every hit against every guard. Speed-up and shape-shift stop them all, invincibility stops
// those whose row says so, and the shield stops any hit but is used up by it.
TEST_F(PowerUpTest, EachHitKnowsWhatProtectsFromIt) {
    enum class Guard { None, SpeedUp, ShapeShift, Invincible, Shield };
    for (const HitCase& h : Hits()) {
        for (Guard g : {Guard::None, Guard::SpeedUp, Guard::ShapeShift, Guard::Invincible, Guard::Shield}) {
            SCOPED_TRACE(std::string(h.name) + " guard " + std::to_string(static_cast<int>(g)));
            // A fresh car for each pair, so that no stun, explosion or invincibility is left over
            // from the hit before.
            CarMove* car = AddCar(CarType::OpponentCar, 500, 0, 30, 30);
            PropControl* p = Prop(car);
            // Setting the flag alone gives the guard without its side effects; StartSpeedUp would
            // also change the speed that the halving check compares and stun the other racers.
            if (g == Guard::SpeedUp) p->speedUp.running = true;
            if (g == Guard::ShapeShift) p->shapeShift.running = true;
            if (g == Guard::Invincible) p->invincible.running = true;
            if (g == Guard::Shield) p->StartShield(5.0f);
            const float before = car->speed;
            h.hit(p);
            // The shield is left out of `immune` because it works differently: the hit is used up,
            // not ignored. For a fire ball on an invincible car this is false, so the speed is
            // expected to halve.
            const bool immune = g == Guard::SpeedUp || g == Guard::ShapeShift ||
                                (g == Guard::Invincible && h.invincibilityProtects);
            const bool expectApplied = !immune && g != Guard::Shield;
            EXPECT_EQ(h.applied(car, before), expectApplied);
            if (g == Guard::Shield) {
                EXPECT_FALSE(p->shield.running) << "the shield takes the hit and ends";
            }
            if (g == Guard::None) {
                // Checked without a guard, since a hit that was stopped says nothing about what it
                // gives.
                EXPECT_EQ(p->invincible.running, h.givesInvincibility);
            }
            // Retired before the next round, otherwise cars would pile up on the same spot with
            // their trigger boxes overlapping.
            car->gameObject()->SetActive(false);
        }
    }
}

// The fire ball gives no invincibility, so the second hit can land and take 30 down to 15. After a
// missile, the second hit would be ignored for another reason.
TEST_F(PowerUpTest, TheShieldTakesExactlyOneHit) {
    opponent->speed = 30.0f;
    them->StartShield(6.0f);
    them->FireBallHit();
    EXPECT_FLOAT_EQ(opponent->speed, 30.0f);
    EXPECT_FALSE(them->shield.running);
    them->FireBallHit();
    EXPECT_FLOAT_EQ(opponent->speed, 15.0f);
}

TEST_F(PowerUpTest, InvincibilityLastsItsUnpausedTime) {
    them->MissileHit();
    EXPECT_TRUE(them->invincible.running);
    Seconds(2.0f);
    data->SetIsPause(true);
    Seconds(5.0f);
    EXPECT_TRUE(them->invincible.running) << "a pause holds the countdown";
    data->SetIsPause(false);
    // Unpaused time is now 2.0 + 1.2 = 3.2 s and the protection still holds; with 0.4 s more, 3.6
    // s, it is over. The 5 s pause counts for nothing.
    Seconds(1.2f);
    EXPECT_TRUE(them->invincible.running);
    Seconds(0.4f);
    EXPECT_FALSE(them->invincible.running) << "0.8 s and 2.6 s of unpaused time";
    opponent->gameObject()->SetActive(false);
    them->StartInvincible();
    EXPECT_FALSE(them->invincible.running) << "an inactive car gets none";
}

TEST_F(PowerUpTest, CuttleFishSlowsAnOpponentAndInksThePlayer) {
    opponent->speed = 40.0f;
    me->StartCuttleFish();  // the opponent is the nearest car
    EXPECT_FLOAT_EQ(opponent->speed, 20.0f);
    EXPECT_EQ(notices.lastHit, PropType::CuttleFish);
    // Read just before the hit, as the player's speed may have changed since the start.
    const float speed = player->speed;
    them->StartCuttleFish();
    EXPECT_FLOAT_EQ(player->speed, speed) << "the player keeps its speed";
    EXPECT_TRUE(notices.inked);
    EXPECT_NEAR(me->cuttleFishTime, data->CuttleFishTime, 0.021f);
    // One, although two cuttlefish were used: the hit on the opponent isn't the player's.
    EXPECT_EQ(data->GetBeHitCount(), 1);
    Seconds(data->CuttleFishTime + 0.1f);
    EXPECT_FALSE(notices.inked);
}

TEST_F(PowerUpTest, ItemUsesCountForThePlayerEvenUnknownOnes) {
    me->UsePropByType(PropType::SpeedUp);  // what a revival gives
    EXPECT_EQ(data->GetItemUseCount(), 1);
    EXPECT_EQ(data->GetSpeeedUpCount(), 1);
    // 99 stands for no known item, yet the use is counted, so the count doesn't depend on the type
    // being recognised.
    me->UsePropByType(99);
    EXPECT_EQ(data->GetItemUseCount(), 2);
    them->UsePropByType(PropType::Shield);
    EXPECT_EQ(data->GetItemUseCount(), 2) << "opponents' uses are theirs";
    // The opponent's use shows in its own usePropCount, while the race's count stays with the
    // player.
    EXPECT_EQ(them->usePropCount, 1);
}

// The opponent waits a while before using an item, and that wait stands still in a pause. After
// 0.4 s of unpaused time it still holds the shield; by 2.6 s it has used it.
TEST_F(PowerUpTest, AnOpponentUsesItsItemSoonAfterThePauseEnds) {
    data->SetIsPause(true);
    them->GetProp(static_cast<int>(PropType::Shield));
    Seconds(4.0f);
    EXPECT_EQ(them->curHavePropId, static_cast<int>(PropType::Shield)) << "not during a pause";
    data->SetIsPause(false);
    Seconds(0.4f);
    EXPECT_EQ(them->curHavePropId, static_cast<int>(PropType::Shield));
    Seconds(2.2f);
    EXPECT_EQ(them->curHavePropId, 0);
    EXPECT_TRUE(them->shield.running);
}

TEST_F(PowerUpTest, ThePlayerHoldsItsItemUntilItUsesIt) {
    me->GetProp(static_cast<int>(PropType::Missile));
    EXPECT_EQ(notices.heldItem, static_cast<int>(PropType::Missile));
    // Twice as long as an opponent would wait, so the player's item is clearly not used by itself.
    Seconds(5.0f);
    EXPECT_EQ(me->curHavePropId, static_cast<int>(PropType::Missile));
    me->GetProp(static_cast<int>(PropType::Mine));
    EXPECT_EQ(me->curHavePropId, static_cast<int>(PropType::Mine)) << "a new box replaces the item";
    me->UseCurProp();
    // An id of 0 means that no item is held.
    EXPECT_EQ(me->curHavePropId, 0);
}

TEST_F(PowerUpTest, APlayerHitIsCountedAndNamed) {
    me->MineHit();
    EXPECT_EQ(data->GetBeHitCount(), 1);
    EXPECT_EQ(notices.lastBeHit, PropType::Mine);
    // No time passes between the two hits, so the invincibility from the first is still on and the
    // second must not reach the count.
    me->MineHit();
    EXPECT_EQ(data->GetBeHitCount(), 1) << "ignored while invincible";
}

}  // namespace
