#pragma once
// A fresh record with fresh progress trackers reporting to each other, and a local clock the
// test sets (noon on 2026-03-01 to begin with).
#include "platform/LocalClock.h"
#include "progress/AchievementCheckManager.h"
#include "progress/DailyMissionCheckManager.h"
#include "support/RecordFixture.h"

namespace kr_test {

class ProgressTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        AchievementCheckManager::ResetInstance();
        DailyMissionCheckManager::ResetInstance();
        AchievementCheckManager::Install();
        SetClock({2026, 3, 1, 12, 0, 0});
    }
    void TearDown() override {
        platform::SetLocalClock({});
        AchievementCheckManager::ResetInstance();
        DailyMissionCheckManager::ResetInstance();
        RecordTest::TearDown();
    }
    void SetClock(platform::LocalDateTime t) {
        now = t;
        platform::SetLocalClock([this] { return now; });
    }
    AchievementCheckManager& Achievements() { return AchievementCheckManager::Instance(); }
    DailyMissionCheckManager& Daily() { return DailyMissionCheckManager::Instance(); }

    platform::LocalDateTime now;
};

}  // namespace kr_test
