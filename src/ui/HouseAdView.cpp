/*
 * Builds a hidden full-screen promo and plays it on request, reporting through a callback whether
 * it ran to the end. Install creates the widgets and registers a presenter that reaches Present
 * through the static Instance. Present stores the callback, shows the view, takes the input grab
 * and starts the Play coroutine, which drives the bar, countdown and animation from frame time. A
 * full run, the close button and the Escape key all end in Finish, which undoes what Present set
 * up and then calls the callback.
 */
#include "ui/HouseAdView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "platform/HouseAds.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

using engine::Vector2;

namespace {

constexpr const char* kTaglines[] = {
    "Race rivals on ten tracks",
    "Fire missiles, drop mines, raise your shield",
    "Upgrade your driver and win three stars",
    "How far can you go in the endless run?",
};
constexpr float kTaglineSeconds = 1.6f;

}  // namespace

HouseAdView* HouseAdView::Install(engine::Transform* parent) {
    engine::GameObject* root = uikit::Node(parent, "HouseAdView");
    root->AddComponent<engine::UIPanel>()->sortingOrder = 300;
    engine::Transform* r = root->transform();
    auto* view = root->AddComponent<HouseAdView>();

    engine::UISprite* backdrop = uikit::Sprite(r, "Backdrop", "white", {0, 0}, {6000, 3000});
    backdrop->color = engine::Color(0.04f, 0.06f, 0.16f, 0.97f);
    backdrop->gameObject()->AddComponent<engine::UITouchArea>();  // swallows every touch
    uikit::Sprite(r, "Picture", "mask_picture", {0, 0}, {1500, 900});
    uikit::Sprite(r, "Glow", "soft_glow", {0, 60}, {900, 900})->color =
        engine::Color(1.0f, 0.6f, 0.2f, 0.25f);

    view->title_ = uikit::Label(r, "Title", "KART RUSH", 120, {0, 170});
    view->title_->gradient = true;
    view->title_->gradientTop = engine::Color(1.0f, 0.95f, 0.45f);
    view->title_->gradientBottom = engine::Color(1.0f, 0.5f, 0.1f);
    view->title_->outlineWidth = 6;
    view->tagline_ = uikit::Label(r, "Tagline", kTaglines[0], 40, {0, 70});
    view->kart_ = uikit::Label(r, "Kart", "\U0001F3CE\U0001F4A8", 130, {0, -60})->gameObject();

    uikit::Sprite(r, "BarBack", "bar_bg", {0, -230}, {720, 34}, true);
    engine::UISprite* fill = uikit::Sprite(r, "BarFill", "bar_fill", {-356, -230}, {712, 26}, true);
    // Pivoted on its left edge, the fill runs from x -356 to 356 inside a back that reaches 360
    // each way, leaving a 4-unit rim.
    fill->pivot = {0.0f, 0.5f};
    auto* bar = root->AddComponent<engine::UIProgressBar>();
    bar->foreground = fill;
    view->bar_ = bar;
    view->countdown_ = uikit::Label(r, "Countdown", "", 32, {0, -280});
    uikit::Label(r, "Notice", "A Kart Rush house video: no real advertising, no tracking", 22, {0, -330},
                 engine::Color(0.7f, 0.75f, 0.9f));
    engine::GameObject* corner = uikit::Node(r, "Corner");
    auto* anchor = corner->AddComponent<engine::UIAnchor>();
    anchor->side = engine::UIAnchor::Side::TopRight;
    anchor->offset = {-60, -60};
    uikit::CloseButton(corner->transform(), {0, 0}, [ref = engine::Ref<HouseAdView>(view)] {
        if (ref) ref->CloseEarly();
    });

    root->SetLayerRecursively(UILayers::kOverlay);
    root->SetActive(false);
    Instance = view;
    // False means that no view exists or one is already playing, so nothing was started.
    platform::HouseAds::SetPresenter([](float seconds, platform::HouseAds::Done done) {
        HouseAdView* v = Instance.get();
        return v && v->Present(seconds, std::move(done));
    });
    return view;
}

bool HouseAdView::Present(float seconds, std::function<void(bool)> done) {
    // Refusing here keeps the running promo's callback from being overwritten.
    if (playing_) return false;
    done_ = std::move(done);
    playing_ = true;
    gameObject()->SetActive(true);
    grab_.Take();  // only the promo takes touches and the back key while it plays
    StartCoroutine(Play(seconds), "Play");
    return true;
}

// A length of zero or less skips the loop, so the division by seconds is not reached with zero.
engine::Routine HouseAdView::Play(float seconds) {
    float left = seconds;
    float taglineLeft = kTaglineSeconds;
    size_t tagline = 0;
    tagline_->SetText(kTaglines[0]);
    while (left > 0.0f) {
        co_await engine::NextFrame();
        const float dt = engine::Time::frameDeltaTime();
        left -= dt;
        taglineLeft -= dt;
        if (taglineLeft <= 0.0f) {
            taglineLeft = kTaglineSeconds;
            tagline = (tagline + 1) % std::size(kTaglines);
            tagline_->SetText(kTaglines[tagline]);
        }
        // With 10 seconds asked and 4 left the bar stands at 0.6; clamping left at 0 keeps the
        // last frame's overshoot from passing 1.
        bar_->SetValue(1.0f - std::max(0.0f, left) / seconds);
        // Rounds up, so 2.3 seconds left reads as 3, and 0 appears only once the time is up.
        countdown_->SetText(fmt::format("Reward in {}", static_cast<int>(std::ceil(std::max(0.0f, left)))));
        // The kart (facing left, its dust behind it) drives across, and the title breathes.
        const float t = seconds - left;
        // x falls from 700 at 260 units a second and jumps back after 1400 units, about 5.4
        // seconds; at t = 2 it is 180.
        kart_->transform()->SetLocalPosition({700.0f - std::fmod(t * 260.0f, 1400.0f), -60.0f, 0.0f});
        const float pulse = 1.0f + 0.04f * std::sin(t * 5.0f);
        title_->transform()->SetLocalScale({pulse, pulse, 1.0f});
    }
    countdown_->SetText("Reward earned!");
    co_await engine::Wait(0.6f);
    Finish(true);
}

void HouseAdView::Update() {
    if (playing_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseEarly();
}

void HouseAdView::CloseEarly() {
    if (playing_) Finish(false);
}

void HouseAdView::Finish(bool watched) {
    StopCoroutine("Play");
    playing_ = false;
    gameObject()->SetActive(false);
    grab_.Release();
    // Moved out and cleared before the call, with playing_ already false, so a callback that asks
    // for another promo is accepted and its new callback is not wiped.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(watched);
}
