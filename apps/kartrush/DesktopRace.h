#pragma once
// What the desktop game adds around a race until the HUD and menus take over: steering from the
// keyboard (arrows, A and D) or by holding either half of the screen, Escape to pause and resume,
// a plain readout of speed, rank, lap, time and coins and the countdown; once the result screen is
// up it steps aside. Lives across scene loads.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class DesktopRace final : public engine::Component {
public:
    /// Creates the object (kept across scene loads) with its readout.
    static DesktopRace* Create();
    static inline DesktopRace* Instance = nullptr;

    /// Seconds of game time since the current race scene began (-1 before).
    double raceTime() const;

    void Update() override;
    void OnDestroy() override;

private:
    void BuildReadout();
    void Steer();
    void UpdateReadout();

    engine::Ref<engine::GameObject> sceneMarker_;  // an object of the race scene, to tell a new scene
    double raceStart_ = -1.0;
    float raceClock_ = 0.0f;  // seconds driven in this race (unpaused, since the start signal)
    bool left_ = false, right_ = false;
    bool pausedByUs_ = false;
    engine::UILabel* stats_ = nullptr;
    engine::UILabel* centre_ = nullptr;
    engine::UILabel* hint_ = nullptr;
    engine::UISprite* backing_ = nullptr;
};
