#pragma once
// What the desktop game adds around a race: the clock its screenshots are timed by, and, for
// pictures of the race boxes, one box opened over the running race (--show). Lives across scene
// loads.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class DesktopRace final : public engine::Component {
public:
    /// Seconds of racing before the box of --show opens.
    static constexpr double kShowAfterStart = 2.0;

    /// Creates the object (kept across scene loads).
    static DesktopRace* Create();
    static inline DesktopRace* Instance = nullptr;

    /// The box to open over the race (a module name, or "PropTips"); empty: none.
    std::string showBox;

    /// Seconds of game time since the current race scene began (-1 before).
    double raceTime() const;
    /// Seconds since the box of --show opened (-1 before).
    double shownTime() const;

    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> sceneMarker_;  // an object of the race scene, to tell a new scene
    double raceStart_ = -1.0;
    double runningSince_ = -1.0;
    double shownAt_ = -1.0;
};
