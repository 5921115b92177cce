// The race manager's goal rules, ranking queries, rubber band and opponent-behind indicator.
#include <gtest/gtest.h>

#include "RaceWorld.h"
#include "engine/Engine.h"
#include "progress/MissionBoard.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/RaceSetup.h"
#include "support/RecordFixture.h"
#include "support/TableFixture.h"

using race_test::RaceWorld;

namespace {

// Fills the manager's lists by hand instead of through spawning. A test then places the cars by
// their moveLen and steps the world to see what the manager decides.
class CarManagerTest : public kr_test::RecordTest {
protected:
    /// A race of the player and `opponents` opponents, all standing still, under `mode`.
    void Race(GameLevelModel mode, int opponents) {
        // A new world in place of the last one, whose race flow would otherwise run on.
        engine::Engine::Reset();
        world.Build();
        board =
            engine::GameObject::Create("MissionBoard", world.root->transform())->AddComponent<MissionBoard>();
        manager =
            engine::GameObject::Create("CarManager", world.root->transform())->AddComponent<CarManager>();
        manager->isTest = true;
        // Set before the first step so that start-up already sees the mode.
        manager->gameLevelModel = mode;
        RaceWorld::Steps(1);  // start-up (no car objects to spawn into)
        cars.clear();
        // The player is entry 0 of cars, and Set uses the same order, so its first number is the
        // player's distance.
        cars.push_back(world.AddCar(CarType::PlayerCar, 0, 0));
        for (int i = 0; i < opponents; ++i)
            cars.push_back(world.AddCar(CarType::OpponentCar, 0, 9.0f * (i + 1) - 18));
        // A car that is not running keeps the distance it is given, so the order changes only when
        // a test changes it.
        for (CarMove* c : cars)
            c->isRunning = false;
        manager->carMoveList = cars;
        // Runs parallel to carMoveList and must have the same length, even with null entries.
        manager->propConList.assign(cars.size(), nullptr);
        manager->playerCarMove = cars[0];
        manager->rankTempList = cars;
        manager->rankFinalList.clear();
        manager->weedoutCarList = cars;
        manager->eliminatedCarList.clear();
        manager->isFinish = false;
        manager->playerUseTime = 0;
        manager->changeSpeedCal = 0;
    }
    // Takes at most one distance per car; a shorter list leaves the remaining cars where they are.
    void Set(std::initializer_list<float> lens) {
        size_t i = 0;
        for (float l : lens)
            cars[i++]->moveLen = l;
    }

    RaceWorld world;
    CarManager* manager = nullptr;
    MissionBoard* board = nullptr;
    std::vector<CarMove*> cars;
};

TEST_F(CarManagerTest, RankWinsAtOrAboveTheRequiredPlace) {
    // With place 3 required, two earlier finishers still let the player win as third, and three
    // make it fourth and lose. Moving cars[3] back to 990 keeps it off the line in the first case.
    for (int before : {2, 3}) {
        Race(GameLevelModel::Rank, 4);
        manager->minRank = 3;
        manager->totalPathLen = 1000;
        Set({900, 1000, 1000, 1000, 500});
        if (before == 2) cars[3]->moveLen = 990;
        RaceWorld::Steps(1);
        EXPECT_EQ(static_cast<int>(manager->rankFinalList.size()), before);
        // The player crosses one step after the others, so it is entered behind them in the
        // finishing order.
        cars[0]->moveLen = 1000;
        RaceWorld::Steps(1);
        EXPECT_EQ(world.data->IsWin, before == 2) << before << " before the player";
        // The win follows the finishing order, but this rank compares distances, and a car level
        // with the player does not count as ahead.
        EXPECT_EQ(world.data->GetRank(), 1);  // rank at the finish instant: nobody is further along
        EXPECT_FALSE(manager->isFinish);      // the others still race
    }
}

TEST_F(CarManagerTest, TheRequiredPlaceIsTheTargetOfTheLevelsRankingMission) {
    kr_test::TableFixture tables;
    tables.Write("MissionData", {"Id,MissionType,Desc,GameDes,Icon", "1,Coin,c,c,c", "2,Ranking,r,r,r"});
    // Level 1 lists missions 1, 2 and 1 with targets 30, 2 and 9. Mission 2 is the ranking one, so
    // its target, 2, is the required place. Level 2 has just a coin mission.
    tables.Write("LevelData", {"Id,MissionIdList,MissionNumList", "1,1|2|1,30|2|9", "2,1,40"});
    EXPECT_EQ(CarManager::RankTargetOf(1), 2);
    EXPECT_EQ(CarManager::RankTargetOf(2), 5) << "without a ranking mission any of five places wins";
    // Chosen before Race(), which creates the mission board that takes its place from this level.
    RaceSetup::Current().level = 1;
    Race(GameLevelModel::Rank, 4);
    EXPECT_EQ(board->minRank, 2) << "the mission shows the same place";
    manager->minRank = CarManager::RankTargetOf(1);  // what a level race starts with
    manager->totalPathLen = 1000;
    // Two opponents are already at the line, so the player comes third and misses the required
    // second place.
    Set({900, 1000, 1000, 500, 500});
    RaceWorld::Steps(1);
    cars[0]->moveLen = 1000;
    RaceWorld::Steps(1);
    EXPECT_FALSE(world.data->IsWin) << "third of a race that asks for second";
}

TEST_F(CarManagerTest, DuelIsWonByCrossingFirstAndEndsWhenBothFinished) {
    Race(GameLevelModel::DualMeet, 1);
    manager->totalPathLen = 1000;
    Set({1000, 800});
    RaceWorld::Steps(1);
    EXPECT_TRUE(world.data->IsWin);
    EXPECT_FALSE(manager->isFinish);
    // Crossing means reaching or passing the line, so 1001 counts for a length of 1000. With both
    // cars in, the race is over.
    cars[1]->moveLen = 1001;
    RaceWorld::Steps(1);
    EXPECT_TRUE(manager->isFinish);
    ASSERT_EQ(manager->rankFinalList.size(), 2u);
    EXPECT_EQ(manager->rankFinalList[0], cars[0]);
}

TEST_F(CarManagerTest, CarsFinishingInOneStepAreOrderedPlayerFirst) {
    Race(GameLevelModel::Rank, 2);
    manager->totalPathLen = 1000;
    // All three reach the line in the same step, and the tie goes to the player. As no car is left
    // racing, that step also ends the race.
    Set({1000, 1000, 1000});
    RaceWorld::Steps(1);
    ASSERT_EQ(manager->rankFinalList.size(), 3u);
    EXPECT_EQ(manager->rankFinalList[0], cars[0]);
    EXPECT_TRUE(world.data->IsWin);
    EXPECT_TRUE(manager->isFinish);
}

TEST_F(CarManagerTest, EliminationDropsTheLastCarAtEachInterval) {
    // Five cars lose one every 20 seconds. Dropping out in round 2 leaves four in play and loses,
    // while dropping out in round 3, as one of the last three, still wins. A player who is never
    // last stays alone after four rounds, at 80 seconds.
    struct Case {
        const char* name;
        int playerLastAt;  // elimination round in which the player is last; 0: never
        bool won;
        float endsAt;
    } cases[] = {{"last at 40 s with 4 left", 2, false, 40},
                 {"last at 60 s with 3 left", 3, true, 60},
                 {"never last", 0, true, 80}};
    for (const Case& c : cases) {
        Race(GameLevelModel::Weedout, 4);
        // totalUseTime holds the moment of the next elimination and moves on after each one.
        manager->weedoutTime = manager->totalUseTime = 20;
        Set({500, 100, 200, 300, 400});
        int round = 0;
        // The limit of 200 seconds ends the loop if the race never finishes.
        while (!manager->isFinish && manager->playerUseTime < 200) {
            const float before = manager->totalUseTime;
            // The player is put last just for its own round. Before that its 500 leads, so the
            // opponents drop out from the back, cars[1] at 100 first.
            if (round + 1 == c.playerLastAt) cars[0]->moveLen = 0;
            RaceWorld::Steps(1);
            // A changed elimination time is the sign that a round has taken place.
            if (manager->totalUseTime != before) ++round;
        }
        EXPECT_TRUE(manager->isFinish) << c.name;
        EXPECT_EQ(world.data->IsWin, c.won) << c.name;
        EXPECT_NEAR(manager->playerUseTime, c.endsAt, 0.05f) << c.name;
        EXPECT_FALSE(cars[1]->gameObject()->activeSelf()) << c.name;  // the first one out
    }
}

TEST_F(CarManagerTest, AnEliminatedCarIsNoLongerRankedNearestOrTargeted) {
    Race(GameLevelModel::Weedout, 3);
    // An interval of one 0.02 second step makes the first step remove the last car, cars[1] at
    // 100.
    manager->weedoutTime = manager->totalUseTime = 0.02f;
    Set({500, 100, 200, 300});
    RaceWorld::Steps(1);
    ASSERT_FALSE(cars[1]->gameObject()->activeSelf());
    manager->weedoutTime = manager->totalUseTime = 1000;  // no more eliminations
    // Left behind where it stood: just behind the player now, or far ahead.
    Set({110, 100, 200, 300});
    RaceWorld::Steps(1);
    // The removed car stands 10 behind the player at 110 and would be nearest. Among those still
    // racing it is cars[2], 90 ahead.
    EXPECT_EQ(manager->GetNearestCar(cars[0]), cars[2]);
    EXPECT_FALSE(manager->opponentTip.shown) << "no opponent still racing is behind the player";
    cars[1]->moveLen = 5000;
    // Cars at 200 and 300 are ahead of 110, which makes third. Counting the removed car at 5000
    // would make it fourth.
    EXPECT_EQ(manager->GetPlayerRank(), 3);
    const auto& ahead = manager->GetPreCarList(cars[0], 3);
    // The cars ahead are listed nearest first: 200, then 300.
    EXPECT_EQ(ahead, (std::vector<CarMove*>{cars[2], cars[3]}));
    EXPECT_EQ(manager->carMoveList.size(), manager->propConList.size());
    EXPECT_EQ(manager->GetCarMoveSortList().size(), 4u) << "the ranking board still lists it";
}

TEST_F(CarManagerTest, TimeLimitWinsOnTheLastStepAndTimesOutAfterIt) {
    Race(GameLevelModel::LimitTime, 1);
    manager->totalPathLen = 1000;
    manager->totalUseTime = 10;
    // One step brings the clock to 9.99, still within the limit of 10, so reaching the line counts
    // as a win. The second race starts at 9.99 and passes the limit at 10.01.
    manager->playerUseTime = 9.97f;
    cars[0]->moveLen = 1000;
    RaceWorld::Steps(1);
    EXPECT_TRUE(manager->isFinish);
    EXPECT_TRUE(world.data->IsWin);

    Race(GameLevelModel::LimitTime, 1);
    manager->totalPathLen = 1000;
    manager->totalUseTime = 10;
    manager->playerUseTime = 9.99f;
    RaceWorld::Steps(1);
    EXPECT_TRUE(manager->isFinish);
    EXPECT_TRUE(world.data->IsPause());  // the revival offer pauses the race
    EXPECT_FALSE(world.data->IsWin);
    // Reviving reopens the race and moves the limit from 10 to 30 seconds.
    manager->Reborn();
    EXPECT_FALSE(manager->isFinish);
    EXPECT_FLOAT_EQ(manager->totalUseTime, 30);
}

TEST_F(CarManagerTest, EndlessAllowanceShrinksPerCheckpointDownToTheFloor) {
    Race(GameLevelModel::WuJing, 0);
    // The allowance starts at 60 and loses 5 at each checkpoint until it reaches 30: 60 - 6 * 5 =
    // 30 at the sixth, and the later ones stay there.
    manager->wujinInitTime = 60;
    manager->wujinReduceTime = 5;
    manager->wujinMinTime = 30;
    manager->totalUseTime = 60;
    const float lap = 1000;
    manager->totalPathLen = lap;
    std::vector<float> allowances;
    for (int k = 1; k <= 8; ++k) {
        // Puts the player right on the current finish line, so each step passes one checkpoint.
        cars[0]->moveLen = manager->totalPathLen;
        // The clock as it stands after the coming step. totalUseTime is a point in time, so
        // subtracting this leaves the allowance just granted.
        const float at = manager->playerUseTime + 0.02f;
        RaceWorld::Steps(1);
        allowances.push_back(manager->totalUseTime - at);
    }
    const float expected[] = {55, 50, 45, 40, 35, 30, 30, 30};
    for (size_t i = 0; i < allowances.size(); ++i)
        EXPECT_NEAR(allowances[i], expected[i], 1e-3f) << "checkpoint " << i + 1;
    // The count starts at 1, so eight checkpoints make 9.
    EXPECT_EQ(manager->wujinCircleCount, 9);
}

TEST_F(CarManagerTest, RankingQueries) {
    Race(GameLevelModel::Rank, 4);
    Set({300, 300, 100, 500, 400});
    // Cars at 500 and 400 are ahead of the player's 300, and cars[1], also at 300, is not counted.
    EXPECT_EQ(manager->GetPlayerRank(), 3);  // the tie counts the player ahead
    const auto& two = manager->GetPreCarList(cars[0], 2);
    ASSERT_EQ(two.size(), 2u);
    // Nearest first: the car at 400 comes before the one at 500. The leader below has no one ahead
    // and gets an empty list.
    EXPECT_EQ(two[0], cars[4]);
    EXPECT_EQ(two[1], cars[3]);
    EXPECT_TRUE(manager->GetPreCarList(cars[3], 2).empty());
    EXPECT_EQ(manager->GetNearestCar(cars[0]), cars[1]);
    cars[1]->moveLen = 200;
    EXPECT_EQ(manager->GetNearestCar(cars[0]), cars[1]);  // 100 behind ties 100 ahead: list order
    const auto sorted = manager->GetCarMoveSortList();
    // The list runs from the shortest distance to the longest, so the last place is at the front
    // and the leader at the back.
    EXPECT_EQ(sorted.front(), cars[2]);
    EXPECT_EQ(sorted.back(), cars[3]);
}

TEST_F(CarManagerTest, RubberBandActsOnEveryFortiethStep) {
    Race(GameLevelModel::Rank, 3);
    manager->totalPathLen = 100000;
    cars[0]->speed = 50;
    Set({1000, 1200, 800, 1100});
    for (CarMove* c : cars)
        c->maxSpeed = c->origMaxSpeed = 30;
    // Raised away from its own cap of 30, so that the return to it can be seen.
    cars[3]->maxSpeed = 99;
    // Race() set the step counter to 0, so 39 steps change nothing and the next one adjusts the
    // caps.
    RaceWorld::Steps(39);
    EXPECT_FLOAT_EQ(cars[1]->maxSpeed, 30);
    RaceWorld::Steps(1);
    EXPECT_FLOAT_EQ(cars[1]->maxSpeed, 30);   // 200 ahead: slowed to the player's speed - 20
    EXPECT_FLOAT_EQ(cars[2]->maxSpeed, 120);  // 200 behind: the player's speed + 70
    EXPECT_FLOAT_EQ(cars[3]->maxSpeed, 30);   // within reach: back to its own cap
    // The first result of 50 - 20 = 30 equals the starting cap. A player speed of 60 gives 40,
    // which shows that the cap really follows the player.
    cars[0]->speed = 60;
    RaceWorld::Steps(39);
    EXPECT_FLOAT_EQ(cars[1]->maxSpeed, 30);
    RaceWorld::Steps(1);
    EXPECT_FLOAT_EQ(cars[1]->maxSpeed, 40);
}

TEST_F(CarManagerTest, ALeaderAheadOfAStunnedPlayerSlowsToAStopNotBackwards) {
    // The player's speed minus 20 would be below zero for all three values, for example 0 - 20 =
    // -20 and 19.9 - 20 = -0.1. The cap has to stop at 0, or the leader would drive backwards.
    for (float playerSpeed : {0.0f, 5.0f, 19.9f}) {
        Race(GameLevelModel::Rank, 1);
        manager->totalPathLen = 100000;
        Set({300, 472});
        cars[0]->speed = playerSpeed;  // standing still: stays so
        cars[1]->isRunning = true;
        cars[1]->speed = cars[1]->maxSpeed = cars[1]->origMaxSpeed = 40;
        float lowestCap = 40, lowestSpeed = 40, lastLen = cars[1]->moveLen;
        bool backwards = false;
        // 200 steps cover five adjustments. The lowest values are tracked at every step, so a
        // short dip below zero would also be noticed.
        for (int i = 0; i < 200; ++i) {
            RaceWorld::Steps(1);
            lowestCap = std::min(lowestCap, cars[1]->maxSpeed);
            lowestSpeed = std::min(lowestSpeed, cars[1]->speed);
            backwards = backwards || cars[1]->moveLen < lastLen;
            lastLen = cars[1]->moveLen;
        }
        EXPECT_GE(lowestCap, 0.0f) << "player at " << playerSpeed;
        EXPECT_GE(lowestSpeed, 0.0f) << "player at " << playerSpeed;
        EXPECT_FALSE(backwards) << "player at " << playerSpeed;
    }
}

TEST_F(CarManagerTest, IndicatorShowsTheNearestOpponentBehindWithinReach) {
    Race(GameLevelModel::Rank, 3);
    manager->totalPathLen = 100000;
    // Two opponents are behind the player, by 50 and by 30, and the tip takes the closer one.
    Set({500, 450, 470, 600});
    cars[2]->xOffset = -9;
    RaceWorld::Steps(1);
    // A reference to the manager's own tip, so the checks below see the values of the latest step.
    const CarManager::OpponentTip& tip = manager->opponentTip;
    EXPECT_TRUE(tip.shown);
    EXPECT_EQ(tip.carId, cars[2]->carId);
    EXPECT_NEAR(tip.distance, 30, 1e-3f);
    // The side offset is mirrored and scaled to a share of the width: -9 gives 9 / 18 + 0.5 = 1,
    // one full edge.
    EXPECT_NEAR(tip.xPercent, 9.0f / 18 + 0.5f, 1e-5f);
    // The car at 300 is no substitute, being 200 behind, so nothing is shown.
    Set({500, 300, 497, 600});  // 3 behind: too close to show
    RaceWorld::Steps(1);
    EXPECT_FALSE(tip.shown);
    Set({500, 300, 400, 600});  // 100 behind: too far
    RaceWorld::Steps(1);
    EXPECT_FALSE(tip.shown);
}

TEST_F(CarManagerTest, EndlessOpponentsAreOneOfEachKindAtThePlayersLevel) {
    Race(GameLevelModel::WuJing, 0);
    // 203 is at level 3, so all five kinds are entered at level 3, the player's own kind among
    // them.
    manager->playerCarID = 203;
    manager->SetWujinOpponentIDList();
    EXPECT_EQ(manager->opponnetCarIDList, (std::vector<int>{103, 203, 303, 403, 503}));
}

}  // namespace
