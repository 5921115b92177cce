// Opponents that drive like rivals: each item waits for the moment it does harm (and a level-1
// opponent's does not), a shield waits for a missile coming, a rival pulls out past a slower car
// and keeps to a lane of its own.
#include <gtest/gtest.h>

#include "ItemWorld.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "items/PropControl.h"
#include "items/weapons/MissileBehaviour.h"
#include "race/CarMove.h"
#include "race/OpponenetCarControl.h"

namespace {

using items_test::ItemTest;

class RivalTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        Build();
        player = AddCar(CarType::PlayerCar, 1000, 0, 0, 0);
    }
    /// An opponent of model `modelId` with its driver, at `len`, `offset`.
    OpponenetCarControl* Rival(int modelId, float len, float offset, float speed = 0.0f) {
        CarMove* car = AddCar(CarType::OpponentCar, len, offset, speed, speed);
        car->carId = modelId;
        auto* driver = car->gameObject()->AddComponent<OpponenetCarControl>();
        driver->Init();
        return driver;
    }

    CarMove* player = nullptr;
};

TEST_F(RivalTest, EachItemWaitsForTheCarItCanHurt) {
    OpponenetCarControl* rival = Rival(405, 900, 0);
    EXPECT_FLOAT_EQ(rival->rivalry, 1.0f);
    struct Case {
        const char* name;
        PropType item;
        float playerAhead, playerOffset;  // where the player is, from the rival
        bool wants;
    } cases[] = {
        {"missile, car 100 ahead", PropType::Missile, 100, 8, true},
        {"missile, the car out of range", PropType::Missile, 400, 0, false},
        {"missile, the car behind", PropType::Missile, -50, 0, false},
        {"green shell, car ahead in the lane", PropType::GreenTurtleShell, 80, 1, true},
        {"green shell, car ahead in another lane", PropType::GreenTurtleShell, 80, 9, false},
        {"mine, car where it lands", PropType::Mine, 50, 6, true},
        {"mine, car close behind", PropType::Mine, -15, 0, false},
        {"peel, car close behind in the lane", PropType::BananaPeel, -20, 2, true},
        {"peel, car ahead", PropType::BananaPeel, 30, 0, false},
        {"speed-add, any time", PropType::SpeedAdd, 400, 0, true},
        {"shield, nothing coming", PropType::Shield, -30, 0, false},
    };
    for (const Case& c : cases) {
        player->moveLen = 900 + c.playerAhead;
        player->xOffset = c.playerOffset;
        EXPECT_EQ(rival->WantsToUse(c.item), c.wants) << c.name;
    }
}

TEST_F(RivalTest, AShieldGoesUpForAMissileComingAtIt) {
    OpponenetCarControl* rival = Rival(305, 1100, 0);  // ahead of the player
    Steps(1);
    EXPECT_FALSE(rival->WantsToUse(PropType::Shield));
    engine::GameObject* go = engine::PoolManager::Pools("ItemPool").Spawn("MissileBehaviour");
    auto* missile = go->GetComponent<MissileBehaviour>();
    missile->Init(Prop(player));
    missile->Launch(player->moveLen + 5.0f, 0.0f, rival->carMove, 0.0f);
    for (int i = 0; i < 200 && !rival->WantsToUse(PropType::Shield) && missile->isFlying; ++i)
        Steps(1);
    EXPECT_TRUE(rival->WantsToUse(PropType::Shield)) << "the missile homing on it is near";
}

TEST_F(RivalTest, ARivalHoldsItsItemForATargetALevelOneOpponentFiresAtOnce) {
    OpponenetCarControl* rival = Rival(505, 1200, 0);  // nobody ahead
    OpponenetCarControl* novice = Rival(201, 500, 9);  // nobody within reach ahead either
    rival->propCon->GetProp(static_cast<int>(PropType::Missile));
    novice->propCon->GetProp(static_cast<int>(PropType::Missile));
    Seconds(3.0f);  // past the longest reaction of 2.5 s
    EXPECT_EQ(novice->propCon->curHavePropId, 0) << "a level-1 opponent fires into nothing";
    EXPECT_EQ(rival->propCon->curHavePropId, static_cast<int>(PropType::Missile));
    player->moveLen = 1300;  // now a car is ahead of the rival
    Seconds(0.1f);
    EXPECT_EQ(rival->propCon->curHavePropId, 0);
    EXPECT_EQ(rival->propCon->usePropCount, 1);

    rival->propCon->GetProp(static_cast<int>(PropType::Mine));
    player->moveLen = 1000;
    Seconds(2.5f + OpponenetCarControl::kMaxPatience + 0.2f);
    EXPECT_EQ(rival->propCon->curHavePropId, 0) << "its patience runs out";
}

TEST_F(RivalTest, ARivalPullsOutPastASlowerCarAndKeepsToItsOwnLane) {
    OpponenetCarControl* rival = Rival(405, 500, 9, 40);
    EXPECT_FLOAT_EQ(rival->homeLane, 9.0f * OpponenetCarControl::kHomeLaneShare);
    CarMove* slow = AddCar(CarType::OpponentCar, 530, 9, 10, 10);  // in its lane, 30 ahead
    for (int i = 0; i < 60 && !rival->carMove->isChangeXOffset; ++i)
        Steps(1);
    ASSERT_TRUE(rival->carMove->isChangeXOffset);
    EXPECT_GT(slow->moveLen - rival->carMove->moveLen, OpponenetCarControl::kForwardRay + 2.0f)
        << "it saw the slow car early, beyond its rays";
    Steps(60);
    EXPECT_GT(std::fabs(rival->carMove->xOffset - slow->xOffset), 4.0f);
    EXPECT_GT(rival->carMove->moveLen, slow->moveLen) << "and passed it";

    // Far from home, a random change takes it back towards its lane.
    OpponenetCarControl* drifting = Rival(405, 2000, 18);
    drifting->homeLane = -9.0f;
    drifting->carMove->xOffset = 8.0f;
    drifting->ChangeOffsetRand(0.0f);
    EXPECT_LT(drifting->carMove->targetOffset, 8.0f);
}

}  // namespace
