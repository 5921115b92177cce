// The race the record chooses: what the race scene's builder hands the race.
#include <gtest/gtest.h>

#include "progress/ExchangeActivity.h"
#include "progress/PlayerData.h"
#include "progress/RaceChoice.h"
#include "support/RecordFixture.h"

namespace {

// The activity switch is static and would carry a test's value into the next one, so it is put
// back to true after each test.
class RaceChoiceTest : public kr_test::RecordTest {
protected:
    void TearDown() override {
        ExchangeActivity::enabled = true;
        RecordTest::TearDown();
    }
};

TEST_F(RaceChoiceTest, TheRecordsSelectionBecomesTheRace) {
    PlayerData& r = Record();
    r.SetGameMode(PlayerData::GameMode::Level);
    r.SetSelectedLevel(7);
    r.SetSelectedModel(305);
    // The record holds a flag, and the race gets a factor: 1 becomes a coin multiplier of 2.
    r.SetForeverDoubleCoin(1);
    r.SetCurrentChallengeLevel(9);
    const RaceSetup level = RaceSetupFromRecord(r);
    EXPECT_FALSE(level.endless);
    EXPECT_EQ(level.level, 7);
    EXPECT_EQ(level.playerModel, 305);
    EXPECT_EQ(level.coinMultiplier, 2);
    EXPECT_EQ(level.openLevel, 9);
    r.SetGameMode(PlayerData::GameMode::WuJin);
    EXPECT_TRUE(RaceSetupFromRecord(r).endless);
}

TEST_F(RaceChoiceTest, EggsShowWhileTheActivityRunsOutsideTheReviewBuild) {
    struct Case {
        bool activity;
        const char* distribution;  // nullptr: no settings object, the record's pay version
        bool eggs;
    };
    // Eggs need the activity switched on and a version other than "ShenHe". With no function set,
    // the record's own pay version decides, and the default record lets eggs show.
    for (const Case& c : {Case{true, nullptr, true}, Case{true, "LiBaoHei", true},
                          Case{true, "ShenHe", false}, Case{false, "LiBaoBai", false}}) {
        ExchangeActivity::enabled = c.activity;
        if (c.distribution) {
            PlayerData::listeners.distributionPayVersion = [d = std::string(c.distribution)] { return d; };
        } else {
            PlayerData::listeners.distributionPayVersion = nullptr;
        }
        const RaceSetup s = RaceSetupFromRecord(Record());
        EXPECT_EQ(s.colorEggs, c.eggs) << (c.distribution ? c.distribution : "record") << " " << c.activity;
        // The chance is handed over even when eggs are off, so a user of the setup has to look at
        // colorEggs first.
        EXPECT_FLOAT_EQ(s.colorEggChance, ExchangeActivity::GetProbability());
    }
}

}  // namespace
