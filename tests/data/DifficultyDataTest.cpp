// The shape of the level map's difficulty in the shipped tables: opponents that run at paces of
// their own rather than a fixed step below the player's kart, fields with a leader and a
// straggler, and fields that close in on the player's kart along the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "data/GameLevelData.h"
#include "data/GlobalConst.h"
#include "data/ModelData.h"
#include "support/EngineFixture.h"

namespace {

/// The mean top speed of the five kinds' karts at `level`: what a player at that stage drives.
float MeanKart(int level) {
    float sum = 0.0f;
    for (int kind = 1; kind <= 5; ++kind)
        sum += ModelData::Instance().GetRunSpeed(kind * 100 + level);
    return sum / 5.0f;
}

/// The character level of a player who has upgraded as the map goes: one more every 11 levels.
int StageLevel(int level) {
    return std::min(5, 1 + (level - 1) / 11);
}

class DifficultyDataTest : public kr_test::EngineTest {};

TEST_F(DifficultyDataTest, OpponentsRunAtPacesOfTheirOwnNotAFixedStepBelowThePlayer) {
    ModelData& models = ModelData::Instance();
    std::set<int> gaps;  // tenths of a unit, player's top speed less the opponent's
    for (int kind = 1; kind <= 5; ++kind)
        for (int level = 1; level <= 5; ++level) {
            const int id = kind * 100 + level;
            gaps.insert(static_cast<int>((models.GetRunSpeed(id) - models.GetOppRunSpeed(id)) * 10.0f));
        }
    EXPECT_GT(gaps.size(), 5u) << "every model's opponent trails its own kart by the same step";
}

TEST_F(DifficultyDataTest, FieldsHaveALeaderAndAStragglerAndCloseInAlongTheMap) {
    GameLevelData& levels = GameLevelData::Instance();
    ModelData& models = ModelData::Instance();
    const int last = GlobalConst::MaxLevel();
    ASSERT_GE(last, 22);
    // The field's mean pace against the stage's kart, over the first and the last eleven levels.
    float early = 0.0f, late = 0.0f;
    for (int level = 1; level <= last; ++level) {
        const auto field = levels.GetOpponentList(level);
        ASSERT_TRUE(field && !field->empty()) << "level " << level;
        std::vector<float> speeds;
        for (int id : *field)
            speeds.push_back(models.GetOppRunSpeed(id));
        const auto [slowest, fastest] = std::minmax_element(speeds.begin(), speeds.end());
        if (speeds.size() >= 4 && levels.GetGameLevelModel(level) == "Rank") {
            EXPECT_GE(*fastest - *slowest, 2.0f) << "level " << level << ": a field of one pace";
        }
        float mean = 0.0f;
        for (float s : speeds)
            mean += s / static_cast<float>(speeds.size());
        const float pace = mean / MeanKart(StageLevel(level));
        if (level <= 11) early += pace / 11.0f;
        if (level > last - 11) late += pace / 11.0f;
    }
    EXPECT_GT(late, early + 0.04f) << "the last levels' fields are no closer than the first ones'";
}

}  // namespace
