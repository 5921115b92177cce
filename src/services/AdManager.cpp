/*
 * Keeps a rewarded video loaded and passes its reward to whoever asked for it. Initialization
 * leads to the event handlers being installed and the first load; after that, loads are requested
 * again by a closed video, a failed display, a delayed retry or the periodic check. A show request
 * stores one call-back, which the reward event takes and runs. When no video is ready, a short
 * animated notice is shown instead.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cmath>

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "platform/AdService.h"
#include "services/AttributionReporter.h"

void AdManager::Init() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    isInit = false;
    // The service answers later, so the handler holds a reference it can test and does nothing if
    // the manager has gone by then. Until it answers, isInit stays false and Update requests no
    // loads.
    platform::AdService::Get().Initialize(sdkKey, [ref = engine::Ref<AdManager>(this)] {
        if (!ref) return;
        ref->isInit = true;
        ref->InitializeRewardedAds();
    });
}

// The handlers are installed before the first load is requested, so that load's result already has
// somewhere to go.
void AdManager::InitializeRewardedAds() {
    platform::RewardedAdEvents e;
    auto self = engine::Ref<AdManager>(this);
    e.loaded = [self](const std::string& u) {
        if (self) self->OnRewardedAdLoadedEvent(u);
    };
    e.loadFailed = [self](const std::string& u, int code) {
        if (self) self->OnRewardedAdFailedEvent(u, code);
    };
    e.displayFailed = [self](const std::string& u, int code) {
        if (self) self->OnRewardedAdFailedToDisplayEvent(u, code);
    };
    // Empty functions rather than unset ones: calling an unset std::function throws.
    e.displayed = [](const std::string&) {};
    e.clicked = [](const std::string&) {};
    e.dismissed = [self](const std::string& u) {
        if (self) self->OnRewardedAdDismissedEvent(u);
    };
    e.rewardReceived = [self](const std::string& u, const platform::AdReward&) {
        if (self) self->OnRewardedAdReceivedRewardEvent(u);
    };
    platform::AdService::Get().SetRewardedEvents(std::move(e));
    LoadRewardedAd();
}

bool AdManager::RewardedADIsReady() const {
    return platform::AdService::Get().IsRewardedReady(RewardedADUnitID);
}

void AdManager::LoadRewardedAd() {
    platform::AdService::Get().LoadRewarded(RewardedADUnitID);
}

void AdManager::ShowRewardedAd(std::function<void()> callback) {
    engine::Log::Info("===show rewarded video===");
    // Checked before the call-back is stored, so a request that cannot be served leaves the stored
    // one untouched.
    if (!RewardedADIsReady()) {
        ShowNoADSWindows();
        return;
    }
    rewardedCallBack = std::move(callback);
    platform::AdService::Get().ShowRewarded(RewardedADUnitID);
}

void AdManager::ShowNoADSWindows() {
    // A stopped routine never reaches its own hiding step, so the notice is hidden here before the
    // routine is restarted.
    if (CoinLessHint) CoinLessHint->SetActive(false);
    StopCoroutine("SocreLessHintIE");
    StartCoroutine(SocreLessHintIE(), "SocreLessHintIE");
}

engine::Routine AdManager::SocreLessHintIE() {
    engine::GameObject* hint = CoinLessHint.get();
    if (!hint) co_return;
    hint->transform()->SetLocalPosition({10, 10, 0});
    hint->SetActive(true);
    // Ends a slide left from an earlier showing, which would otherwise move the same transform
    // against the new one.
    engine::Tweens::KillTarget(hint->transform());
    engine::Tweens::LocalMove(hint->transform(), engine::Vector3(10, 90, 0) + GlobalConst::ShowPos, 0.3f)
        .SetTarget(hint->transform())
        .SetIgnorePauseAll(true);
    // The wait runs alongside the 0.3 s slide, so the notice rests at its final place for roughly
    // 0.7 s.
    co_await engine::Wait(1.0f);
    hint->SetActive(false);
}

// One failure gives 2 s, three give 8 s, and six or more give 64 s.
float AdManager::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void AdManager::Update() {
    if (!isInit) return;
    time += engine::Time::frameDeltaTime();
    if (time > kCheckSeconds) {
        time = 0.0f;
        if (!RewardedADIsReady()) LoadRewardedAd();
    }
}

void AdManager::OnRewardedAdLoadedEvent(const std::string&) {
    rewardedRetryAttempt = 0;
}

void AdManager::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    engine::Log::Infof("rewarded video failed to load, error code: {}", errorCode);
    // Drops the retry already waiting under this name, so repeated failures leave a single one
    // pending.
    StopCoroutine("RewardedRetry");
    Invoke(
        [this] {
            engine::Log::Info("retrying the rewarded video load");
            LoadRewardedAd();
        },
        delay, "RewardedRetry");
}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
    engine::Log::Infof("rewarded video failed to show, error code: {}", errorCode);
    LoadRewardedAd();
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
    engine::Log::Info("rewarded video reward earned");
    if (rewardedCallBack) {
        // Moved out and cleared before it runs, so a repeated reward event pays nothing, and a
        // call-back that asks for another video can store a new one without losing it.
        std::function<void()> reward = std::move(rewardedCallBack);
        rewardedCallBack = nullptr;
        reward();
    }
}

// Runs for a closed video whether or not its reward was earned; the reward has its own event.
void AdManager::OnRewardedAdDismissedEvent(const std::string&) {
    engine::Log::Info("rewarded video closed");
    LoadRewardedAd();
    AttributionReporter::BuriedPointEvent();
}
