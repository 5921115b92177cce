// The level map's layout as the release check reads it: every level needs a place of three numbers.
#include <gtest/gtest.h>

#include "data/LevelItemJsonData.h"
#include "support/EngineFixture.h"

namespace {

// A bad layout never throws: each case comes back as text in problems, beside a full set of
// places.
TEST(LevelMapData, ALayoutCutShortEmptyOrWronglyTypedIsAFault) {
    const struct {
        const char* what;
        std::optional<std::string> text;
        const char* fault;
    } cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"empty", "", "is not a JSON object"},
        {"cut short", R"({"level0":"100|0|0","level1":"2)", "does not parse"},
        {"a list", R"(["100|0|0"])", "is not a JSON object"},
        {"a number for a place", R"({"level0":100,"level1":"300|0|0"})",
         "(level0: 100) is not three numbers"},
        {"two numbers", R"({"level0":"100|0","level1":"300|0|0"})", "is not three numbers"},
        {"a word", R"({"level0":"100|up|0","level1":"300|0|0"})", "is not three numbers"},
        {"a level left out", R"({"level0":"100|0|0"})", "no place for level 2 (key level1)"},
    };
    for (const auto& c : cases) {
        const level_map::Places read = level_map::ReadPlaces(c.text, 2);
        // ASSERT and not EXPECT, since front() on an empty list is undefined.
        ASSERT_FALSE(read.problems.empty()) << c.what;
        EXPECT_NE(read.problems.front().find(c.fault), std::string::npos)
            << c.what << ": " << read.problems.front();
        // The list keeps one slot per level asked for even when the layout is faulty.
        EXPECT_EQ(read.places.size(), 2u) << c.what;
    }
    // Keys count from zero and messages from one: level1 is level 2 and lands in places[1]. The
    // space before 300 is allowed.
    const level_map::Places good = level_map::ReadPlaces(R"({"level0":"100|0|0","level1":" 300|-20|0"})", 2);
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.places[1], engine::Vector3(300, -20, 0));
}

TEST(LevelMapData, TheShippedLayoutPlacesEveryLevel) {
    // Comparing with an empty list, and not just asking empty(), makes a failure print the faults
    // themselves.
    EXPECT_EQ(CheckLevelMapData(), std::vector<std::string>{});
}

}  // namespace
