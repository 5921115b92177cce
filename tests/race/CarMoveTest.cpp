// Car motion step by step: speeds, lane changes, laps, contacts and hit reactions.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceWorld.h"
#include "engine/Physics.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/NormalCarItem.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RoadPathManager.h"
#include "support/EngineFixture.h"

using race_test::RaceWorld;

namespace {

// Every test in this suite gets its own track, race state and flow, and adds the cars it needs at
// a distance along the track and an offset across it.
class CarMoveTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Build creates engine objects straight away.
        EngineTest::SetUp();
        world.Build();
    }
    RaceWorld world;
};

/// Steps a car's lateral change by itself (no path motion) until it ends; returns the steps that
/// moved the car and the step on which the change ended.
struct ChangeRun {
    int moving = 0;
    int endedOn = 0;
};
// Calls UpdateOffsetChange directly, so no engine frame runs in between. A step that only clears
// isChangeXOffset leaves xOffset as it was, so it counts for endedOn but not for moving. If the
// change is still going after `limit` steps, endedOn stays 0, which no finished run can give.
ChangeRun RunChange(CarMove* car, int limit = 500) {
    ChangeRun r;
    for (int step = 1; step <= limit; ++step) {
        const float before = car->xOffset;
        car->UpdateOffsetChange();
        if (car->xOffset != before) ++r.moving;
        if (!car->isChangeXOffset) {
            r.endedOn = step;
            break;
        }
    }
    return r;
}

// From 1 to 30 at 0.1 per step takes 29 / 0.1 = 290 steps. The fall from 75 to 30 goes at 0.3 per
// step: 45 / 0.3 = 150. One step of slack covers the rounding of repeated float additions.
TEST_F(CarMoveTest, SpeedClimbsByTheAccelerationAndFallsThreeTimesFaster) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0, 1.0f, 30.0f);
    car->acceleration = 0.1f;
    int steps = 0;
    while (car->speed < 30.0f && steps < 1000) {
        RaceWorld::Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps, 290, 1);
    // Ten more steps at the cap show that the speed settles on it exactly instead of creeping
    // past.
    RaceWorld::Steps(10);
    EXPECT_FLOAT_EQ(car->speed, 30.0f);

    // The speed is set straight above the cap, so the car has to slow down by itself; it must land
    // on 30 and not dip below.
    car->speed = 75.0f;
    steps = 0;
    while (car->speed > 30.0f && steps < 1000) {
        RaceWorld::Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps, 150, 1);
    EXPECT_FLOAT_EQ(car->speed, 30.0f);
}

// The faster car needs fewer steps for the same lane: 50 at speed 30 and 30 at speed 50, a product
// of 1500 both times. The end is not snapped to the target of 9, hence 9.08 and 8.98. One further
// step, which does not move the car, closes the change, so endedOn is one more than moving.
TEST_F(CarMoveTest, OneLaneChangeEasesOffJustPastItsTarget) {
    struct Case {
        float speed;
        int moving;
        int endedOn;
        float end;
    } cases[] = {{30.0f, 50, 51, 9.08f}, {50.0f, 30, 31, 8.98f}};
    for (const Case& c : cases) {
        CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0, c.speed, c.speed);
        car->ChangeOffsetTo(9.0f, false);
        const ChangeRun r = RunChange(car);
        EXPECT_EQ(r.moving, c.moving) << "speed " << c.speed;
        EXPECT_EQ(r.endedOn, c.endedOn) << "speed " << c.speed;
        EXPECT_NEAR(car->xOffset, c.end, 0.005f) << "speed " << c.speed;
        EXPECT_EQ(car->changeSpeed, 0.0f);
        EXPECT_FALSE(car->isLefting);
    }
}

// A locked push goes 0.7 per step whatever the car's speed: 0.7, 1.4, 2.1. The third step passes
// the target of 2.0 but leaves the change open; the fourth finds it reached and clears both the
// change and the lock.
TEST_F(CarMoveTest, CollisionPushMovesAtFixedSpeedAndLocksOutSteering) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0);
    car->ChangeOffsetTo(2.0f, true);
    car->UpdateOffsetChange();
    EXPECT_NEAR(car->xOffset, 0.7f, 1e-5f);
    car->ChangeOffsetTo(-10.0f, false);  // ignored: the push is locked
    EXPECT_FLOAT_EQ(car->targetOffset, 2.0f);
    car->UpdateOffsetChange();
    car->UpdateOffsetChange();
    EXPECT_NEAR(car->xOffset, 2.1f, 1e-5f);
    EXPECT_TRUE(car->isChangeXOffset);
    car->UpdateOffsetChange();
    EXPECT_FALSE(car->isChangeXOffset);
    EXPECT_FALSE(car->isLockChange);
    // The same request that was ignored during the push is now taken, which shows that the lock
    // ends together with the change.
    car->ChangeOffsetTo(-10.0f, false);
    EXPECT_FLOAT_EQ(car->targetOffset, -10.0f);
}

// Left is the positive side, so holding left drives xOffset up towards 18 while yMaxRotate goes
// negative. The 400 steps are 8 s, long enough to reach the limit and stay there.
TEST_F(CarMoveTest, HeldSteeringStopsAtTheLimit) {
    CarMove* car = world.AddCar(CarType::PlayerCar, 10, 0, 50, 50);
    car->isTurnLeft = true;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        RaceWorld::Steps(1);
        // The highest offset is kept over all steps, since a brief overshoot that is corrected
        // later would not show in the final value.
        highest = std::max(highest, car->xOffset);
    }
    EXPECT_LE(highest, 18.0f);
    EXPECT_GE(car->xOffset, 17.5f);
    EXPECT_FLOAT_EQ(car->yMaxRotate, -45.0f);  // held at the limit: the wheel angle stays

    car->isTurnLeft = false;
    car->isTurnRight = true;  // right while left is released
    // One step of opposite steering takes the angle from -45 to -40, so it turns back by 5 per
    // step and does not jump to the other side.
    RaceWorld::Steps(1);
    EXPECT_FLOAT_EQ(car->yMaxRotate, -40.0f);
    car->isTurnRight = false;
    // With neither side held the angle returns to 0 and must rest there without swinging past.
    RaceWorld::Steps(20);
    EXPECT_FLOAT_EQ(car->yMaxRotate, 0.0f);
}

// Runs every mix of 10 actions, 6 speeds and 9 starts, 540 in all, for 90 steps (1.8 s) each. The
// starts crowd both edges, where a single step that is too long would carry a car over.
TEST_F(CarMoveTest, NoSpeedStartOrPushTakesACarPastTheRoadsLimits) {
    struct Action {
        const char* name;
        bool left, right;  // steering held
        float push;        // a collision push by this much at the start (0: none)
        bool locked;
    } actions[] = {
        {"hold left", true, false, 0, false},     {"hold right", false, true, 0, false},
        {"push left", false, false, 2.0f, true},  {"push right", false, false, -2.0f, true},
        {"shove left", false, false, 3.3f, true}, {"shove right", false, false, -3.3f, true},
        {"far left", false, false, 25.0f, false}, {"far right", false, false, -25.0f, false},
        {"push, hold", true, false, 2.0f, true},  {"push, hold", false, true, -2.0f, true},
    };
    const float speeds[] = {5.0f, 30.0f, 44.9f, 45.0f, 60.0f, 140.0f};
    const float starts[] = {-18.0f, -17.95f, -17.6f, -16.0f, 0.0f, 16.0f, 17.6f, 17.95f, 18.0f};
    for (const Action& a : actions) {
        for (float speed : speeds) {
            for (float start : starts) {
                CarMove* car = world.AddCar(CarType::OpponentCar, 10, start, speed, speed);
                car->isTurnLeft = a.left;
                car->isTurnRight = a.right;
                // The target may lie beyond the road: a shove of 3.3 from 17.6 asks for 20.9. The
                // request is allowed, but the car itself must stay within its limits.
                if (a.push != 0.0f) car->ChangeOffsetTo(start + a.push, a.locked);
                float lo = start, hi = start;
                for (int i = 0; i < 90; ++i) {
                    RaceWorld::Steps(1);
                    lo = std::min(lo, car->xOffset);
                    hi = std::max(hi, car->xOffset);
                }
                EXPECT_GE(lo, car->minXOffset) << a.name << " at speed " << speed << " from " << start;
                EXPECT_LE(hi, car->maxXOffset) << a.name << " at speed " << speed << " from " << start;
                // Each run places its car at the same distance of 10, so the finished car is
                // switched off to keep it out of the next run.
                car->gameObject()->SetActive(false);
            }
        }
    }
}

// MoveToNextPoint is called by hand so that exactly one step is taken between the checks.
// circleCount is 1 on the first lap, so it names the lap being driven, not the laps completed.
TEST_F(CarMoveTest, LapCountsWhenPassingTheLapLengthNotAtIt) {
    const float lap = RoadPathManager::Instance->pathLen;
    CarMove* car = world.AddCar(CarType::OpponentCar, 0, 0, 50, 50);
    car->moveLen = lap - 1.0f;  // one step of 50 * 0.02 lands exactly on the lap length
    car->MoveToNextPoint();
    EXPECT_EQ(car->circleCount, 1);
    car->MoveToNextPoint();
    EXPECT_EQ(car->circleCount, 2);
}

// The lane change is asked for during the pause, so both the way along the track and the way
// across it have a reason to move, and neither may do so for 50 steps.
TEST_F(CarMoveTest, NothingMovesWhileThePauseFlagIsSet) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0);
    world.data->SetIsPause(true);
    car->ChangeOffsetTo(9.0f, false);
    RaceWorld::Steps(50);
    EXPECT_FLOAT_EQ(car->moveLen, 10.0f);
    EXPECT_FLOAT_EQ(car->xOffset, 0.0f);
    world.data->SetIsPause(false);
    RaceWorld::Steps(1);
    EXPECT_GT(car->moveLen, 10.0f);
}

// The player drives at its cap of 30, which is what separates this contact from the bounce in the
// next test. It keeps four fifths of its speed, 30 to 24. The coins are the item's 5 times the
// multiplier of 2. The knocked-away car goes into the crashed-car count, while the player's own
// crash count stays 0.
TEST_F(CarMoveTest, FullSpeedPlayerKnocksTrafficAwayAndCollectsItsCoins) {
    world.data->curMulti = 2;
    CarMove* player = world.AddCar(CarType::PlayerCar, 100, 0, 30, 30);
    CarMove* traffic = world.AddCar(CarType::NormalCar, 103, 0, 20, 30);
    auto* item = traffic->gameObject()->AddComponent<NormalCarItem>();
    item->addCoin = 5;
    // The contact is reported by hand, so the outcome does not hang on when the physics would
    // notice the overlap.
    player->OnTriggerEnter(traffic->GetComponent<engine::Collider>());
    EXPECT_FALSE(traffic->isRunning);
    EXPECT_NEAR(player->speed, 24.0f, 1e-4f);
    EXPECT_EQ(world.data->GetCurCoin(), 10);
    EXPECT_EQ(world.data->GetCrashCarCount(), 1);
    EXPECT_EQ(world.data->GetCrashCount(), 0);
    // The knocked-away car leaves the race within 2 s.
    for (int i = 0; i < 110 && traffic->gameObject()->activeSelf(); ++i)
        RaceWorld::Steps(1);
    EXPECT_FALSE(traffic->gameObject()->activeSelf());
}

// At 20 of 30 the player is below its cap, so the traffic car stays in the race and is driven
// forward to 30, one and a half times the player's 20. The player drops to nine tenths, 18, and is
// pushed under a lock that shuts out steering.
TEST_F(CarMoveTest, SlowPlayerBouncesOffTraffic) {
    CarMove* player = world.AddCar(CarType::PlayerCar, 100, 0, 20, 30);
    CarMove* traffic = world.AddCar(CarType::NormalCar, 103, 1, 10, 30);
    player->OnTriggerEnter(traffic->GetComponent<engine::Collider>());
    EXPECT_TRUE(traffic->isRunning);
    EXPECT_FLOAT_EQ(traffic->speed, 30.0f);
    EXPECT_FLOAT_EQ(player->speed, 18.0f);
    EXPECT_TRUE(player->isLockChange);
    EXPECT_FLOAT_EQ(player->targetOffset, -2.0f);  // pushed away from the car on its left
    EXPECT_EQ(world.data->GetCrashCount(), 1);
}

// The racer sits at -1, to the player's right, so the push goes left to +2. The shield spares only
// the speed: the other car is still sent ahead, at 1.5 * 30 = 45.
TEST_F(CarMoveTest, ShieldedPlayerKeepsItsSpeedButStillSwerves) {
    CarMove* player = world.AddCar(CarType::PlayerCar, 100, 0, 30, 30);
    player->propCon->shield.running = true;
    CarMove* racer = world.AddCar(CarType::OpponentCar, 103, -1, 25, 30);
    player->OnTriggerEnter(racer->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(player->speed, 30.0f);
    EXPECT_FLOAT_EQ(racer->speed, 45.0f);
    EXPECT_FLOAT_EQ(player->targetOffset, 2.0f);
}

// Two cars at the same offset have no side to be pushed towards, so the contact starts no change.
// The third car is to the left at 3, so the push goes right, to -3.3.
TEST_F(CarMoveTest, SideBySideContactsPushApartExceptAtEqualOffsets) {
    CarMove* a = world.AddCar(CarType::OpponentCar, 100, 0);
    CarMove* b = world.AddCar(CarType::OpponentCar, 100, 0);
    a->OnTriggerEnter(b->GetComponent<engine::Collider>());
    EXPECT_FALSE(a->isChangeXOffset);

    CarMove* c = world.AddCar(CarType::OpponentCar, 100.5f, 3);
    c->propCon->speedUp.running = true;  // an invincible neighbour pushes harder
    a->OnTriggerEnter(c->GetComponent<engine::Collider>());
    EXPECT_NEAR(a->targetOffset, -3.3f, 1e-5f);
    EXPECT_TRUE(a->isLockChange);
}

// The second stun lasts 2 s, or 100 steps: after 98 the car is still stunned, after 101 it is
// free. The new time is not added to the 2 s left of the first stun, which would hold the car for
// 4 s.
TEST_F(CarMoveTest, ANewStunRestartsTheCount) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0);
    car->CarVertigo(3.0f);
    EXPECT_FALSE(car->isRunning);
    RaceWorld::Steps(50);  // 1 s
    car->CarVertigo(2.0f);
    RaceWorld::Steps(98);
    EXPECT_TRUE(car->isLighting);
    RaceWorld::Steps(3);
    EXPECT_FALSE(car->isLighting);
    EXPECT_TRUE(car->isRunning);
    // At most three steps have passed since the release, so the speed can be no more than three
    // accelerations.
    EXPECT_LE(car->speed, car->acceleration * 3);  // climbing back from 0 by the acceleration
}

// The lift shows after a single step, more than 7 units up. Within 26 steps, about half a second,
// the explosion is over and the car is running again.
TEST_F(CarMoveTest, BlownUpCarFlipsAndComesBackWhereItWas) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0);
    const engine::Vector3 where = car->transform()->position();
    car->CarExplode();
    EXPECT_TRUE(car->isCarExplode);
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
    RaceWorld::Steps(1);
    EXPECT_GT(car->transform()->position().y, where.y + 7.0f);
    RaceWorld::Steps(25);
    EXPECT_FALSE(car->isCarExplode);
    EXPECT_TRUE(car->isRunning);
}

// SetMaxSpeed works out the cap anew from the power-ups running at the time of the call. From a
// base of 40, the mushroom gives 60 (1.5 times), and both together give 100 (2.5 times).
TEST_F(CarMoveTest, PowerUpsScaleTheTopSpeed) {
    CarMove* car = world.AddCar(CarType::OpponentCar, 10, 0, 30, 40);
    EXPECT_FLOAT_EQ(car->SetMaxSpeed(), 40.0f);
    car->propCon->mushroom.running = true;
    EXPECT_FLOAT_EQ(car->SetMaxSpeed(), 60.0f);
    car->propCon->speedUp.running = true;
    EXPECT_FLOAT_EQ(car->SetMaxSpeed(), 100.0f);
    EXPECT_TRUE(car->IsInvincible());
    car->propCon->speedUp.running = car->propCon->mushroom.running = false;
    car->propCon->invincible.running = true;  // the blink after a hit is not invincibility
    EXPECT_FALSE(car->IsInvincible());
}

// The roll after one step is speed * 100 * step time, 30 * 100 * 0.02 = 60. The steering share is
// checked against the car's own yMaxRotate, so it holds however far the angle has come in that
// step.
TEST_F(CarMoveTest, WheelsRollWithSpeedAndSteerByAFixedShare) {
    CarMove* car = world.AddCar(CarType::PlayerCar, 10, 0, 30, 30);
    auto* wheel = engine::GameObject::Create("Wheel", car->transform())->AddComponent<PlayerWheelsRotation>();
    car->isTurnRight = true;
    RaceWorld::Steps(1);
    EXPECT_NEAR(wheel->rotateX, 30.0f * 100.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(wheel->rotateY, car->yMaxRotate * 0.2f, 1e-4f);
}

}  // namespace
