#pragma once
// A video service for tests: it always has a video, counts the shows, and reports what the test
// makes it report through its events (rewardReceived pays, dismissed closes).
#include <functional>
#include <string>

#include "platform/AdService.h"

namespace kr_test {

class ScriptedAds : public platform::AdService {
public:
    platform::RewardedAdEvents events;
    int shows = 0;
    void Initialize(const std::string&, std::function<void()> done) override { done(); }
    void SetRewardedEvents(platform::RewardedAdEvents e) override { events = std::move(e); }
    void LoadRewarded(const std::string&) override {}
    bool IsRewardedReady(const std::string&) const override { return true; }
    void ShowRewarded(const std::string&) override { ++shows; }
};

}  // namespace kr_test
