#include "support/GameState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/GuideTextData.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "items/LiBaoProp.h"
#include "platform/AdService.h"
#include "platform/HouseAds.h"
#include "platform/KeyStore.h"
#include "platform/LocalClock.h"
#include "platform/NativePlatform.h"
#include "platform/SandboxStore.h"
#include "progress/AchievementCheckManager.h"
#include "progress/DailyMissionCheckManager.h"
#include "progress/ExchangeActivity.h"
#include "progress/PlayerData.h"
#include "race/RaceEvent.h"
#include "race/RaceSetup.h"
#include "rewards/AutoGiftChecker.h"
#include "rewards/SignInControllor.h"
#include "services/AdManager.h"
#include "services/GAManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "ui/AchievementControllor.h"
#include "ui/DailyMissionControllor.h"
#include "ui/EventLayerController.h"
#include "ui/LoadingPage.h"
#include "ui/PlatformSetting.h"
#include "ui/QualitySetting.h"

namespace kr_test {
namespace {

/// Each remembered value with the code that puts it back: what a run of the program keeps, and
/// what the device keeps across runs.
struct Restorers {
    std::vector<std::function<void()>> run, device;
};
Restorers& R() {
    static Restorers r;
    return r;
}

template <class T>
void Keep(std::vector<std::function<void()>>& into, T& value) {
    into.push_back([&value, start = value] { value = start; });
}

}  // namespace

void RememberStartState() {
    auto& run = R().run;
    auto& device = R().device;
    run.clear();
    device.clear();
    // The start-up and scene flags the scenes hand each other.
    Keep(run, GlobalConst::FirstIn);
    Keep(run, GlobalConst::IsSignIn);
    Keep(run, GlobalConst::ShowModuleType);
    Keep(run, GlobalConst::SceneName);
    Keep(run, GlobalConst::IsReady);
    Keep(run, GlobalConst::IsUIReady);
    Keep(run, GlobalConst::UnlockWujinLevel);
    // What the menu, the loading page and the settings object keep between scenes.
    Keep(run, LoadingPage::menuEntry);
    Keep(run, EventLayerController::curLayer);
    Keep(run, QualitySetting::deviceQualityLevel);
    Keep(run, QualitySetting::forced);
    Keep(run, PlatformSetting::UpdatePayVersionDataHandler);
    Keep(run, PlatformSetting::PayVersionChangedHandler);
    Keep(run, SignInControllor::offeredDay);
    Keep(run, SignInControllor::visitAfterClaim);
    Keep(run, ExchangeActivity::enabled);
    Keep(run, ExchangeActivity::probability);
    Keep(run, LiBaoProp::isShow);
    Keep(run, AudioManger::audioOnceSameTime);
    Keep(run, GAManager::useShield);
    Keep(run, GAManager::useSpeedup);
    Keep(run, GAManager::useFlyBomb);
    Keep(run, AdManager::sdkKey);
    Keep(run, AdManager::RewardedADUnitID);
    Keep(run, PlayerData::listeners);
    // The race the next race scene builds.
    Keep(run, RaceSetup::Current());
    Keep(run, engine::Random::Stream());
    Keep(run, engine::Graphics::enabled);
    Keep(run, engine::Graphics::sceneScale);
    // Where the record lives, the device it is bound to, and the screen with its safe area.
    Keep(device, engine::Application::persistentDataPath);
    Keep(device, engine::SystemInfo::deviceUniqueIdentifier);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const engine::ScreenInsets safe = engine::Screen::safeArea();
    device.push_back([width, height, safe] {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeArea(safe);
    });
}

void ResetRunState() {
    // Singletons made on first use: the next use makes a fresh one, read from the data folder.
    PlayerData::ResetInstance();
    AchievementCheckManager::ResetInstance();
    DailyMissionCheckManager::ResetInstance();
    PayJsonData::ResetInstance();
    PayBuildPayManage::ResetInstance();
    GuideTextData::ResetInstance();
    AutoGiftChecker::Reset();
    platform::KeyStore::Close();
    // The house video's and the store's screens, which the scenes install.
    platform::HouseAds::SetPresenter({});
    platform::SandboxStore::SetPresenter({});
    for (const auto& restore : R().run)
        restore();
    engine::Input::Reset();
    engine::Graphics::SetVertexLighting(false);
    engine::RenderSettings::Reset();
}

void ResetGameState() {
    ResetRunState();
    // The installation's preferences: saved to their file, if one was bound, and emptied.
    engine::PlayerPrefs::Close();
    for (const auto& restore : R().device)
        restore();
    // The real clock, the default ad and platform layers, and no message waiting.
    platform::SetLocalClock({});
    platform::AdService::Set(nullptr);
    platform::NativePlatform::Set(nullptr);
    platform::NativeMessages::Clear();
}

void ExpectNoSubscriptionOutlivesTheWorld() {
    auto expectNone = [](bool subscribed, const char* event) {
        EXPECT_FALSE(subscribed) << event << " still has a subscriber once every object is gone";
    };
    expectNone(RaceEvents.HasSubscribers(), "the race's events");
    expectNone(AchievementControllor::AchievementCountEvent.HasSubscribers(), "the trophies' count");
    expectNone(DailyMissionControllor::TaskCountEvent.HasSubscribers(), "the missions' count");
    if (AchievementCheckManager::HasInstance())
        expectNone(AchievementCheckManager::Instance().SlotChangeEvent.HasSubscribers(),
                   "the trophies' slots");
}

}  // namespace kr_test
