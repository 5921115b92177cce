#include "audio/RaceSound.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio/AudioManger.h"
#include "data/ModelData.h"
#include "engine/Transform.h"
#include "progress/PlayerData.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/RaceEvent.h"

namespace {

constexpr std::string_view kGridMusic = "GameGrid";
constexpr std::string_view kResultMusic = "GameResult";
constexpr std::string_view kPassBy = "PassBy";
// Semitones each opponent's engine sits from the player's, in the order they are first heard:
// a few apart, never the same note twice among the cars of one race.
constexpr float kOpponentVoices[] = {-3.0f, 2.0f, -5.0f, 4.0f, -1.0f, 5.5f, -6.5f, 1.0f};
// A pass-by: a car closer than this across the road that goes from behind to ahead of the
// player's car (or back), at least this fast against it, and not again for this long.
constexpr float kPassWidth = 9.0f;  // world units
constexpr float kPassSpeed = 4.0f;  // world units a second
constexpr float kPassGap = 1.5f;    // s
// How long a sting plays before the result loop comes in under its end.
constexpr float kWinSting = 1.6f;
constexpr float kLoseSting = 1.9f;

/// What the player hears when hit (none: silent).
std::optional<SoundName> HitSound(HitKind kind) {
    switch (kind) {
        case HitKind::Missile:
        case HitKind::Mine:
            return SoundName::Bomb;
        case HitKind::TurtleShell:
            return SoundName::ShellHit;
        case HitKind::Gloves:
            return SoundName::Bang;
        case HitKind::Slip:
            return SoundName::BananaSlip;
        case HitKind::Lighting:
            return SoundName::Lighting;
        case HitKind::CuttleFish:
            return SoundName::CuttleFish;
        case HitKind::FlyBomb:
        case HitKind::Mushroom:
        case HitKind::FireBall:
            return std::nullopt;
    }
    return std::nullopt;
}

bool IsPlayer(const CarMove* car) {
    return car && car->isPlayer;
}

}  // namespace

void RaceSound::PlayAt(SoundName name, const engine::Vector3& where) {
    audio_.PlaySoundAt(name, where);
}

void RaceSound::OnEvent(const RaceEvent& e) {
    using T = RaceEventType;
    switch (e.type) {
        case T::Started:
            race_.started = true;
            // Without a countdown (a test, a skipped start) the music comes in with the cars.
            if (!raceMusic_ && raceMusicAt_ < 0.0) StartRaceMusic();
            return;
        case T::Paused:
            // The effects fade and hold; the music plays on, quieter and muffled, under the box.
            race_.paused = true;
            audio_.PauseSound(kPauseFade);
            engine::Audio::MuffleMusic(1.0f, kMuffleIn);
            return;
        case T::Resumed:
            race_.paused = false;
            audio_.UnPauseSound(kResumeFade);
            engine::Audio::MuffleMusic(0.0f, kMuffleOut);
            return;
        case T::TimedOut:
            audio_.PlaySound(SoundName::ValtmanDeath);
            engine::Audio::MuffleMusic(1.0f, kMuffleIn);
            return;
        case T::Revived:
            engine::Audio::MuffleMusic(0.0f, kMuffleOut);
            return;
        case T::Finished:
            // The race music stops at the line; what follows is the finish's own.
            race_.finished = true;
            raceMusicAt_ = -1.0;
            audio_.StopMusic(kFinishFade);
            audio_.StopDriftSound(SoundName::Drifting);
            return;
        case T::LastLap:
            audio_.PlaySound(SoundName::LastLap);
            return;
        case T::Drifting:
            audio_.PlayDriftSound(SoundName::Drifting);
            return;
        case T::DriftEnded:
            if (audio_.isPlayDriftSound) audio_.StopDriftSound(SoundName::Drifting);
            return;
        case T::Bumped:
            if (IsPlayer(e.car) || IsPlayer(e.other)) PlayAt(SoundName::CarCrash, e.position);
            return;
        case T::TrafficSmashed:
            if (e.byPlayer) PlayAt(SoundName::CarCrashFly, e.position);
            return;
        case T::Stunned:
            if (IsPlayer(e.car)) PlayAt(SoundName::Stun, e.position);
            return;
        case T::HitTaken:
            if (IsPlayer(e.car))
                if (const auto sound = HitSound(e.hit)) PlayAt(*sound, e.position);
            return;
        case T::CoinPicked:
            PlayAt(SoundName::Get, e.position);
            return;
        case T::BigCoinPicked:
        case T::EggPicked:
            PlayAt(SoundName::GetCoin, e.position);
            return;
        case T::ItemBoxPicked:
            if (IsPlayer(e.car)) PlayAt(SoundName::GetScore, e.position);
            return;
        case T::Fired:
            if (e.item == PropType::Missile || e.item == PropType::FlyBmob) {
                PlayAt(SoundName::Shooting, e.position);
            } else if (e.item == PropType::GreenTurtleShell || e.item == PropType::RedTurtleShell) {
                PlayAt(SoundName::ShellShoot, e.position);
            } else if (e.item == PropType::FireBall) {
                PlayAt(SoundName::FireBall, e.position);
            }
            return;
        case T::Exploded:
            // A fly bomb is heard whoever threw it; a missile or a mine when it was the player's.
            if (e.item == PropType::FlyBmob || e.byPlayer) PlayAt(SoundName::MissileExplode, e.position);
            return;
        case T::Punched:
            PlayAt(SoundName::Bang, e.position);
            return;
        case T::PowerStarted:
            if (e.item == PropType::Shield) {
                audio_.PlaySound(SoundName::Shield);
            } else if (e.item == PropType::Mushroom) {
                audio_.PlaySound(SoundName::Mushroom);
            } else {
                audio_.PlaySound(SoundName::SpeedUp);
            }
            return;
        case T::ShieldEnded:
            audio_.PlaySound(SoundName::ShieldBroken);
            return;
        case T::ShapeShifted:
            if (!IsPlayer(e.car)) return;
            audio_.PlaySoundByName(
                ModelData::Instance().GetChangeSound(PlayerData::Instance().GetSelectedModel()));
            audio_.StopDriftSound(SoundName::Drifting);
            return;
        case T::ShapeFlash:
            audio_.PlaySound(SoundName::ShapeShift);
            return;
    }
}

void RaceSound::OnSound(SoundName name) {
    switch (name) {
        case SoundName::StartGo:
            // The race music comes in on the countdown's GO, its first beat under the GO's hit.
            startAt_ = clock_;
            if (inRace_ && !raceMusic_) raceMusicAt_ = clock_ + kGoAfter;
            return;
        case SoundName::Win:
        case SoundName::Lose:
            // The sting plays alone, then the result loop comes in under its end, clear again
            // after a revival offer that muffled the race's music.
            raceMusicAt_ = -1.0;
            audio_.StopMusic(0.3f);
            engine::Audio::MuffleMusic(0.0f, 0.3f);
            resultAt_ = clock_ + (name == SoundName::Win ? kWinSting : kLoseSting);
            return;
        default:
            return;
    }
}

bool RaceSound::CountIsGo() const {
    const double since = clock_ - startAt_;
    return since > kGoAfter - 0.3 && since < kGoAfter + 0.4;
}

bool RaceSound::OnMusic(MusicName name) {
    if (name != MusicName::GameBackground) {
        inRace_ = false;
        return false;
    }
    // A race scene starts: the grid's loop until the GO.
    Reset();
    inRace_ = true;
    audio_.PlayMusic(kGridMusic);
    return true;
}

void RaceSound::StartRaceMusic() {
    raceMusicAt_ = -1.0;
    raceMusic_ = true;
    if (!inRace_) return;
    // The race loop begins on its downbeat: in at once, while the grid's loop lets go.
    audio_.PlayMusic(MusicNameText(MusicName::GameBackground), 0.02f);
}

void RaceSound::Reset() {
    cars_.clear();
    voices_ = 0;
    race_ = {};
    raceMusicAt_ = resultAt_ = -1.0;
    raceMusic_ = false;
    earsPlaced_ = false;
}

const CarEngineSound* RaceSound::EngineOf(const CarMove* car) const {
    for (const Car& c : cars_) {
        if (c.car.get() == car) return c.engine.get();
    }
    return nullptr;
}

void RaceSound::Update(float dt) {
    clock_ += dt;
    if (raceMusicAt_ >= 0.0 && clock_ >= raceMusicAt_) StartRaceMusic();
    if (resultAt_ >= 0.0 && clock_ >= resultAt_) {
        resultAt_ = -1.0;
        audio_.PlayMusic(kResultMusic, 1.0f);
    }
    race_.muted = !PlayerData::Instance().GetSoundState();
    if (const GameData* data = GameData::Instance.get()) {
        race_.paused = data->IsPause();
        if (!data->IsPause()) race_.started = true;
    }
    UpdateCars(dt);
    UpdateDrift();
}

void RaceSound::UpdateCars(float dt) {
    const std::vector<CarMove*>& active = CarMove::ActiveCars();
    // Cars that are gone stop; new racers get their engine.
    std::erase_if(cars_, [](const Car& c) { return c.car.get() == nullptr; });
    for (CarMove* car : active) {
        if (car->carType == CarType::NormalCar) continue;
        const bool known =
            std::any_of(cars_.begin(), cars_.end(), [&](const Car& c) { return c.car.get() == car; });
        if (known) continue;
        float voice = 0.0f;
        if (!car->isPlayer)
            voice = kOpponentVoices[static_cast<size_t>(voices_++) % std::size(kOpponentVoices)];
        cars_.push_back(
            {engine::Ref<CarMove>(car), std::make_unique<CarEngineSound>(*car, voice), {}, -10.0f});
    }
    if (cars_.empty()) return;

    engine::Vector3 ears(0.0f);
    if (engine::Transform* listener = engine::Audio::listener()) {
        ears = listener->position();
    } else if (engine::GameObject* pool = AudioManger::AudioPool.get()) {
        ears = pool->transform()->position();
    }
    const float step = dt > 0.0f ? dt : 1.0f / 30.0f;
    const engine::Vector3 earsVelocity = earsPlaced_ ? (ears - lastEars_) / step : engine::Vector3(0.0f);
    lastEars_ = ears;
    earsPlaced_ = true;

    const CarMove* player = nullptr;
    for (const Car& c : cars_) {
        if (IsPlayer(c.car.get())) player = c.car.get();
    }
    for (Car& c : cars_) {
        c.engine->Update(step, race_, ears, earsVelocity);
        const CarMove* car = c.car.get();
        if (!player || car == player || !race_.started || race_.paused || race_.finished) continue;
        const float gap = car->moveLen - player->moveLen;
        const float was = c.gap.value_or(gap);
        c.gap = gap;
        const bool crossed = (gap > 0.0f) != (was > 0.0f) && std::fabs(gap - was) < 10.0f;
        const float closing = std::fabs(gap - was) / step;
        if (crossed && std::fabs(car->xOffset - player->xOffset) < kPassWidth && closing > kPassSpeed &&
            clock_ - c.lastPass > kPassGap) {
            c.lastPass = clock_;
            PassBy(*car, closing);
        }
    }
}

void RaceSound::PassBy(const CarMove& car, float closing) {
    // The faster the pass, the louder and higher the whoosh; it sounds on the car's side.
    const float pace = std::clamp(closing / 30.0f, 0.0f, 1.0f);
    audio_.PlayItemAt(kPassBy, car.transform()->position(), 0.55f + 0.45f * pace, 0.9f + 0.25f * pace);
}

void RaceSound::UpdateDrift() {
    if (!audio_.isPlayDriftSound) return;
    const CarMove* player = nullptr;
    for (const Car& c : cars_) {
        if (IsPlayer(c.car.get())) player = c.car.get();
    }
    if (!player) return;
    // The screech follows the slide: louder and higher the further the car is turned across its
    // path and the faster it goes; a short slide is still heard, from the start of the slide.
    const float own = std::max(player->origMaxSpeed, 1.0f);
    const float pace = std::clamp(player->speed / own, 0.0f, 1.5f);
    const float slide = engine::mathf::Clamp01((std::fabs(player->changeAngle) - 12.0f) / 26.0f);
    const float level = (0.35f + 0.65f * slide) * std::min(pace, 1.0f);
    const float presence = race_.paused ? 0.0f : 1.0f;
    audio_.SetDriftLevel(level * presence, 0.85f + 0.3f * slide + 0.1f * pace);
}
