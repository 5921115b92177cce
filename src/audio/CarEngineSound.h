#pragma once
// The sound of one racer, on the racer's object: its engine, three loops of the bank crossfaded
// and pitched by the revs, with the road's rumble and the wind under it for the player's car; and
// for the player the tyres' squeal in a drift, its level and pitch following the steering. The
// revs follow the car's speed (a speed-up lifts them to the limiter), rising faster than they
// fall, and a little higher while the car accelerates. An opponent is heard only near the
// player, quieter, and fading with the distance.
//
// On the grid the engines idle; once the race has started, a paused race (the pause menu, the
// revival offer) is silent, and the sound comes back when it goes on. It stops with its object.
#include <array>

#include "engine/Component.h"
#include "engine/audio/Audio.h"

class CarMove;

class CarEngineSound : public engine::Component {
public:
    /// Revs (fractions of the limiter's) standing still, at the car's own top speed, and at a
    /// power-up's top speed (half as fast again) or more.
    float idleRevs = 0.3f;
    float cruiseRevs = 0.78f;
    float boostRevs = 1.0f;
    /// Revs added while the car gains speed, at full throttle.
    float throttleRevs = 0.05f;
    /// How fast the revs rise and fall, revs per second.
    float revRise = 1.2f;
    float revFall = 0.6f;
    /// An opponent's engine at its nearest, against the player's (0..1), and the distances (world
    /// units) within which it is at that level and beyond which it is not heard.
    float opponentVolume = 0.45f;
    float opponentNear = 6.0f;
    float opponentFar = 50.0f;
    /// Steering angle (degrees) where the squeal starts, and where it is at full level.
    float squealFrom = 18.0f;
    float squealFull = 38.0f;
    /// Seconds for the sound to go when the race pauses, and to come when it starts again.
    float pauseFade = 0.08f;
    float resumeFade = 0.25f;

    /// The revs now (0..1), for tests and the offline recordings.
    float revs() const { return revs_; }
    /// Throttle now, 0 (coasting down after a speed-up) .. 1 (gaining speed).
    float throttle() const { return throttle_; }
    /// Whether the car's loops are playing.
    bool sounding() const { return sounding_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// One of the car's loops: the item, the revs where it plays at its own pitch, and the
    /// handle while it plays.
    struct Loop {
        const char* id;
        float ownRevs;  // 0: not pitched by the revs
        engine::AudioHandle handle;
    };
    enum Layer { Middle, High, Limiter, Road, Wind, kLayers };

    /// The level (0..1) the car's sound has now: 0 when it should be silent.
    float Presence() const;
    void StartLoops();
    void StopLoops(float fade);
    void UpdateDrift(float presence);

    CarMove* car_ = nullptr;
    std::array<Loop, kLayers> loops_{{{"Engine_Middle", 0.5f, {}},
                                      {"Engine_High", 0.85f, {}},
                                      {"Engine_Limiter", 1.0f, {}},
                                      {"Road", 0.0f, {}},
                                      {"Wind", 0.0f, {}}}};
    float revs_ = 0.3f;
    float throttle_ = 0.0f;
    float lastSpeed_ = 0.0f;
    bool sounding_ = false;
    bool raceStarted_ = false;  // the start signal has come
};
