#include "services/AdManager.h"

#include "engine/Log.h"
#include "ui/Notice.h"

// Until the video service is wired, no video is ever loaded: every request is told so and
// grants nothing.
bool AdManager::RewardedADIsReady() const {
    return false;
}

void AdManager::ShowRewardedAd(std::function<void()> callback) {
    engine::Log::Infof("===展示激励广告=");
    if (!RewardedADIsReady()) {
        ShowNoADSWindows();
        return;
    }
    rewardedCallBack = std::move(callback);
}

void AdManager::ShowNoADSWindows() {
    ShowNotice("No video is ready, try again in a moment");
}
