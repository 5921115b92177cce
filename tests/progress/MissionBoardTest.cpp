// The mission board: every mission type's progress from the race counters, completion during the
// race or at a won finish, the stars, the HUD slots, and levels whose mission cells are broken.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "progress/DailyMissionCheckManager.h"
#include "progress/MissionBoard.h"
#include "race/CarManager.h"
#include "race/GameData.h"
#include "race/RaceSetup.h"
#include "support/RecordFixture.h"
#include "support/TableFixture.h"

namespace {

using MT = MissionType;

/// One mission of each type, id = type + 1.
const std::vector<std::string> kMissions = {
    "Id,MissionType,Desc,GameDes,Icon",    "1,LimitTime,d,Beat the clock,i",
    "2,Ranking,d,Place N or better,i",     "3,Coin,d,Collect N coins,i",
    "4,Crash,d,Fewer than N bumps,i",      "5,Item,d,Use N items,i",
    "6,BeHitByItem,d,Fewer than N hits,i", "7,SpeedUp,d,Start N speed-ups,i",
    "8,CrashCar,d,Knock away N cars,i"};

// Race() builds the scene that most tests here use: GameData holds the counters, CarManager the
// times, and MissionBoard turns both into progress texts, completed missions and stars. The three
// pointers are replaced by each call of Race(), so after Engine::Reset() a test must call it again
// before using them.
class MissionBoardTest : public kr_test::RecordTest {
protected:
    /// A race scene's state, race manager and board on level `level` of `levelRows`.
    void Race(const std::vector<std::string>& levelRows, int level = 1) {
        // The tables are written before the components are added, so that the board finds the
        // missions and levels of this test when it starts.
        tables.Write("MissionData", kMissions);
        std::vector<std::string> rows{"Id,MissionIdList,MissionNumList"};
        rows.insert(rows.end(), levelRows.begin(), levelRows.end());
        tables.Write("LevelData", rows);
        // The setup is shared state that outlives a scene. Clearing it first drops an endless flag
        // or a level left by an earlier race.
        RaceSetup::Current() = {};
        RaceSetup::Current().level = level;
        engine::GameObject* manager = engine::GameObject::Create("Manager");
        data = manager->AddComponent<GameData>();
        // The race manager and the board are children of the object that carries GameData, the
        // same shape in which the endless tests below build their scene.
        race = engine::GameObject::Create("CarManager", manager->transform())->AddComponent<CarManager>();
        board =
            engine::GameObject::Create("MissionBoard", manager->transform())->AddComponent<MissionBoard>();
        // One frame lets the new components start. The tests read missionList right after Race(),
        // so it must be filled by then.
        Frames(1);
    }
    // at() throws when the board has fewer missions than expected, so a short list ends the test
    // instead of reading past the end.
    const MissionBoard::MissionStruct& Mission(size_t i) const { return board->missionList.at(i); }

    kr_test::TableFixture tables;
    GameData* data = nullptr;
    CarManager* race = nullptr;
    MissionBoard* board = nullptr;
};

TEST_F(MissionBoardTest, EachTypeCountsItsCounterAndCompletesWhenItsRuleHolds) {
    // Coin, Item, SpeedUp and CrashCar are goals to reach and complete during the race. Crash and
    // BeHitByItem are limits to stay below, and Ranking is a place to hold, so these wait for the
    // finish. That is why the two expectations are separate columns.
    struct Case {
        MT type;
        int target;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(GameData&, int);
        int value;
        bool duringRace;  // complete as soon as the count is reached
        bool atWonFinish;
        const char* text;
    } cases[] = {
        {MT::Coin, 30, [](GameData& d, int v) { d.SetCurCoin(v); }, 30, true, true, "30I30"},
        {MT::Coin, 30, [](GameData& d, int v) { d.SetCurCoin(v); }, 29, false, false, "29I30"},
        {MT::Item, 2, [](GameData& d, int v) { d.SetItemUseCount(v); }, 2, true, true, "2I2"},
        {MT::SpeedUp, 3, [](GameData& d, int v) { d.SetSpeeedUpCount(v); }, 1, false, false, "1I3"},
        {MT::CrashCar, 2, [](GameData& d, int v) { d.SetCrashCarCount(v); }, 5, true, true, "5I2"},
        {MT::Crash, 3, [](GameData& d, int v) { d.SetCrashCount(v); }, 2, false, true, "2I3"},
        {MT::Crash, 3, [](GameData& d, int v) { d.SetCrashCount(v); }, 3, false, false, "3I3"},
        {MT::BeHitByItem, 1, [](GameData& d, int v) { d.SetBeHitCount(v); }, 0, false, true, "0I1"},
        {MT::BeHitByItem, 1, [](GameData& d, int v) { d.SetBeHitCount(v); }, 1, false, false, "1I1"},
        // A ranking mission shows the place held, its target is in its words.
        {MT::Ranking, 3, [](GameData& d, int v) { d.SetRank(v); }, 3, false, true, "3rd"},
        {MT::Ranking, 3, [](GameData& d, int v) { d.SetRank(v); }, 4, false, false, "4th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MissionTypeName(c.type)) + " " + c.text);
        // Each row starts from an empty scene, so counters and stars from the row before cannot
        // leak in.
        engine::Engine::Reset();
        // The missions table gives each type the id one above its enum value, so a Coin row with
        // target 30 becomes the level row "1,3,30".
        const int id = static_cast<int>(c.type) + 1;
        Race({"1," + std::to_string(id) + "," + std::to_string(c.target)});
        ASSERT_EQ(board->missionList.size(), 1u);
        // A ranking mission has no text until a place has been set, while the counting missions
        // start at zero.
        EXPECT_EQ(Mission(0).countText, c.type == MT::Ranking ? "" : "0I" + std::to_string(c.target));
        // No frame runs between the setter and the checks, so the board must react to the change
        // within the setter call itself.
        c.set(*data, c.value);
        EXPECT_EQ(Mission(0).countText, c.text);
        // For example, 2 bumps with a limit of 3 are good so far but not complete, since more
        // bumps may follow before the line.
        EXPECT_EQ(Mission(0).isComplete, c.duringRace);
        EXPECT_EQ(data->StarCount, c.duringRace ? 1 : 0);
        data->IsWin = true;
        // The finish check runs after IsWin is set. Missions completed during the race pass
        // through it again and must not add a second star or a second id.
        board->CheckMission();
        EXPECT_EQ(Mission(0).isComplete, c.atWonFinish);
        EXPECT_EQ(data->StarCount, c.atWonFinish ? 1 : 0) << "a mission counts once";
        EXPECT_EQ(data->completeMissionIds, c.atWonFinish ? std::vector<int>{id} : std::vector<int>{});
    }
}

TEST_F(MissionBoardTest, TimeLimitShowsSecondsAndHundredthsLeftAndCompletesAtAWonFinish) {
    // Here 12.5 seconds left become 12 seconds and 50 hundredths. The target of 57 does not appear
    // in the text, and time below zero shows as "0:00".
    EXPECT_EQ(MissionBoard::ProgressText(MT::LimitTime, 12.5f, 57), "12:50");
    EXPECT_EQ(MissionBoard::ProgressText(MT::LimitTime, -3.0f, 57), "0:00");
    // The hundredths as the race clock shows them at the same moment (cut, not rounded).
    EXPECT_EQ(MissionBoard::ProgressText(MT::LimitTime, 21.517f, 57), "21:51");
    // Mission 1 is the time limit of 57 seconds and mission 3 asks for 10 coins.
    Race({"1,1|3,57|10"});
    EXPECT_TRUE(board->isUpdateLimitTimeCheck);
    race->totalUseTime = 57.0f;
    // The time left is the total minus the time used: 57 - 44.5 = 12.5, shown as "12:50" after one
    // frame.
    race->playerUseTime = 44.5f;
    data->SetIsPause(false);
    Frames(1);
    EXPECT_EQ(Mission(0).countText, "12:50");
    EXPECT_EQ(Mission(1).desText, "Collect 10 coins") << "the target stands for N";
    board->CheckMission();
    EXPECT_TRUE(Mission(0).isComplete);
    // The coin mission stays open because no coins were collected, so the time limit alone gives
    // the star.
    EXPECT_EQ(data->StarCount, 1);

    // Over the limit (a revival's extra time spent) the mission fails at the line.
    engine::Engine::Reset();
    Race({"1,1,57"});
    race->totalUseTime = 57.0f;
    // Half a second over the limit leaves 57 - 57.5 = -0.5, which is enough to fail.
    race->playerUseTime = 57.5f;
    board->CheckMission();
    EXPECT_FALSE(Mission(0).isComplete);
}

TEST_F(MissionBoardTest, ThreeCompletedMissionsAreThreeStarsAndTheRankTargetIsTheRankingMissions) {
    // Ids and targets pair up by position: finish second or better, collect 20 coins, use 1 item.
    // The board takes minRank from the ranking mission's target, here 2.
    Race({"1,2|3|5,2|20|1"});
    EXPECT_EQ(board->minRank, 2);
    data->SetCurCoin(25);
    data->SetItemUseCount(1);
    data->SetRank(1);
    data->IsWin = true;
    board->CheckMission();
    EXPECT_EQ(data->StarCount, 3);
    // The ids stand in the order of completion, not in that of the table. Coins and items complete
    // in their setters, the ranking mission last, at the finish check.
    EXPECT_EQ(data->completeMissionIds, (std::vector<int>{3, 5, 2}));
}

TEST_F(MissionBoardTest, TheHudSlotsShowProgressDescriptionAndTheMark) {
    // The level has two missions, 10 coins and fewer than 2 bumps, for three slots, so the last
    // slot has nothing to show.
    Race({"1,3|4,10|2"});
    std::vector<engine::Transform*> slots;
    for (int i = 0; i < 3; ++i) {
        engine::Transform* slot = engine::GameObject::Create("Slot" + std::to_string(i))->transform();
        // The board looks up the children of a slot by name, so "Count", "Desc" and "Complete"
        // must match exactly.
        for (const char* child : {"Count", "Desc"})
            engine::GameObject::Create(child, slot)->AddComponent<engine::UILabel>("");
        engine::GameObject::Create("Complete", slot);
        slots.push_back(slot);
    }
    // The slots are attached after the board has started, so this call must fill in the present
    // state at once and not wait for the next change.
    board->SetMissionSlots(slots);
    auto text = [&](int i, const char* child) {
        return slots[i]->Find(child)->gameObject()->GetComponent<engine::UILabel>()->text();
    };
    EXPECT_EQ(text(0, "Count"), "0/10") << "the slot shows a slash for the I";
    EXPECT_EQ(text(1, "Desc"), "Fewer than 2 bumps");
    EXPECT_FALSE(slots[0]->Find("Complete")->gameObject()->activeSelf());
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf()) << "a level of two missions hides the third slot";
    data->SetCurCoin(12);
    // The count is not capped at the target, and the mark appears with the same setter call.
    EXPECT_EQ(text(0, "Count"), "12/10");
    EXPECT_TRUE(slots[0]->Find("Complete")->gameObject()->activeSelf());
}

TEST_F(MissionBoardTest, BrokenMissionCellsAreSkippedAndTheRestCount) {
    kr_test::LogCapture log;
    // Level 1 names the unknown mission 99 between two good ones. The missions after it must
    // survive, so the list becomes 3 and 5.
    Race({"1,3|99|5,10|1|2", "2,3|5,10", "3,3|x|5,1|2|3", "4,3|5|7|8,1|1|1|1"}, 1);
    ASSERT_EQ(board->missionList.size(), 2u) << "an unknown mission is left out";
    EXPECT_EQ(Mission(1).id, 5);
    EXPECT_TRUE(log.Contains("mission 99 is left out"));
    engine::Engine::Reset();
    // Level 2 has two missions but one target. The second has nothing to be measured against and
    // is dropped, while the first stays.
    Race({"1,3|99|5,10|1|2", "2,3|5,10"}, 2);
    EXPECT_EQ(board->missionList.size(), 1u) << "a mission without a target is left out";
    engine::Engine::Reset();
    // One entry that is not a number makes the whole id list unusable, unlike an unknown number,
    // which costs just its own mission.
    Race({"3,3|x|5,1|2|3"}, 3);
    EXPECT_TRUE(board->missionList.empty()) << "a broken list cell gives no missions";
    // Without a ranking mission the rank target stays at 5.
    EXPECT_EQ(board->minRank, 5);
    engine::Engine::Reset();
    Race({"4,3|5|7|8,1|1|1|1"}, 4);
    EXPECT_EQ(board->missionList.size(), 3u) << "three slots at most";
}

TEST_F(MissionBoardTest, EndlessRunsHaveNoMissions) {
    // Race() cannot be used here because it clears the setup and with it this flag, so the scene
    // is built by hand. The flag must be set before the board starts, since the board then stays
    // empty and switches its own object off.
    RaceSetup::Current().endless = true;
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    data = manager->AddComponent<GameData>();
    board = engine::GameObject::Create("MissionBoard", manager->transform())->AddComponent<MissionBoard>();
    Frames(1);
    EXPECT_TRUE(board->missionList.empty());
    EXPECT_FALSE(board->gameObject()->activeSelf());
    // A count that would complete a coin mission in a level gives no star when there are no
    // missions.
    data->SetCurCoin(100);
    EXPECT_EQ(data->StarCount, 0);
}

}  // namespace

namespace {

TEST_F(MissionBoardTest, TheDailyMissionsCountThePlayersItemUsesOfEveryRace) {
    // The board of an endless run hides itself and has no missions, yet item uses must still reach
    // the daily missions, so the same steps run for both kinds of race.
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "level");
        engine::Engine::Reset();
        // The daily counters belong to a singleton that Engine::Reset() is not relied on to clear,
        // so it is made anew for each round.
        DailyMissionCheckManager::ResetInstance();
        Race({"1,3,10"});
        if (endless) {
            // Race() has just cleared the setup and built a level scene. The flag is set after
            // that, and the scene is then replaced by one that starts as an endless run.
            RaceSetup::Current().endless = true;
            engine::Engine::Reset();
            engine::GameObject* manager = engine::GameObject::Create("Manager");
            data = manager->AddComponent<GameData>();
            engine::GameObject::Create("MissionBoard", manager->transform())->AddComponent<MissionBoard>();
            Frames(1);
        }
        // Row 1 of the daily missions counts item uses.
        data->SetItemUseCount(1);
        const int once = DailyMissionCheckManager::Instance().missionList.at(0).missionCurCount;
        EXPECT_GE(once, 1);
        data->SetItemUseCount(2);
        // Raising the race total from 1 to 2 must add one use. Adding the new total instead would
        // count the first use twice.
        EXPECT_EQ(DailyMissionCheckManager::Instance().missionList.at(0).missionCurCount, once + 1);
    }
}

}  // namespace
