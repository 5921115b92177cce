#include "audio/CarEngineSound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManger.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "progress/PlayerData.h"
#include "race/CarMove.h"
#include "race/GameData.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

float Smooth(float from, float to, float x) {
    const float t = engine::mathf::Clamp01((x - from) / std::max(to - from, 1e-4f));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CarEngineSound::Start() {
    car_ = GetComponent<CarMove>();
    revs_ = idleRevs;
}

float CarEngineSound::Presence() const {
    if (!car_ || !PlayerData::Instance().GetSoundState()) return 0.0f;
    const GameData* data = GameData::Instance.get();
    if (raceStarted_ && data && data->IsPause()) return 0.0f;
    if (car_->isPlayer) return 1.0f;
    // The player's car among the cars that are there now (a car that left the race is not).
    const CarMove* player = nullptr;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c->isPlayer) player = c;
    }
    if (!player) return 0.0f;
    const float d = engine::Distance(player->transform()->position(), car_->transform()->position());
    if (d >= opponentFar) return 0.0f;
    const float x = d <= opponentNear ? 1.0f : 1.0f - (d - opponentNear) / (opponentFar - opponentNear);
    return opponentVolume * x * x;
}

void CarEngineSound::StartLoops() {
    for (size_t i = 0; i < loops_.size(); ++i) {
        Loop& loop = loops_[i];
        if (engine::Audio::IsPlaying(loop.handle)) continue;
        // An opponent is only its engine; the road and the wind are the player's own.
        if (!car_->isPlayer && (i == Road || i == Wind)) continue;
        loop.handle = engine::Audio::Play(loop.id, 0.0f, 0.0f, resumeFade);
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

void CarEngineSound::Update() {
    if (!car_) return;
    const GameData* data = GameData::Instance.get();
    if (data && !data->IsPause()) raceStarted_ = true;
    const float presence = Presence();
    if (presence <= 0.0f) {
        if (sounding_) StopLoops(pauseFade);
        if (car_->isPlayer) UpdateDrift(0.0f);
        return;
    }
    // A loop that ended without us (a scene change stops all sound) starts again.
    bool missing = !sounding_;
    for (size_t i = 0; i < loops_.size() && !missing; ++i) {
        if (car_->isPlayer || (i != Road && i != Wind)) missing = !engine::Audio::IsPlaying(loops_[i].handle);
    }
    if (missing) StartLoops();

    const float dt = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : 1.0f / 30.0f;
    const float own = std::max(car_->origMaxSpeed, 1.0f);
    const float speed = std::max(car_->speed, 0.0f);
    const bool driving = raceStarted_ && car_->isRunning;

    // Throttle: gaining speed, holding it, or coasting down after a speed-up.
    float wanted = 0.15f;
    if (driving) {
        if (speed < car_->maxSpeed - 0.5f) {
            wanted = 1.0f;
        } else if (speed > car_->maxSpeed + 0.5f) {
            wanted = 0.0f;
        } else {
            wanted = 0.45f;
        }
    }
    throttle_ = engine::mathf::MoveTowards(throttle_, wanted, 6.0f * dt);

    // Revs: the car's own top speed is cruising; half as fast again is the limiter.
    const float ratio = driving ? speed / own : 0.0f;
    float target = ratio <= 1.0f
                       ? idleRevs + (cruiseRevs - idleRevs) * ratio
                       : cruiseRevs + (boostRevs - cruiseRevs) * std::min(1.0f, (ratio - 1.0f) / 0.5f);
    target = std::min(1.0f, target + throttleRevs * throttle_);
    revs_ = engine::mathf::MoveTowards(revs_, target, (target > revs_ ? revRise : revFall) * dt);

    // The engine's loops, crossfaded at equal power; the limiter cuts in at the very top.
    const float x = Smooth(0.55f, 0.8f, revs_);
    const float limiter = Smooth(0.95f, 1.0f, revs_) * Smooth(0.2f, 0.6f, throttle_);
    const float load = 0.7f + 0.3f * throttle_;
    float gain[kLayers];
    gain[Middle] = std::cos(x * kHalfPi) * load;
    gain[High] = std::sin(x * kHalfPi) * load * (1.0f - 0.5f * limiter);
    gain[Limiter] = limiter * load;
    // The road and the wind: the road grows with speed, the wind with its square.
    const float v = std::clamp(ratio, 0.0f, 1.6f);
    gain[Road] = std::pow(std::min(v, 1.0f), 0.8f);
    gain[Wind] = (v / 1.6f) * (v / 1.6f);
    float pitch[kLayers];
    for (int i = 0; i < kLayers; ++i)
        pitch[i] = loops_[static_cast<size_t>(i)].ownRevs > 0.0f
                       ? std::clamp(revs_ / loops_[static_cast<size_t>(i)].ownRevs, 0.5f, 2.0f)
                       : 1.0f;
    pitch[Road] = 0.8f + 0.3f * std::min(v, 1.5f);
    pitch[Wind] = 0.85f + 0.3f * v / 1.6f;
    for (int i = 0; i < kLayers; ++i) {
        const engine::AudioHandle h = loops_[static_cast<size_t>(i)].handle;
        engine::Audio::SetVolume(h, gain[i] * presence);
        engine::Audio::SetPitch(h, pitch[i]);
    }
    if (car_->isPlayer) UpdateDrift(presence);
}

void CarEngineSound::UpdateDrift(float presence) {
    AudioManger* audio = AudioManger::Instance();
    if (!audio->isPlayDriftSound) return;
    // Louder and higher the further the car is turned across its path and the faster it goes.
    const float own = std::max(car_->origMaxSpeed, 1.0f);
    const float pace = std::clamp(car_->speed / own, 0.0f, 1.5f);
    const float level = Smooth(squealFrom, squealFull, std::fabs(car_->changeAngle)) * std::min(pace, 1.0f);
    audio->SetDriftLevel(level * presence, 0.9f + 0.15f * level + 0.1f * pace);
}

void CarEngineSound::OnDisable() {
    StopLoops(pauseFade);
}
