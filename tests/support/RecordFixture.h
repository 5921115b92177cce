#pragma once
// A fresh player record for each test: a temporary data directory, an in-memory key store and a
// fixed device id, so that the record starts as the shipped default and no test touches the
// player's own files.
#include <string>
#include <type_traits>

#include "engine/Application.h"
#include "engine/ui/Font.h"
#include "progress/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/OffscreenWindow.h"
#include "support/TempDir.h"

namespace kr_test {

/// No step of the tutorial opens over the screens any more: the player has raced, and every step
/// is done. The tutorial's end mark, which the pushed offers wait for, stays as it was (the offers'
/// own tests set it).
inline void SkipTheTutorialSteps(PlayerData& record) {
    record.SetNewPlayerToFalse();
    for (int step = 1; step <= 14; ++step)
        record.SetUIGuideToFalse(static_cast<UIGuideType>(step));
}

/// On `Base`: EngineTest for the tests of rules, RenderTest for those that draw (with the fonts).
template <class Base>
class RecordTestOn : public Base {
protected:
    static constexpr const char* kDeviceId = "5eed1234abcd5678ef90abcd12345678";

    void SetUp() override {
        Base::SetUp();
        if constexpr (std::is_base_of_v<RenderTest, Base>) {
            ASSERT_TRUE(engine::Fonts::Init());
        }
        // The base put the record, the key store and the data path back to a new run's; the
        // world goes before them again at the end (Base::TearDown), while its boxes may still
        // save to the record.
        engine::Application::persistentDataPath = dataDir.root();
        engine::SystemInfo::deviceUniqueIdentifier = kDeviceId;
    }

    PlayerData& Record() { return PlayerData::Instance(); }
    /// Forgets the record in memory and loads it again from the file, as a new run of the game does.
    PlayerData& Reload() {
        PlayerData::ResetInstance();
        return PlayerData::Instance();
    }

    TempDir dataDir;
};

class RecordTest : public RecordTestOn<EngineTest> {};
/// A fresh record on the off-screen window of the drawn tests.
class DrawnRecordTest : public RecordTestOn<RenderTest> {};

}  // namespace kr_test
