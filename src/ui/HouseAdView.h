#pragma once
// The desktop's "video": a full-screen promo of the game itself, with a countdown to the reward
// and a close button. Watching to the end earns the reward; closing early (the button or the back
// key) earns nothing. It covers every box and takes every touch while it plays.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/OverlayGrab.h"

namespace engine {
class UILabel;
class UIProgressBar;
}  // namespace engine

class HouseAdView : public engine::Component {
public:
    static inline engine::Ref<HouseAdView> Instance;

    /// Builds the view (hidden) under `parent` and installs it as the house service's presenter.
    static HouseAdView* Install(engine::Transform* parent);
    /// Plays a promo of `seconds`; `done(watchedToEnd)` runs once when it ends.
    bool Present(float seconds, std::function<void(bool)> done);
    bool playing() const { return playing_; }
    /// Closes the promo before its end (no reward).
    void CloseEarly();

    void Update() override;

private:
    void Finish(bool watched);
    engine::Routine Play(float seconds);

    std::function<void(bool)> done_;
    bool playing_ = false;
    OverlayGrab grab_;
    engine::UILabel* countdown_ = nullptr;
    engine::UILabel* tagline_ = nullptr;
    engine::UILabel* title_ = nullptr;
    engine::Ref<engine::GameObject> kart_;
    engine::UIProgressBar* bar_ = nullptr;
};
