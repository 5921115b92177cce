#pragma once
// The sound of one racer: its engine, three loops of the bank crossfaded and pitched by the
// revs, heard where the car is (panned and fading with its distance from the listener, pitched
// by its speed towards or away from it); and for the player's car the road's rumble, the kerb's
// buzz and the wind under it.
//
// The revs follow what the car does: its speed (a speed-up lifts them to the limiter), the
// throttle (gaining speed, holding it, coasting down), the load of steering and changing lanes,
// a hit (a car thrown in the air screams, a stunned one idles), the kerb under its wheels; and
// they breathe a little, as a real engine never holds one note. An opponent's engine sits a few
// semitones from the player's and from the others', so that each car has its own voice.
//
// On the grid the engines idle; a paused race is silent (the loops fade out and come back when
// it goes on); after the finish the engines lift off and fade.
#include <array>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"

class CarMove;

class CarEngineSound {
public:
    /// `voice`: semitones this car's engine sits from the player's (0 for the player).
    CarEngineSound(CarMove& car, float voice);
    ~CarEngineSound();
    CarEngineSound(const CarEngineSound&) = delete;
    CarEngineSound& operator=(const CarEngineSound&) = delete;

    /// What the race is doing, for every car alike.
    struct Race {
        bool started = false;   // the start signal has come
        bool paused = false;    // a box stopped it
        bool finished = false;  // past the line: off the throttle
        bool muted = false;     // the player switched the sound off
    };
    /// One frame: `dt` seconds; the listener's position and velocity (world units, per second).
    void Update(float dt, const Race& race, const engine::Vector3& ears, const engine::Vector3& earsVelocity);
    /// Fades everything out (the car has gone).
    void Stop(float fade);

    /// Revs (fractions of the limiter's) standing still, at the car's own top speed, and at a
    /// power-up's top speed (half as fast again) or more.
    float idleRevs = 0.3f;
    float cruiseRevs = 0.78f;
    float boostRevs = 1.0f;
    /// Revs added while the car gains speed, at full throttle.
    float throttleRevs = 0.06f;
    /// Revs the load of steering hard or changing lanes takes off (the tyres scrub speed), and
    /// what a car thrown in the air or spinning adds (the wheels run free).
    float steerRevs = 0.07f;
    float freeRevs = 0.2f;
    /// How fast the revs rise and fall, revs per second.
    float revRise = 1.2f;
    float revFall = 0.6f;
    /// The breathing: revs it wanders by at most, and its two slow rates (Hz).
    float breathRevs = 0.035f;
    float breathRate1 = 0.37f, breathRate2 = 0.83f;
    /// An opponent's engine against the player's (0..1) where it is heard at all: beyond
    /// `opponentFar` world units its loops stop.
    float opponentVolume = 0.7f;
    float opponentFar = 70.0f;
    /// The speed of sound for the Doppler shift, world units a second (slower than air's, so that
    /// a pass is heard at these speeds), and the largest shift it gives.
    float soundSpeed = 220.0f;
    float maxDoppler = 0.12f;
    /// Seconds for the sound to go when the race pauses, and to come when it starts again.
    float pauseFade = 0.1f;
    float resumeFade = 0.25f;

    /// The revs now (0..1), for tests and the offline recordings.
    float revs() const { return revs_; }
    /// Throttle now, 0 (coasting down after a speed-up) .. 1 (gaining speed).
    float throttle() const { return throttle_; }
    /// The load now, 0 (free) .. 1 (steering hard across the road).
    float load() const { return load_; }
    /// The pitch of the engine's middle loop now (revs, the car's own voice and the Doppler).
    float pitch() const { return pitch_; }
    /// Whether the car's loops are playing.
    bool sounding() const { return sounding_; }
    /// The object of the engine's loop made at high revs (the one heard most while racing).
    engine::AudioHandle highLoop() const { return loops_[High].handle; }
    const CarMove* car() const { return car_.get(); }

private:
    /// One of the car's loops: the item, the revs where it plays at its own pitch, and the
    /// handle while it plays.
    struct Loop {
        const char* id;
        float ownRevs;  // 0: not pitched by the revs
        engine::AudioHandle handle;
    };
    enum Layer { Middle, High, Limiter, Road, Kerb, Wind, kLayers };
    static bool PlayerOnly(int layer) { return layer >= Road; }

    void StartLoops(const engine::Vector3& at);
    void StopLoops(float fade);

    engine::Ref<CarMove> car_;
    bool player_ = false;
    float voice_ = 1.0f;  // pitch factor of the car's own voice
    std::array<Loop, kLayers> loops_{{{"Engine_Middle", 0.5f, {}},
                                      {"Engine_High", 0.85f, {}},
                                      {"Engine_Limiter", 1.0f, {}},
                                      {"Road", 0.0f, {}},
                                      {"Kerb", 0.0f, {}},
                                      {"Wind", 0.0f, {}}}};
    float revs_ = 0.3f;
    float throttle_ = 0.0f;
    float load_ = 0.0f;
    float pitch_ = 1.0f;
    float level_ = 1.0f;  // lifts to 0 after the finish
    double clock_ = 0.0;  // s, the breathing's phase
    float lastOffset_ = 0.0f;
    engine::Vector3 lastPos_{0.0f};
    bool placed_ = false;  // lastPos_ holds a position
    float doppler_ = 1.0f;
    bool sounding_ = false;
};
