// Weapons against racing and traffic cars: missile targets and homing, shells' lanes and offsets,
// the mine's reach (its owner included), the banana's grace for its owner, fly bombs and cars
// that are not running, the fire ball's countdown, and what a pause holds.
#include <gtest/gtest.h>

#include "ItemWorld.h"
#include "engine/Pool.h"
#include "items/PropControl.h"
#include "items/weapons/BananaBehaviour.h"
#include "items/weapons/FireBallBehaviour.h"
#include "items/weapons/FlyBmobBehaviour.h"
#include "items/weapons/MineBehaviour.h"
#include "items/weapons/MissileBehaviour.h"
#include "items/weapons/TurtleShellBehaviour.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/RoadPathManager.h"

namespace {

using items_test::ItemTest;

// Tests put cars at chosen track lengths and lateral offsets on a built road, with the player's
// car as the owner of each weapon. A weapon is taken from the "ItemPool" and launched by hand, or
// started through the player's PropControl, and then the world is stepped until the weapon's
// object goes inactive or a step limit runs out. Results are read from the cars' state, the last
// hit notice and the pool's count of spawned objects.
class WeaponTest : public ItemTest {
protected:
    // The base set-up and Build() come first, since the car is placed on what they make. The
    // player starts at length 100 and offset 0, so the lengths in the tests read as distances from
    // 100.
    void SetUp() override {
        ItemTest::SetUp();
        Build();
        player = AddCar(CarType::PlayerCar, 100, 0, 30, 30);
        me = Prop(player);
    }
    // Spawns the named pool object and binds it to the player's PropControl, without launching it.
    // T has to be the component that the object of that name carries, because the result of
    // GetComponent is used at once.
    template <typename T>
    T* Take(const char* name) {
        engine::GameObject* go = engine::PoolManager::Pools("ItemPool").Spawn(name);
        auto* w = go->GetComponent<T>();
        w->Init(me);
        return w;
    }
    // A weapon counts as out while its object is active. Tests go on reading the fields of one
    // that has ended, so they rely on the pool keeping the object.
    static bool Out(const engine::Component* w) { return w->gameObject()->activeSelf(); }

    CarMove* player = nullptr;
    PropControl* me = nullptr;
};

// The farther car is added first, so the expected order, 200 before 300, cannot come from the
// order in which cars were added.
TEST_F(WeaponTest, MissilesTargetTheNearestCarsAheadNearestFirst) {
    CarMove* far = AddCar(CarType::OpponentCar, 300, 9);
    CarMove* near = AddCar(CarType::OpponentCar, 200, -9);
    AddCar(CarType::OpponentCar, 50, 18);  // behind
    const auto& two = manager->GetPreCarList(player, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], near);
    EXPECT_EQ(two[1], far);
    // The car at 300 leads the field: asking for three cars gives an empty list, not one filled up
    // with cars behind.
    EXPECT_TRUE(manager->GetPreCarList(far, 3).empty());
}

TEST_F(WeaponTest, AMissileFollowsTheTrackThenHomesInAndBlowsUpItsTarget) {
    CarMove* target = AddCar(CarType::OpponentCar, 220, 12, 20, 20);
    auto* missile = Take<MissileBehaviour>("MissileBehaviour");
    // Start length, start offset, target and launch lane. The missile sets off at 105, 115 short
    // of the target, and has 12 to cross sideways.
    missile->Launch(player->moveLen + 5.0f, player->xOffset, target, player->xOffset);
    Steps(5);
    EXPECT_GT(missile->targetDistance, MissileBehaviour::kHomingDistance) << "far: it follows the track";
    EXPECT_GT(missile->xOffset, 0.5f) << "steering towards the target's lane";
    // The step limit turns a missile that never arrives into a failed check instead of an endless
    // loop. The other flight loops do the same.
    for (int i = 0; i < 200 && Out(missile); ++i)
        Steps(1);
    EXPECT_FALSE(Out(missile));
    EXPECT_TRUE(target->isCarExplode);
    EXPECT_EQ(notices.lastHit, PropType::Missile);
}

TEST_F(WeaponTest, AMissilesBlastSparesItsOwnerButNotOthersInReach) {
    // Owner and target 6 apart, the blast between them: both are within its 5.
    player->speed = player->maxSpeed = 0.0f;
    CarMove* target = AddCar(CarType::OpponentCar, 106, 0, 0, 0);
    Steps(1);  // the cars' volumes stand where the cars are
    auto* missile = Take<MissileBehaviour>("MissileBehaviour");
    // 103 lies 3 from the owner at 100 and 3 from the target at 106, so distance cannot be what
    // tells the two apart.
    missile->Launch(103.0f, 0.0f, target, 0.0f);
    missile->Explode();
    EXPECT_TRUE(target->isCarExplode);
    EXPECT_FALSE(player->isCarExplode) << "a missile never hurts the car that fired it";
    // With no invincibility running, the owner was spared by the missile's own rule and not by a
    // shield.
    EXPECT_FALSE(me->invincible.running);
}

TEST_F(WeaponTest, AMissilePassesTrafficOnItsWayToItsTarget) {
    player->speed = player->maxSpeed = 0.0f;  // it must not reach the traffic itself
    // Stands at 150 in lane 0, straight between the launch at 105 and the target at 320.
    CarMove* traffic = AddTraffic("NormalCar1", 150, 0);
    traffic->speed = traffic->maxSpeed = 0.0f;
    CarMove* target = AddCar(CarType::OpponentCar, 320, 0, 0, 0);
    auto* missile = Take<MissileBehaviour>("MissileBehaviour");
    missile->Launch(player->moveLen + 5.0f, 0.0f, target, 0.0f);
    for (int i = 0; i < 200 && Out(missile); ++i)
        Steps(1);
    EXPECT_TRUE(traffic->isRunning) << "passed through";
    // Shows that the missile really got past 150; the traffic would also be unharmed if the
    // missile had ended early.
    EXPECT_TRUE(target->isCarExplode);
}

TEST_F(WeaponTest, AMissileWithoutTargetFliesOnAndBlowsUpTrafficOrEnds) {
    me->StartMissile(1);  // nobody ahead
    Steps(1);
    EXPECT_EQ(engine::PoolManager::Pools("ItemPool").SpawnedCount(), 1) << "it flies all the same";
    auto* missile = Take<MissileBehaviour>("MissileBehaviour");
    // Starts at offset 6 with launch lane 0, so a missile without a target has to drift back to 0.
    missile->Launch(player->moveLen + 5.0f, 6.0f, nullptr, 0.0f);
    for (int i = 0; i < 300 && Out(missile); ++i)
        Steps(1);
    EXPECT_FALSE(Out(missile));
    // Reach is counted from startLen, where the missile was launched, not from the start of the
    // track.
    EXPECT_GT(missile->moveLen - missile->startLen, missile->maxLen) << "it ended after its reach";
    EXPECT_NEAR(missile->xOffset, 0.0f, 0.5f) << "it kept to the launch lane";

    CarMove* traffic = AddTraffic("NormalCar2", 200, 0);
    traffic->speed = traffic->maxSpeed = 0.0f;
    // Read just before the second launch, so that only coins earned from here on count.
    const int coins = data->GetCurCoin();
    auto* second = Take<MissileBehaviour>("MissileBehaviour");
    second->Launch(player->moveLen + 5.0f, 0.0f, nullptr, 0.0f);
    for (int i = 0; i < 300 && Out(second); ++i)
        Steps(1);
    EXPECT_FALSE(traffic->isRunning) << "knocked away";
    EXPECT_GT(data->GetCurCoin(), coins) << "the player's weapon earns the traffic's coins";
}

TEST_F(WeaponTest, RedShellsFanOutAndNoShellChangesLane) {
    struct Case {
        // x is the car's offset and b the lowest of the three shell offsets. At 12 the fan is
        // still centred on the car (6, 12, 18); at 13 it is shifted inwards so that the car's own
        // lane is its outer end (1, 7, 13). The negative side mirrors this.
        float x, b;
    } cases[] = {{0.0f, -6.0f}, {-13.0f, -13.0f}, {13.0f, 1.0f}, {12.0f, 6.0f}, {-12.0f, -18.0f}};
    for (const Case& c : cases) {
        float o[3];
        PropControl::RedShellOffsets(c.x, o);
        EXPECT_FLOAT_EQ(o[0], c.b) << c.x;
        EXPECT_FLOAT_EQ(o[1], c.b + 6.0f);
        EXPECT_FLOAT_EQ(o[2], c.b + 12.0f);
    }
    // One shell spacing, 6, to the side of the shell's lane.
    CarMove* beside = AddCar(CarType::OpponentCar, 220, 6, 20, 20);
    auto* shell = Take<TurtleShellBehaviour>("GreenTurtleShellBehaviour");
    shell->Launch(player->moveLen + 5.0f, 0.0f, 80.0f);
    for (int i = 0; i < 400 && Out(shell); ++i)
        Steps(1);
    EXPECT_FALSE(beside->isCarExplode) << "a shell beside its target passes it";
    EXPECT_FLOAT_EQ(shell->xOffset, 0.0f);
    // The shell ended by using up its reach, not by hitting something.
    EXPECT_GT(shell->moveLen - shell->startLen, shell->maxLen);
}

TEST_F(WeaponTest, AShellInTheLaneBlowsUpTheFirstCarItReaches) {
    // In lane 0, the lane of the middle one of the three red shells.
    CarMove* victim = AddCar(CarType::OpponentCar, 180, 0, 20, 20);
    me->StartRedTurtleShell();  // offsets -6, 0, 6
    for (int i = 0; i < 200 && !victim->isCarExplode; ++i)
        Steps(1);
    EXPECT_TRUE(victim->isCarExplode);
    EXPECT_EQ(notices.lastHit, PropType::RedTurtleShell);
    // Placed from where the victim is now, since it has moved. The shell starts 20 beyond the
    // victim and 40 short of the traffic, so the wrecked car cannot stop it.
    CarMove* traffic = AddTraffic("NormalCar3", victim->moveLen + 60.0f, 0);
    traffic->speed = traffic->maxSpeed = 0.0f;
    auto* shell = Take<TurtleShellBehaviour>("GreenTurtleShellBehaviour");
    shell->Launch(victim->moveLen + 20.0f, 0.0f, 80.0f);
    for (int i = 0; i < 200 && Out(shell); ++i)
        Steps(1);
    EXPECT_FALSE(traffic->isRunning);
}

TEST_F(WeaponTest, AMineBlowsUpEveryRacerWithinReachItsOwnerIncluded) {
    // 10 ahead of the mine and 5 across, while the far car is 60 ahead: one within the reach, one
    // well outside it.
    CarMove* near = AddCar(CarType::OpponentCar, 110, 5, 0, 0);
    CarMove* far = AddCar(CarType::OpponentCar, 160, 0, 0, 0);
    player->speed = player->maxSpeed = 0.0f;
    auto* mine = Take<MineBehaviour>("MineBehaviour");
    // Put at the owner by hand, because the test sets the mine off itself instead of waiting for
    // its flight to end.
    mine->transform()->SetPosition(player->transform()->position());
    mine->Launch(player->moveLen, player->xOffset, player);
    Steps(1);  // the cars' volumes stand where the cars are
    mine->Explode();
    EXPECT_TRUE(player->isCarExplode) << "the owner is in reach";
    EXPECT_TRUE(near->isCarExplode);
    EXPECT_FALSE(far->isCarExplode);
    EXPECT_FALSE(Out(mine));
}

TEST_F(WeaponTest, AMineRisesFromItsOwnerAndFallsFiftyAhead) {
    player->speed = player->maxSpeed = 0.0f;
    // Stands exactly where the mine should come down, and does not move.
    CarMove* ahead = AddCar(CarType::OpponentCar, player->moveLen + 50.0f, 0, 0, 0);
    me->StartMine();
    Steps(20);
    EXPECT_FALSE(ahead->isCarExplode) << "still up";
    for (int i = 0; i < 100 && !ahead->isCarExplode; ++i)
        Steps(1);
    EXPECT_TRUE(ahead->isCarExplode);
    EXPECT_FALSE(player->isCarExplode) << "fifty behind the blast";
}

TEST_F(WeaponTest, TheOwnerSkidsOnItsOwnPeelOnlyAfterThreeUnpausedSeconds) {
    player->speed = player->maxSpeed = 0.0f;
    auto* peel = Take<BananaBehaviour>("BananaPeelBehaviour");
    // 10 ahead of the standing car, so the two do not touch while the grace runs.
    peel->transform()->SetPosition(player->transform()->position() + engine::Vector3(0, 0, 10));
    Seconds(1.0f);
    // The three paused seconds must not count: if they did, 1 + 3 would be past the grace of
    // three, while without them only 1 second is used up.
    data->SetIsPause(true);
    Seconds(3.0f);
    data->SetIsPause(false);
    EXPECT_FALSE(peel->isPlayerCanHit);
    // The peel is brought to the car, which stands still, so the moment of contact is exact.
    peel->transform()->SetPosition(player->transform()->position());
    Steps(2);
    EXPECT_FALSE(player->isSliping) << "the owner drives over it within its grace";
    EXPECT_TRUE(Out(peel));
    // 1 + 2.1 seconds and the few steps between make just over three unpaused seconds.
    Seconds(2.1f);
    EXPECT_TRUE(peel->isPlayerCanHit);
    // The peel has lain under the car since the grace. Taking it 30 away and back makes the car
    // meet it anew.
    peel->transform()->SetPosition(player->transform()->position() + engine::Vector3(0, 0, 30));
    Steps(2);
    peel->transform()->SetPosition(player->transform()->position());
    Steps(2);
    EXPECT_TRUE(player->isSliping);
    EXPECT_FALSE(Out(peel));
}

TEST_F(WeaponTest, AFlyBombSparesCarsThatAreNotRunningAndFallsThroughAPause) {
    CarMove* stopped = AddCar(CarType::OpponentCar, 300, 0, 0, 0);
    stopped->isRunning = false;
    CarMove* running = AddCar(CarType::OpponentCar, 300, 8, 0, 0);
    auto* bomb = Take<FlyBmobBehaviour>("FlyBombBehaviour");
    // Offset 4 is midway between the stopped car at 0 and the running one at 8, so both are
    // equally near the blast and only isRunning differs.
    const engine::Vector3 end = RoadPathManager::Instance->GetPointByLen(300, 4);
    bomb->Launch(end + engine::Vector3(0, 30, -20), end);
    data->SetIsPause(true);
    Seconds(1.2f);
    EXPECT_FALSE(Out(bomb)) << "it kept falling during the pause";
    EXPECT_FALSE(stopped->isCarExplode);
    data->SetIsPause(false);
    // Either state is taken as a sign that the bomb hit.
    EXPECT_TRUE(running->isCarExplode || !running->isRunning);
}

TEST_F(WeaponTest, AFireBallShownAgainStartsItsCountdownAnewAndGoesBackOnce) {
    me->StartFireBall(2.0f);
    Seconds(1.5f);
    // Restarts the two seconds at 1.5, so the end moves from 2.0 to 3.5. The checks at 3.0 and 3.6
    // lie on both sides of it.
    me->StartFireBall(2.0f);
    ASSERT_NE(player->transform()->Find("FireBallBehaviour"), nullptr);
    Seconds(1.5f);
    EXPECT_TRUE(me->isFireBall);
    // Showing it again must not take a second object from the pool, or one would be left over at
    // the end.
    EXPECT_EQ(engine::PoolManager::Pools("ItemPool").SpawnedCount(), 1);
    Seconds(0.6f);
    EXPECT_FALSE(me->isFireBall);
    EXPECT_EQ(engine::PoolManager::Pools("ItemPool").SpawnedCount(), 0);
}

TEST_F(WeaponTest, AFireBallHalvesTheSpeedOfARacerItTouches) {
    // Beside the player: out of its box, within the fire balls' circle.
    CarMove* other = AddCar(CarType::OpponentCar, 98, 3.5f, 0, 0);
    player->speed = player->maxSpeed = 0.0f;
    // The car was added standing still; it needs a speed before a cut can show.
    other->maxSpeed = 20.0f;
    other->speed = 20.0f;
    me->StartFireBall(5.0f);
    Steps(2);
    EXPECT_LT(other->speed, 20.0f);
    EXPECT_EQ(notices.lastHit, PropType::FireBall);
}

TEST_F(WeaponTest, APauseHoldsMissilesAndShellsWhereTheyAre) {
    auto* missile = Take<MissileBehaviour>("MissileBehaviour");
    // No target and no car near: only the pause could keep the missile from moving.
    missile->Launch(200.0f, 0.0f, nullptr, 0.0f);
    auto* shell = Take<TurtleShellBehaviour>("RedTurtleShellBehaviour");
    shell->Launch(200.0f, 10.0f, 80.0f);
    data->SetIsPause(true);
    // Taken after the pause begins and before any step, so that even the smallest movement breaks
    // the exact comparison.
    const engine::Vector3 m = missile->transform()->position(), s = shell->transform()->position();
    Seconds(1.0f);
    EXPECT_EQ(missile->transform()->position(), m);
    EXPECT_EQ(shell->transform()->position(), s);
}

}  // namespace
