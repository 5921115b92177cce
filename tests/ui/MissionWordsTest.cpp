// A level's missions read the same where the player meets them: on the briefing, on the race's
// board and on the result; a ranking mission counts the place held, and a time mission's time is
// the race clock's at the same moment.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "support/TableFixture.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GameUIManager.h"
#include "ui/LevelInfoControllor.h"
#include "ui/MenuFixture.h"

namespace {

/// "m:ss:hh" or "s:hh" as hundredths of a second.
int Hundredths(const std::string& clock) {
    int a = 0, b = 0, c = 0;
    if (std::sscanf(clock.c_str(), "%d:%d:%d", &a, &b, &c) == 3) return (a * 60 + b) * 100 + c;
    if (std::sscanf(clock.c_str(), "%d:%d", &a, &b) == 2) return a * 100 + b;
    return -1;
}

class MissionWordsTest : public kr_test::MenuTest {};

TEST_F(MissionWordsTest, TheBriefingTheRaceAndTheResultReadOneTextAndOneTime) {
    kr_test::TableFixture tables;
    tables.CopyShipped();
    // Level 5 beats a clock: the time, the podium and coins.
    tables.SetFields("LevelData", 5, 1, {"1|10|4", "40|3|20"});
    Record().SetCurrentChallengeLevel(5);
    ASSERT_TRUE(OpenMenu());
    LevelInfoControllor* info = Box<LevelInfoControllor>(M::LevelInfo);
    info->InitData(5);
    Menu().ShowModule(M::LevelInfo);
    ui.Frames(2);
    std::vector<std::string> briefing;
    for (int i = 1; i <= 3; ++i)
        briefing.push_back(ui.Text(M::LevelInfo, "LeftPanel/TaskItem" + std::to_string(i) + "/Text"));
    EXPECT_EQ(briefing[1], "Finish on the podium");

    ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
    ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
    ui.Wait(3.0f);
    const std::string board = "TopLeft/Missions/Mission";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui.Text(M::GamePlayerUI, board + std::to_string(i) + "/Desc"), briefing[i]) << i;
    // The podium's count is the place the rank badge shows, not a fraction.
    const std::string badge = "TopLeft/RankPanel/";
    EXPECT_EQ(ui.Text(M::GamePlayerUI, board + "1/Count"),
              ui.Text(M::GamePlayerUI, badge + "RankText") + ui.Text(M::GamePlayerUI, badge + "RankDesc"));
    // One moment, one time: the mission's time left is the clock's, to the hundredth.
    for (int frame = 0; frame < 30; ++frame) {
        const std::string clock = ui.Text(M::GamePlayerUI, "TopLeft/TimePanel/TimeText");
        const std::string left = ui.Text(M::GamePlayerUI, board + "0/Count");
        ASSERT_GT(Hundredths(clock), 0) << clock;
        EXPECT_EQ(Hundredths(left), Hundredths(clock)) << left << " beside " << clock;
        ui.Frames(1);
    }

    CarManager* race = CarManager::Instance.get();
    race->playerCarMove->moveLen = race->totalPathLen + 1;
    ASSERT_TRUE(ui.RunUntil(
        [this] {
            if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
            return GameEndingScoreControllor::Instance && GameEndingScoreControllor::Instance->isShown;
        },
        20));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui.Text(M::GameEndingScore, "LevelPanel/Right/Missions/Row" + std::to_string(i) + "/Text"),
                  briefing[i])
            << i;
}

}  // namespace
