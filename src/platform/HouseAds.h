#pragma once
// The desktop's ad service: "videos" are short promos of the game itself, shown by a presenter
// that the game's UI installs. A load completes after a latency; a video pays its reward only when
// it is watched to the end, and closing it early pays nothing. For tests the latency, a no-fill
// mode and display failures can be set, and a show can be finished by hand.
#include <string>

#include "platform/AdService.h"

namespace platform {

class HouseAds final : public AdService {
public:
    /// What the promo reports when it ends.
    using Done = std::function<void(bool watchedToEnd)>;
    /// Plays a promo of `seconds` and calls `done` once when it ends; false when it cannot show.
    using Presenter = std::function<bool(float seconds, Done done)>;

    /// Seconds a load takes.
    float loadLatency = 1.0f;
    /// Loads fail with this error code (0: they succeed).
    int noFillCode = 0;
    /// Showing fails with this error code (0: it shows).
    int displayFailCode = 0;
    /// Length of a promo, seconds.
    float promoSeconds = 6.0f;

    static HouseAds* Current();
    static void SetPresenter(Presenter presenter);

    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    void SetRewardedEvents(RewardedAdEvents events) override { events_ = std::move(events); }
    void LoadRewarded(const std::string& unit) override;
    bool IsRewardedReady(const std::string& unit) const override;
    void ShowRewarded(const std::string& unit) override;
    /// Advances pending loads; the service's frame hook calls it.
    void Tick(float seconds);
    /// Ends the promo on show as if the player watched it to the end, or closed it early.
    void FinishShowing(bool watchedToEnd);
    bool showing() const { return showing_; }

    HouseAds();
    ~HouseAds() override;

private:
    RewardedAdEvents events_;
    std::string unit_;
    bool loading_ = false, ready_ = false, showing_ = false;
    float loadLeft_ = 0.0f;
    int hook_ = 0;
    unsigned showSerial_ = 0;
};

}  // namespace platform
