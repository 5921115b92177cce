#pragma once
// Drives the player's car with the player's own controls (the HUD's steering buttons and item
// button): it keeps to one of the lanes, moves over to the lane with the most free road ahead when
// a car blocks its own, and uses a held item at once. Used by the headless simulator and the
// benchmarks.
#include "engine/Component.h"

class RaceAutopilot : public engine::Component {
public:
    /// Lateral centres of the lanes it picks from.
    static constexpr float kLanes[5] = {-14.0f, -7.0f, 0.0f, 7.0f, 14.0f};
    /// How far ahead it looks for cars, track units; how close counts as blocking sideways.
    float lookAhead = 45.0f;
    float laneHalfWidth = 3.2f;
    /// Current target offset.
    float targetLane = 0.0f;
    /// Lane changes decided.
    int laneChanges = 0;

    void Update() override;

private:
    /// Free road ahead of the player in a lane, up to lookAhead.
    float FreeAhead(float lane) const;
};
