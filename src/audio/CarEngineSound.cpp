#include "audio/CarEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "race/CarMove.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;

float Smooth(float from, float to, float x) {
    const float t = engine::mathf::Clamp01((x - from) / std::max(to - from, 1e-4f));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CarEngineSound::CarEngineSound(CarMove& car, float voice)
    : car_(&car), player_(car.isPlayer), voice_(std::exp2(voice / 12.0f)) {
    revs_ = idleRevs;
    lastOffset_ = car.xOffset;
    // Each car breathes in its own time.
    clock_ = static_cast<double>(voice) * 1.7;
}

CarEngineSound::~CarEngineSound() {
    StopLoops(pauseFade);
}

void CarEngineSound::StartLoops(const engine::Vector3& at) {
    for (size_t i = 0; i < loops_.size(); ++i) {
        Loop& loop = loops_[i];
        if (engine::Audio::IsPlaying(loop.handle)) continue;
        // An opponent is only its engine; the road, the kerb and the wind are the player's own.
        if (!player_ && PlayerOnly(static_cast<int>(i))) continue;
        loop.handle = engine::Audio::PlayAt(loop.id, at, 0.0f, 0.0f, resumeFade);
    }
    sounding_ = true;
}

void CarEngineSound::StopLoops(float fade) {
    for (Loop& loop : loops_) {
        engine::Audio::Stop(loop.handle, fade);
        loop.handle = {};
    }
    sounding_ = false;
}

void CarEngineSound::Stop(float fade) {
    StopLoops(fade);
}

void CarEngineSound::Update(float dt, const Race& race, const engine::Vector3& ears,
                            const engine::Vector3& earsVelocity) {
    const CarMove* car = car_.get();
    if (!car || !car->gameObject()->activeInHierarchy()) {
        if (sounding_) StopLoops(pauseFade);
        return;
    }
    dt = dt > 0.0f ? dt : 1.0f / 30.0f;
    const engine::Vector3 at = car->transform()->position();
    const engine::Vector3 velocity = placed_ ? (at - lastPos_) / dt : engine::Vector3(0.0f);
    lastPos_ = at;
    placed_ = true;

    const float distance = engine::Distance(at, ears);
    const bool heard =
        !race.muted && !(race.started && race.paused) && (player_ || distance < opponentFar) && level_ > 0.0f;
    if (!heard) {
        if (sounding_) StopLoops(pauseFade);
        return;
    }
    bool missing = !sounding_;
    for (size_t i = 0; i < loops_.size() && !missing; ++i) {
        if (player_ || !PlayerOnly(static_cast<int>(i)))
            missing = !engine::Audio::IsPlaying(loops_[i].handle);
    }
    // A loop that ended without us (a scene change stops all sound) starts again.
    if (missing) StartLoops(at);

    clock_ += dt;
    const float own = std::max(car->origMaxSpeed, 1.0f);
    const float speed = std::max(car->speed, 0.0f);
    const bool driving = race.started && car->isRunning && !race.finished;
    const bool airborne = car->isCarExplode;
    const bool spinning = car->isSliping;

    // Throttle: gaining speed, holding it, or coasting down after a speed-up; off past the line.
    float wanted = 0.15f;
    if (airborne || spinning) {
        wanted = 1.0f;
    } else if (driving) {
        if (speed < car->maxSpeed - 0.5f) {
            wanted = 1.0f;
        } else if (speed > car->maxSpeed + 0.5f) {
            wanted = 0.0f;
        } else {
            wanted = 0.45f;
        }
    } else if (race.finished) {
        wanted = 0.0f;
    }
    throttle_ = engine::mathf::MoveTowards(throttle_, wanted, 6.0f * dt);

    // Load: steering across the path and the lateral speed of a lane change.
    const float lateral = std::fabs(car->xOffset - lastOffset_) / dt;
    lastOffset_ = car->xOffset;
    const float steer = Smooth(8.0f, 35.0f, std::fabs(car->changeAngle));
    const float lane = Smooth(2.0f, 18.0f, lateral);
    const float wantedLoad = airborne ? 0.0f : std::max(steer, 0.8f * lane);
    load_ = engine::mathf::MoveTowards(load_, wantedLoad, 4.0f * dt);

    // Revs: the car's own top speed is cruising; half as fast again is the limiter.
    const float ratio = race.started ? speed / own : 0.0f;
    float target = ratio <= 1.0f
                       ? idleRevs + (cruiseRevs - idleRevs) * ratio
                       : cruiseRevs + (boostRevs - cruiseRevs) * std::min(1.0f, (ratio - 1.0f) / 0.5f);
    target += throttleRevs * throttle_ - steerRevs * load_;
    if (airborne || spinning) target += freeRevs;
    if (race.finished && !airborne) target = std::min(target, cruiseRevs * 0.8f);
    target = std::clamp(target, idleRevs * 0.9f, 1.0f);
    revs_ = engine::mathf::MoveTowards(revs_, target, (target > revs_ ? revRise : revFall) * dt);
    // It breathes: two slow, unrelated swells, deeper under load.
    const auto t = static_cast<float>(clock_);
    const float breath =
        breathRevs *
        (0.6f * std::sin(kTwoPi * breathRate1 * t) + 0.4f * std::sin(kTwoPi * breathRate2 * t + 1.3f)) *
        (0.6f + 0.8f * load_);
    const float revs = std::clamp(revs_ + breath, 0.2f, 1.05f);

    // After the finish the engine lifts off and fades away over some seconds.
    if (race.finished) level_ = std::max(0.35f, level_ - 0.12f * dt);

    // The Doppler shift: the speed at which the car and the listener part.
    float doppler = 1.0f;
    if (!player_ && distance > 1e-3f) {
        const float parting = glm::dot(velocity - earsVelocity, (at - ears) / distance);
        doppler = std::clamp(soundSpeed / (soundSpeed + parting), 1.0f - maxDoppler, 1.0f + maxDoppler);
    }
    doppler_ += (doppler - doppler_) * std::min(1.0f, 8.0f * dt);

    // The engine's loops, crossfaded at equal power; the limiter cuts in at the very top.
    const float x = Smooth(0.55f, 0.8f, revs);
    const float limiter = Smooth(0.95f, 1.0f, revs) * Smooth(0.2f, 0.6f, throttle_);
    const float effort = 0.62f + 0.28f * throttle_ + 0.18f * load_;
    const float presence = (player_ ? 1.0f : opponentVolume) * level_;
    float gain[kLayers];
    gain[Middle] = std::cos(x * kHalfPi) * effort;
    gain[High] = std::sin(x * kHalfPi) * effort * (1.0f - 0.5f * limiter);
    gain[Limiter] = limiter * effort;
    // The road grows with speed and goes quiet in the air; the kerb buzzes near either edge;
    // the wind grows with the square of the speed.
    const float v = std::clamp(ratio, 0.0f, 1.6f);
    const float grounded = airborne ? 0.0f : 1.0f;
    const float edge = std::min(car->xOffset - car->minXOffset, car->maxXOffset - car->xOffset);
    gain[Road] = std::pow(std::min(v, 1.0f), 0.8f) * grounded * (1.0f + 0.4f * load_);
    gain[Kerb] = Smooth(3.0f, 0.8f, edge) * std::min(v * 1.5f, 1.0f) * grounded;
    gain[Wind] = (v / 1.6f) * (v / 1.6f);
    const float carPitch = voice_ * doppler_;
    float pitch[kLayers];
    for (int i = 0; i < kLayers; ++i) {
        const float ownRevs = loops_[static_cast<size_t>(i)].ownRevs;
        pitch[i] = ownRevs > 0.0f ? std::clamp(revs / ownRevs * carPitch, 0.5f, 2.2f) : 1.0f;
    }
    pitch[Road] = 0.8f + 0.3f * std::min(v, 1.5f);
    pitch[Kerb] = 0.7f + 0.4f * std::min(v, 1.5f);
    pitch[Wind] = 0.85f + 0.3f * v / 1.6f;
    pitch_ = pitch[Middle];
    for (int i = 0; i < kLayers; ++i) {
        const engine::AudioHandle h = loops_[static_cast<size_t>(i)].handle;
        engine::Audio::SetVolume(h, gain[i] * presence);
        engine::Audio::SetPitch(h, pitch[i]);
        engine::Audio::SetPosition(h, at);
    }
}
