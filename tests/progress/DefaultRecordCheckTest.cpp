// The release check of the default record: the shipped one suits a new player; a broken one is
// named with the key at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Resources.h"
#include "progress/DefaultRecordCheck.h"
#include "progress/MiniJson.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// Each line returned by the check becomes its own failure without ending the loop, so one run
// lists all faults of the shipped record.
TEST(DefaultRecordCheck, TheShippedRecordIsSound) {
    for (const auto& line : DefaultRecordCheck::Run())
        ADD_FAILURE() << line;
}

TEST(DefaultRecordCheck, ABrokenDefaultRecordIsNamedByItsKey) {
    // The cases start from the shipped record, so this test needs it to load and parse; both
    // results are used without a check. As the test above finds that record free of faults, a
    // fault found below comes from the case's own change.
    const json shipped = *MiniJson::Deserialize(*engine::Resources::LoadText("Data/PlayerData"));
    struct Case {
        const char* what;
        std::function<std::string()> text;
        const char* fault;
    };
    // Wraps a change to the record into a function that makes the case's text when called. The
    // inner function captures by value because `change` is gone once `with` returns, and it edits
    // a fresh copy, so no case sees another's change.
    auto with = [&](std::function<void(json&)> change) {
        return [=] {
            json r = shipped;
            change(r);
            return MiniJson::Serialize(r);
        };
    };
    // Each fault is only part of the expected line, and some stop at the key. In the "101|901"
    // case 101 is a real model, so the line must name 901 alone. Erasing a whole object, as the
    // last case does, is reported by the key inside it.
    const Case cases[] = {
        {"not JSON", [] { return std::string("{{{{"); }, "Data/PlayerData: not JSON"},
        {"no object", [] { return std::string("[1,2]"); }, "Data/PlayerData: not a JSON object"},
        {"no coins", with([](json& r) { r["Item"].erase("Coin"); }), "key Item/Coin: missing"},
        {"a negative count", with([](json& r) { r["Item"]["Jewel"] = -3; }),
         "key Item/Jewel: a negative count"},
        {"coins as text", with([](json& r) { r["Item"]["Coin"] = "1000"; }),
         "key Item/Coin: holds \"1000\", not an int"},
        {"no character", with([](json& r) { r["ModelState"] = ""; }),
         "key ModelState: a new player owns no character"},
        {"a character that does not exist", with([](json& r) { r["ModelState"] = "101|901"; }),
         "key ModelState: model 901 does not exist"},
        {"another character selected", with([](json& r) { r["SelectedModel"] = 201; }),
         "key SelectedModel: model 201 is not among the owned ones"},
        {"a list that is no list", with([](json& r) { r["LevelStarState"] = "1||2"; }),
         "key LevelStarState: holds \"1||2\", not a text of ints joined by |"},
        {"a tick count that is no number", with([](json& r) { r["StrengthRecoverLT"] = "soon"; }),
         "key StrengthRecoverLT: holds \"soon\""},
        {"the tutorial done", with([](json& r) { r["UIGuide"]["LevelInfoGuide"] = false; }),
         "key UIGuide/LevelInfoGuide: a new player has every tutorial step ahead"},
        {"a seasoned player", with([](json& r) { r["IsNewPlayer"] = false; }), "key IsNewPlayer"},
        {"level 3 open", with([](json& r) { r["CurrentChallengeLevel"] = 3; }), "key CurrentChallengeLevel"},
        {"a level beyond the last", with([](json& r) { r["SelectedLevel"] = 999; }),
         "key SelectedLevel: level 999 does not exist"},
        {"a loud volume", with([](json& r) { r["MusicVolume"] = 2.5; }),
         "key MusicVolume: a volume is 0 to 1"},
        {"an odd mode", with([](json& r) { r["GameMode"] = "Arcade"; }),
         "key GameMode: \"Arcade\" is not Level or WuJin"},
        {"a lost activity", with([](json& r) { r.erase("GamePlayingActivity"); }),
         "key GamePlayingActivity/Stage: missing"},
    };
    for (const auto& c : cases) {
        const auto faults = DefaultRecordCheck::Check(c.text());
        // One change may break more than one rule, so the expected fault may stand anywhere in the
        // list, and other lines are accepted beside it.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& l) {
            return l.find(c.fault) != std::string::npos;
        });
        // The case's name and the first fault go into the message, because a failure in the loop
        // would not otherwise tell which case it was.
        EXPECT_TRUE(found) << c.what << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

}  // namespace
