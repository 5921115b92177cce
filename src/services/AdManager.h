#pragma once
// Rewarded videos: a box that offers goods for watching a video hands a call-back to
// ShowRewardedAd, which runs it only when the video service reports the reward earned. With no
// video ready the player is told so and nothing is granted.
//
//   AdManager::Ins()->ShowRewardedAd([ref = engine::Ref<GameRebornControllor>(this)] {
//       if (ref) ref->VideoReborn();
//   });
#include <functional>

#include "data/MonoSingletonBase.h"

class AdManager : public MonoSingletonBase<AdManager> {
public:
    static AdManager* Ins() { return Instance(); }

    /// A rewarded video is loaded and can be shown now.
    bool RewardedADIsReady() const;
    /// Shows the video; `callback` runs once the reward is earned (and never otherwise).
    void ShowRewardedAd(std::function<void()> callback);
    /// Tells the player that no video is ready.
    void ShowNoADSWindows();

private:
    std::function<void()> rewardedCallBack;
};
