// The item spawner: laying order, the 1000 / 900 / 200 distances, one group and eleven objects
// per check, recycling (traffic by its own distance), pruning, insertion, and the entries' other
// info.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemWorld.h"
#include "engine/Pool.h"
#include "items/CoinProp.h"
#include "items/CreatePropManager.h"
#include "items/GuideItem.h"
#include "items/ItemOtherInfo.h"
#include "items/PropControl.h"
#include "items/RandomProp.h"
#include "race/CarMove.h"
#include "support/TableFixture.h"

namespace {

using items_test::ItemTest;

// Builds one entry in the table's text form: name, position and rotation separated by "^", numbers
// within a part by "*". x is the sideways offset, and z is the distance from the start of the
// group.
std::string Coin(float x, float z) {
    return "CoinProp^" + std::to_string(x) + "* 0* " + std::to_string(z) + "^0.0* 0.0* 0.0* 1.0";
}

// Builds a row of Id, Note and Content, with the entries joined by "|", as in
// "1,g1,CoinProp^...|CoinProp^...". An entry must not contain a comma, because commas separate the
// columns.
std::string Group(int id, const std::vector<std::string>& entries) {
    std::string content;
    for (const auto& e : entries)
        content += (content.empty() ? "" : "|") + e;
    return std::to_string(id) + ",g" + std::to_string(id) + "," + content;
}

// The player's car stands still unless a test sets moveLen, so every distance the spawner compares
// is known exactly. Tests then run frames up to the next check and read the spawner's counters and
// lists.
class SpawnerTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Twelve coins from 10 to 120, one more than a single check may spawn and all well within
        // reach.
        std::vector<std::string> dense;
        for (int i = 1; i <= 12; ++i)
            dense.push_back(Coin(0, 10.0f * i));
        // A group is as long as its last entry's distance, so group 1 takes up 200. Group 11 has
        // coins on both sides of the 900 limit, group 12 mixes a traffic car with a coin, and
        // group 5000 is the one that InsertGruop() puts in.
        tables.Write(
            "ItemGroupData",
            {"Id,Note,Content", Group(1, {Coin(0, 100), Coin(0, 200)}), Group(2, {Coin(5, 50), Coin(5, 100)}),
             Group(3, {"RandomProp^0* 0* 40^0*0*0*1^^7&15", "GuideItem^3* 0* 80^0*0*0*1^^0&2"}),
             Group(10, dense), Group(11, {Coin(0, 900), Coin(0, 901)}),
             Group(12, {"NormalCar1^-10* 0* 100^0*0*0*1", Coin(0, 110)}),
             Group(5000, {Coin(0, 0), Coin(0, 20), "BigCoinProp^0* 0* 40^0*0*0*1"})});
        Build();
        player = AddCar(CarType::PlayerCar, 0, 0);
        player->isRunning = false;  // the tests move it by hand
    }
    /// A spawner for `ids`, started (its first check has run).
    CreatePropManager* Spawner(std::vector<std::string> ids, bool endless = false) {
        auto* go = engine::GameObject::Create("CreatePropManager", root->transform());
        spawner = go->AddComponent<CreatePropManager>();
        // The list and state are set before any frame runs. The caller then starts the spawner,
        // either with StartUp() to lay groups by hand or with Steps(1), which also runs the first
        // check.
        spawner->runState = CreatePropManager::State::TestList;
        spawner->itemGroupIDList = std::move(ids);
        spawner->isWuJingModel = endless;
        return spawner;
    }
    // Each container is named after its group id and groupList keeps the laying order, so the
    // names show the sequence. Empty references are skipped.
    std::vector<std::string> LaidNames() const {
        std::vector<std::string> names;
        for (auto& g : spawner->groupList)
            if (g) names.push_back(g->gameObject()->name());
        return names;
    }
    /// Runs frames until the next check has run.
    void NextCheck() { Steps(CreatePropManager::kCheckFrames); }

    kr_test::TableFixture tables;
    CarMove* player = nullptr;
    CreatePropManager* spawner = nullptr;
};

// Seven calls on four groups go once through the list and then wrap to index 1, not 0, so "1"
// appears a single time. StartUp() lays nothing itself, or there would be eight names.
TEST_F(SpawnerTest, TheFirstGroupIsLaidOnceThenTheListRepeatsFromItsSecond) {
    for (bool endless : {false, true}) {
        Spawner({"1", "2", "3", "10"}, endless);
        spawner->StartUp();
        for (int i = 0; i < 7; ++i)
            spawner->CreateGroup();
        EXPECT_EQ(LaidNames(), (std::vector<std::string>{"1", "2", "3", "10", "2", "3", "10"})) << endless;
        // Removed at once, so that the second pass does not run beside the first pass's spawner.
        engine::GameObject::DestroyImmediate(spawner->gameObject());
    }
}

// With one group there is no second entry to wrap to, so the repeat has to fall back to the first
// instead of reading past the end.
TEST_F(SpawnerTest, AListOfOneGroupRepeatsThatGroup) {
    for (bool endless : {false, true}) {
        Spawner({"2"}, endless);
        spawner->StartUp();
        for (int i = 0; i < 3; ++i)
            spawner->CreateGroup();
        EXPECT_EQ(LaidNames(), (std::vector<std::string>{"2", "2", "2"})) << endless;
        engine::GameObject::DestroyImmediate(spawner->gameObject());
    }
}

TEST_F(SpawnerTest, GroupsAreLaidOnePerCheckUntil1000AheadOfThePlayer) {
    Spawner({"1"});
    Steps(1);  // start and the first check
    EXPECT_EQ(spawner->groupsLaid, 1);
    EXPECT_FLOAT_EQ(spawner->propGroupTotalLen, 200.0f);
    Steps(1);
    EXPECT_EQ(spawner->groupsLaid, 1) << "the check runs every sixth frame";
    // Each turn passes six frames and therefore exactly one check. Groups of 200 reach 1000 at the
    // fifth, and later checks lay nothing while the player stands still.
    for (int check = 2; check <= 8; ++check) {
        Steps(5);
        Steps(1);
        EXPECT_EQ(spawner->groupsLaid, std::min(check, 5)) << "check " << check;
    }
    EXPECT_FLOAT_EQ(spawner->propGroupTotalLen, 1000.0f) << "laying stops once 1000 ahead is reached";
    // The limit moves to 1000.5, just past the 1000 already laid, which is enough for one more
    // group.
    player->moveLen = 0.5f;
    NextCheck();
    EXPECT_EQ(spawner->groupsLaid, 6);
}

// The limit is inclusive: at 0 it takes the coin at 900 and leaves the one at 901, and at 1 it
// takes that too. The next check also lays a second group, but its coins start at 1801 and stay
// out of reach.
TEST_F(SpawnerTest, AnEntryExactly900AheadIsSpawnedOneBeyondWaits) {
    Spawner({"11"});
    Steps(1);
    ASSERT_EQ(spawner->usingItemContentList.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->usingItemContentList[0]->pathZ, 900.0f);
    player->moveLen = 1.0f;
    NextCheck();
    EXPECT_EQ(spawner->usingItemContentList.size(), 2u);
}

TEST_F(SpawnerTest, AtMostElevenObjectsAreSpawnedPerCheck) {
    Spawner({"10"});
    Steps(1);
    EXPECT_EQ(spawner->itemsSpawned, 11);
    EXPECT_EQ(spawner->itemContentListIndex, 11);
    NextCheck();
    // A lower bound, because this check also lays another group whose coins are within reach and
    // may be spawned along with the twelfth.
    EXPECT_GE(spawner->itemsSpawned, 12);
}

TEST_F(SpawnerTest, ObjectsStrictlyMoreThan200BehindAreReturned) {
    Spawner({"1"});
    Steps(1);
    const size_t out = spawner->usingItemContentList.size();
    ASSERT_EQ(out, 2u);
    // Kept by transform because recycling only deactivates the object and hands it to the pool, so
    // it can still be examined afterwards.
    engine::Transform* first = spawner->usingItemContentList[0]->selfTrans.get();
    player->moveLen = 300.0f;  // the line is at 100: the coin at 100 stays
    NextCheck();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(spawner->itemsRecycled, 0);
    // The line is now at 100.5, so the coin at 100 goes back while the one at 200 stays.
    player->moveLen = 300.5f;
    NextCheck();
    EXPECT_EQ(spawner->itemsRecycled, 1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(engine::PoolManager::Pools("ItemPool").IsSpawned(first->gameObject()));
}

// Collecting hides a coin but does not return it; only the distance check does. A group can be
// pruned once its container is empty and more than two groups are laid, so a collected coin keeps
// its group alive until it is recycled.
TEST_F(SpawnerTest, ACollectedCoinStaysInItsGroupUntilRecycledAndOnlyEmptyGroupsArePruned) {
    Spawner({"1"});
    Steps(1);
    engine::Transform* container = spawner->groupList[0].get();
    auto* coin = spawner->usingItemContentList[0]->selfTrans->gameObject()->GetComponent<CoinProp>();
    coin->GetItem(Prop(player));
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->transform()->parent(), container) << "collected, but still in its group";
    // The player drives on: the first group's coins go back, but with two groups laid it stays.
    player->moveLen = 420.0f;
    NextCheck();
    EXPECT_EQ(coin->transform()->parent(), engine::PoolManager::Pools("ItemPool").transform());
    // At 420 the line is at 220, so the coins at 100 and 200 have both gone back. The container
    // has to be looked at now, before the next check prunes it.
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_EQ(spawner->groupList.size(), 2u);
    EXPECT_EQ(spawner->groupsPruned, 0);
    // With a third group laid the empty one goes, and its handled entries with it.
    NextCheck();
    EXPECT_EQ(spawner->groupsPruned, 1);
    EXPECT_EQ(spawner->groupList.size(), 2u);
    // The cursor counts the handled entries at the front of the list. When those are removed it
    // must move back with them, or it would skip entries that are still to be spawned.
    EXPECT_EQ(spawner->itemContentListIndex, 0);
}

// The gap is measured from the player's position at the last accepted insertion, which was 50: at
// 249 it is 199 and refused, at 250 it is exactly 200 and accepted.
TEST_F(SpawnerTest, InsertionsStandAheadAtLeast200ApartAndTheNextCheckSpawnsThem) {
    Spawner({"2"});
    Steps(1);
    player->moveLen = 50.0f;
    spawner->InsertGruop();
    EXPECT_EQ(spawner->insertCount, 1) << "the very first insertion is always taken";
    player->moveLen = 249.0f;
    spawner->InsertGruop();
    EXPECT_EQ(spawner->insertCount, 1) << "within 200 of the last one";
    // The inserted entries stand reversed at the spawn cursor, 100 ahead of where the player was.
    const int cursor = spawner->itemContentListIndex;
    ASSERT_GE(static_cast<int>(spawner->itemContentList.size()), cursor + 3);
    // Group 5000 has entries at 0, 20 and 40 and starts at 50 + 100 = 150. Reversed, the one at
    // 190 comes first and the one at 150 last.
    EXPECT_FLOAT_EQ(spawner->itemContentList[cursor]->pathZ, 50.0f + 100.0f + 40.0f);
    EXPECT_FLOAT_EQ(spawner->itemContentList[cursor + 2]->pathZ, 150.0f);
    const int before = spawner->itemsSpawned;
    const float laid = spawner->propGroupTotalLen;
    NextCheck();
    EXPECT_GE(spawner->itemsSpawned - before, 3);
    EXPECT_EQ(spawner->itemContentList.size() > 0, true);
    EXPECT_GE(spawner->propGroupTotalLen, laid) << "insertion does not move the laid length";
    player->moveLen = 250.0f;
    spawner->InsertGruop();
    EXPECT_EQ(spawner->insertCount, 2);
}

// A traffic car drives away from where it was laid, so its entry's distance says nothing about
// where it is. With the player at 500 the entry at 100 is behind the line at 300, but the car at
// 400 stays until the line reaches 400.5.
TEST_F(SpawnerTest, ATrafficCarIsReturnedByItsOwnDistanceNotItsEntry) {
    Spawner({"12"});
    Steps(1);
    CarMove* car = nullptr;
    for (ItemContentStru* e : spawner->usingItemContentList)
        if (e->isCar) car = e->selfTrans->gameObject()->GetComponent<CarMove>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isRunning);
    EXPECT_FLOAT_EQ(car->xOffset, -10.0f);
    car->speed = car->maxSpeed = 0.0f;  // it waits where the test puts it
    car->moveLen = 400.0f;              // it drove on
    player->moveLen = 500.0f;           // its entry (100) is far behind the line (300)
    NextCheck();
    EXPECT_TRUE(car->gameObject()->activeSelf());
    player->moveLen = 600.5f;
    NextCheck();
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_FALSE(car->isRunning);
}

// The last field of an entry carries the extra numbers, "7&15" for the box's id and propId.
// CreateOtherInfo() gives back the same text, so saving and loading agree.
TEST_F(SpawnerTest, OtherInfoSetsTheBoxItemAndTheMarkerStep) {
    Spawner({"3"});
    Steps(1);
    RandomProp* box = nullptr;
    GuideItem* marker = nullptr;
    for (ItemContentStru* e : spawner->usingItemContentList) {
        if (auto* b = e->selfTrans->gameObject()->GetComponent<RandomProp>()) box = b;
        if (auto* g = e->selfTrans->gameObject()->GetComponent<GuideItem>()) marker = g;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(box->id, 7);
    EXPECT_EQ(box->propId, 15);
    EXPECT_EQ(marker->curStep, GameGuideStep::UseCurProp);
    EXPECT_EQ(ItemOtherInfo::Instance().CreateOtherInfo(box->transform()), "7&15");
    // A marker needs both parts; a box takes the first alone.
    EXPECT_THROW(ItemOtherInfo::Instance().SetOtherInfoOfTrans(marker->transform(), "4"), std::exception);
    // A single number changes only the id, and an empty text changes nothing, so values set
    // earlier survive both calls.
    ItemOtherInfo::Instance().SetOtherInfoOfTrans(box->transform(), "9");
    EXPECT_EQ(box->id, 9);
    EXPECT_EQ(box->propId, 15);
    ItemOtherInfo::Instance().SetOtherInfoOfTrans(box->transform(), "");
    EXPECT_EQ(box->id, 9);
    EXPECT_EQ(ItemOtherInfo::VectorToString({1.0f, -2.5f, 0.0f}), "1.0* -2.5* 0.0");
    EXPECT_EQ(ItemOtherInfo::StringToVector("1.0* -2.5* 3"), engine::Vector3(1.0f, -2.5f, 3.0f));
}

}  // namespace
