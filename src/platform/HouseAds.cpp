/*
 * Simulates rewarded videos as a small state machine: a load counts down by frame time, then
 * becomes ready or fails, and showing a ready video uses it up. The loading, ready and showing
 * flags exclude one another, and results reach the game through event callbacks. Service and
 * presenter live in separate process-wide slots, so a presenter outlives a change of service.
 */
#include "platform/HouseAds.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

namespace {

std::unique_ptr<AdService>& Slot() {
    static std::unique_ptr<AdService> service;
    return service;
}

HouseAds::Presenter& PresenterSlot() {
    static HouseAds::Presenter presenter;
    return presenter;
}

}  // namespace

AdService& AdService::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<HouseAds>();
    return *s;
}

void AdService::Set(std::unique_ptr<AdService> service) {
    Slot() = std::move(service);
}

HouseAds* HouseAds::Current() {
    // Get fills an empty slot with a HouseAds, so null means another kind of service was set.
    return dynamic_cast<HouseAds*>(&AdService::Get());
}

void HouseAds::SetPresenter(Presenter presenter) {
    PresenterSlot() = std::move(presenter);
}

HouseAds::HouseAds() {
    // The hook captures this object, so the destructor has to remove it.
    hook_ = engine::Engine::AddHook(engine::FramePhase::BeforeFrame,
                                    [this] { Tick(engine::Time::frameDeltaTime()); });
}

HouseAds::~HouseAds() {
    engine::Engine::RemoveHook(hook_);
}

void HouseAds::Initialize(const std::string& /*sdkKey*/, std::function<void()> onInitialized) {
    if (onInitialized) onInitialized();
}

void HouseAds::LoadRewarded(const std::string& unit) {
    if (loading_ || ready_ || showing_) return;
    unit_ = unit;
    loading_ = true;
    loadLeft_ = loadLatency;
    // A latency of zero or less completes inside this call, without waiting for a frame.
    if (loadLeft_ <= 0.0f) Tick(0.0f);
}

bool HouseAds::IsRewardedReady(const std::string& unit) const {
    return ready_ && unit == unit_;
}

void HouseAds::Tick(float seconds) {
    if (!loading_) return;
    loadLeft_ -= seconds;
    if (loadLeft_ > 0.0f) return;
    // Cleared before the callbacks, so a handler can request another load right after a failure.
    loading_ = false;
    if (noFillCode != 0) {
        if (events_.loadFailed) events_.loadFailed(unit_, noFillCode);
        return;
    }
    ready_ = true;
    if (events_.loaded) events_.loaded(unit_);
}

void HouseAds::ShowRewarded(const std::string& unit) {
    if (!IsRewardedReady(unit) || displayFailCode != 0) {
        if (events_.displayFailed) events_.displayFailed(unit, displayFailCode != 0 ? displayFailCode : -1);
        return;
    }
    ready_ = false;
    showing_ = true;
    // Tags this show: if show 1 was finished by hand and show 2 is running, a late report from
    // show 1 carries the old serial and is ignored.
    const unsigned serial = ++showSerial_;
    if (events_.displayed) events_.displayed(unit);
    const Presenter& present = PresenterSlot();
    Done done = [this, serial](bool watched) {
        if (showing_ && serial == showSerial_) FinishShowing(watched);
    };
    if (present && !present(promoSeconds, done)) {
        showing_ = false;
        if (events_.displayFailed) events_.displayFailed(unit, -2);
    }
    // Without a presenter (no window) the show waits for FinishShowing.
}

void HouseAds::FinishShowing(bool watchedToEnd) {
    if (!showing_) return;
    // Cleared first, so a second finish does nothing and a handler can already start the next
    // load.
    showing_ = false;
    engine::Log::Infof("house video {}", watchedToEnd ? "watched to the end" : "closed early");
    if (watchedToEnd && events_.rewardReceived) events_.rewardReceived(unit_, AdReward{"promo", 1.0});
    if (events_.dismissed) events_.dismissed(unit_);
}

}  // namespace platform
