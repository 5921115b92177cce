// Design events, skill-use counters and the local analytics log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "platform/AnalyticsLog.h"
#include "services/AttributionReporter.h"
#include "services/GAManager.h"
#include "support/TempDir.h"

namespace {

TEST(GAManager, FieldListsKeepTheFirstOfEachKeyAndSkipBrokenLines) {
    // The first a wins, so a=3 is dropped. "=4" has no key, "no equals" has no separator and "c="
    // has no value, so those three lines give no entry.
    const auto dict = GAManager::PropsStringToDict("a=1\nb=2\na=3\n=4\nno equals\nc=");
    EXPECT_EQ(dict, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(GAManager::PropsStringToDict("").empty());
}

TEST(GAManager, SkillCountersBelongToOneRace) {
    GAManager::initUseSkill();
    GAManager::AddUseSkill(1);
    // Clears the use of skill 1 counted above; without it the text below would not read
    // useSpeedup=0.
    GAManager::initUseSkill();  // a new race
    GAManager::AddUseSkill(0);
    GAManager::AddUseSkill(0);
    GAManager::AddUseSkill(3);  // not a skill
    EXPECT_EQ(GAManager::GetSkill(), "useShield=2\nuseSpeedup=0\nuseFlyBomb=0");
}

class AnalyticsLogTest : public testing::Test {
protected:
    void SetUp() override {
        // The log is written below this path, and each test has its own fixture and so its own
        // directory. That is why the tests can count lines from zero.
        engine::Application::persistentDataPath = dir.root();
        engine::PlayerPrefs::DeleteAll();
        GAManager::Init();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Application::persistentDataPath.clear();
    }
    std::vector<nlohmann::json> Lines(const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    kr_test::TempDir dir;
};

TEST_F(AnalyticsLogTest, EventsAreJsonLinesWithTheirFields) {
    GAManager::CallEvent(GA_EventType::goLevel, "12");
    GAManager::CallEventList(GA_EventType::goLevel, "12", "useShield=2\nuseSpeedup=0");
    AttributionReporter::incomeEvent(8, "com.example.dia.4");
    const auto lines = Lines(platform::AnalyticsLog::Path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "goLevel12");
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[1]["fields"]["useShield"], "2");
    EXPECT_EQ(lines[2]["kind"], "attribution");
    EXPECT_EQ(lines[2]["fields"]["currency"], "USD");
    EXPECT_FALSE(lines[2]["fields"].contains("des"));
    EXPECT_TRUE(lines[0].contains("time"));
}

TEST_F(AnalyticsLogTest, AFullLogMovesAsideAndTheSwitchTurnsItOff) {
    {
        // The inner scope closes the stream, so the file has its full size on disk before the next
        // event looks at it.
        std::ofstream big(platform::AnalyticsLog::Path());
        big << std::string(platform::AnalyticsLog::kMaxBytes, 'x');
    }
    GAManager::CallEvent("click_", "pack");
    EXPECT_TRUE(std::filesystem::exists(platform::AnalyticsLog::Path() + ".1"));
    // The event that finds the log full is not lost: it becomes the first line of the new file.
    EXPECT_EQ(Lines(platform::AnalyticsLog::Path()).size(), 1u);
    platform::AnalyticsLog::SetEnabled(false);
    GAManager::CallEvent("click_", "pack");
    // Still the one line from before, as the event sent with the log switched off added nothing.
    EXPECT_EQ(Lines(platform::AnalyticsLog::Path()).size(), 1u);
}

}  // namespace
