#pragma once
// The ad-mediation service as the game sees it: initialise, load a rewarded video for a unit, ask
// whether one is ready, show it, and hear back through events (loaded, load failed, display failed,
// displayed, clicked, dismissed, reward earned). Events arrive on the main thread.
//
// A phone fills this with the mediation SDK; the desktop has the house service (HouseAds.h).
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct AdReward {
    std::string label;
    double amount = 0.0;
};

struct RewardedAdEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int errorCode)> loadFailed;
    std::function<void(const std::string& unit, int errorCode)> displayFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> dismissed;
    std::function<void(const std::string& unit, const AdReward& reward)> rewardReceived;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual void SetRewardedEvents(RewardedAdEvents events) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;

    /// The service of this platform (the house service until another is set).
    static AdService& Get();
    static void Set(std::unique_ptr<AdService> service);
};

}  // namespace platform
