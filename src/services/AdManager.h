#pragma once
// Rewarded videos. One object for the whole run keeps one rewarded video loaded (asking again
// every 2 s while none is ready, and retrying failed loads after 2, 4, 8, 16, 32, then every
// 64 s), and hands the reward to the box that asked through a call-back, which runs only when
// the service reports the reward earned. With no video ready a short notice says so and nothing
// is granted.
//
//   AdManager::Ins()->ShowRewardedAd([ref = engine::Ref<GameRebornControllor>(this)] {
//       if (ref) ref->VideoReborn();
//   });
//
// Interstitials are not built: no screen of the game shows one.
#include <functional>
#include <string>

#include "data/MonoSingletonBase.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class AdManager : public MonoSingletonBase<AdManager> {
public:
    /// Build settings of the ad service: the mediation key and the rewarded placement.
    static inline std::string sdkKey;
    static inline std::string RewardedADUnitID = "kartrush-rewarded";
    /// Seconds between readiness checks.
    static constexpr float kCheckSeconds = 2.0f;

    /// The floating "no video" notice, which the screens install (the manager builds no screen).
    static inline engine::Ref<engine::GameObject> CoinLessHint;
    bool isInit = false;
    /// Seconds since the last readiness check.
    float time = 0.0f;
    /// Failed loads in a row since the last success.
    int rewardedRetryAttempt = 0;
    /// The reward hand-off of the box that asked for the video on show.
    std::function<void()> rewardedCallBack;

    static AdManager* Ins() { return Instance(); }

    /// Starts the service (once, when start-up makes the manager).
    void Init() override;
    bool RewardedADIsReady() const;
    /// Shows a video; `callback` runs once, when its reward is earned.
    void ShowRewardedAd(std::function<void()> callback);
    void ShowNoADSWindows();
    void LoadRewardedAd();
    void InitializeRewardedAds();
    /// Seconds the pending retry waits after `attempt` failures in a row: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    // The service's events.
    void OnRewardedAdLoadedEvent(const std::string& unit);
    void OnRewardedAdFailedEvent(const std::string& unit, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode);
    void OnRewardedAdDismissedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit);

    void Update() override;
    bool retryPending() const { return IsCoroutineRunning("RewardedRetry"); }

private:
    engine::Routine SocreLessHintIE();
};
