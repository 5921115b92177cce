/*
 * Plays the game's sounds and music by name from one object that is kept across scene loads. A
 * named sound is first reported to race_, then goes through PlayChecked, which applies the
 * player's sound switch, the limits on copies and the variation of pitch and level. Pick-ups climb
 * through numbered items as a streak, and the drift sound has a start and a delayed stop of its
 * own, which Update finishes. PlayMusic also ties the listener to the main camera, and StopAll
 * clears the drift and race state along with the sounds.
 */
#include "audio/AudioManger.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "data/IDTool.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioController.h"
#include "progress/PlayerData.h"
#include "race/RaceEvent.h"

namespace {

constexpr std::string_view kSoundCategory = "Sound";
constexpr std::string_view kMusicCategory = "Music";
constexpr std::string_view kContainerTemplate = "Audio/AudioContainer";
constexpr std::string_view kSoundBank = "Audio/SoundBank";
constexpr std::string_view kMainCamera = "AllCamera/MainCamera";
// Model type whose drivers shout with the female voice.
constexpr int kFemaleModelType = 5;

engine::Ref<AudioManger> g_instance;

// Item ids built in place ("Get" + 7, "Fly" + "Female"): sounds play often, mid-race.
template <size_t N>
std::string_view ComposeId(char (&buf)[N], std::string_view head, std::string_view tail) {
    // Both lengths are cut to the room left in the buffer, so a long id is shortened and never
    // overruns. The returned view points into buf, has no terminating zero and is good only as
    // long as buf lives.
    size_t a = std::min(head.size(), N);
    size_t b = std::min(tail.size(), N - a);
    std::memcpy(buf, head.data(), a);
    std::memcpy(buf + a, tail.data(), b);
    return {buf, a + b};
}
template <size_t N>
std::string_view ComposeId(char (&buf)[N], std::string_view head, int number) {
    // A 32-bit int needs at most 11 characters, a sign and ten digits, so the conversion cannot
    // run out of room.
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    return ComposeId(buf, head, std::string_view(digits, static_cast<size_t>(end - digits)));
}

/// The sound of that name; none (and a warning) when there is no such sound.
std::optional<SoundName> SoundByName(std::string_view name) {
    SoundName sound{};
    if (!kSoundNameNames.TryParse(name, sound) || !kSoundNameNames.IsDefined(sound)) {
        engine::Log::Warningf("'{}' is not a sound name", name);
        return std::nullopt;
    }
    return sound;
}

}  // namespace

void RegisterAudioTemplates() {
    engine::Templates::Register(
        std::string(kContainerTemplate), [](std::string_view, engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("AudioContainer", parent);
            go->AddComponent<engine::AudioController>(std::string(kSoundBank));
            return go;
        });
}

// Makes the object on first use. If the template gives no object, the same one is put together by
// hand, so either way an AudioController is there before the manager is added.
AudioManger* AudioManger::Instance() {
    if (AudioManger* m = g_instance.get()) return m;
    if (!engine::Templates::Has(kContainerTemplate)) RegisterAudioTemplates();
    engine::GameObject* go = engine::Templates::Instantiate(kContainerTemplate);
    if (!go) {
        go = engine::GameObject::Create("AudioContainer");
        go->AddComponent<engine::AudioController>(std::string(kSoundBank));
    }
    go->SetName("AudioContainer");
    go->SetActive(true);
    engine::GameObject::DontDestroyOnLoad(go);
    AudioPool = go;
    AudioManger* m = go->AddComponent<AudioManger>();
    g_instance = m;
    return m;
}

void AudioManger::Awake() {
    // The stored volumes apply from the start, before any settings screen has opened.
    PlayerData& record = PlayerData::Instance();
    engine::Audio::SetCategoryVolume(kSoundCategory, record.GetSoundVolume());
    engine::Audio::SetCategoryVolume(kMusicCategory, record.GetMusicVolume());
    raceEvents_ = RaceEvents.Subscribe([this](const RaceEvent& e) { race_->OnEvent(e); });
}

void AudioManger::OnDestroy() {
    // The subscription's callback holds this object's pointer, so it must end with the object.
    raceEvents_.Reset();
}

void AudioManger::Update() {
    // Real time rather than game time, so the drift's ending and race_ do not depend on the game
    // clock. A negative lastFrame_ means there was no earlier frame, and the first step is then 0.
    const double now = engine::Time::realtimeSinceStartup();
    const auto dt = static_cast<float>(lastFrame_ < 0.0 ? 0.0 : std::max(0.0, now - lastFrame_));
    lastFrame_ = now;
    if (followListener_) {
        engine::GameObject* camera = audioList.get();
        // PlayChecked plays a sound without a place at this object's position, so following the
        // camera keeps such sounds at the listener.
        transform()->SetPosition(camera ? camera->transform()->position() : engine::Vector3(0.0f));
    }
    race_->Update(dt);
    if (driftEnding_ && now - driftStart_ >= driftAtLeast) {
        engine::Audio::Stop(driftEnding_, driftFadeOut);
        driftEnding_ = {};
    }
}

// A xorshift generator with its own state, so varying the sounds draws nothing from the game's
// random numbers. The state must not be 0, which would stay 0 for good. The upper 24 bits over
// 2^24 give a value from 0 up to but not including 1: 8388608 gives 0.5.
float AudioManger::Chance() {
    chance_ ^= chance_ << 13;
    chance_ ^= chance_ >> 17;
    chance_ ^= chance_ << 5;
    return static_cast<float>(chance_ >> 8) / 16777216.0f;
}

// ---- sounds ----

void AudioManger::PlaySound(SoundName name) {
    PlayName(name, nullptr);
}

void AudioManger::PlaySoundAt(SoundName name, const engine::Vector3& where) {
    PlayName(name, &where);
}

void AudioManger::PlayItemAt(std::string_view audioId, const engine::Vector3& where, float volume,
                             float pitch) {
    // The sound switch is the only check here: the limits on copies and the random variation of
    // PlayChecked do not apply, and the caller's volume and pitch are used as given.
    if (!PlayerData::Instance().GetSoundState()) return;
    engine::Audio::PlayAt(audioId, where, volume, 0.0f, 0.0f, pitch);
}

void AudioManger::PlayName(SoundName name, const engine::Vector3* where) {
    // race_ hears of the sound even when the player has sound switched off, since that is checked
    // only in PlayChecked. It also comes before CountIsGo is asked below.
    race_->OnSound(name);
    switch (name) {
        case SoundName::Get:
            PlaySequenceStep("Get", coinSoundNum, currentTime, coinSoundQuantity, where);
            return;
        case SoundName::GetPower:
            PlaySequenceStep("GetPower", powerSoundNum, currentPowerTime, powerSoundQuantity, where);
            return;
        case SoundName::CountDown:
            // The start's last count is the GO: higher and brighter than the counts before it.
            PlayChecked(race_->CountIsGo() ? "CountDownGo" : "CountDown", 1.0f, 0.0f, 0.0f, where);
            return;
        case SoundName::Fly:
        case SoundName::SecondJump:
        case SoundName::Exert: {
            const bool female =
                IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) == kFemaleModelType;
            char id[48];
            PlayChecked(ComposeId(id, SoundNameText(name), female ? "Female" : "Male"), 1.0f, 0.0f, 0.0f,
                        where);
            return;
        }
        default:
            PlayChecked(SoundNameText(name), 1.0f, 0.0f, 0.0f, where);
            return;
    }
}

// Plays the streak's next numbered item and moves the step on. The step and time belong to the
// caller, so coins and power run separate streaks. From step 0 with a highest step of 7, quick
// pick-ups play 0, 1, 2 and so on to 7, then stay at 7. A lastTime of 0 means that no earlier
// pick-up is being timed. The step moves on even when PlayChecked refuses the sound.
void AudioManger::PlaySequenceStep(std::string_view prefix, int& step, double& lastTime, int highestStep,
                                   const engine::Vector3* where) {
    const double now = engine::Time::time();
    auto play = [&](int n) {
        char id[48];
        PlayChecked(ComposeId(id, prefix, n), 1.0f, 0.0f, 0.0f, where);
    };
    if (lastTime == 0.0) {
        play(step);
        lastTime = now;
        step = std::min(step + 1, highestStep);
    } else if (now - lastTime >= repeatSoundTimeGap) {
        // After a quiet spell the streak starts again from the lowest step.
        step = 0;
        lastTime = 0.0;
        play(0);
        step = 1;
    } else if (now == lastTime) {
        // Two pick-ups at the same moment sound as one.
    } else {
        play(step);
        if (step < highestStep) ++step;
        lastTime = now;
    }
}

void AudioManger::PlaySound(std::string_view audioId, float volume, float delay) {
    PlayChecked(audioId, volume, delay);
}

// Returns an empty handle when the sound is refused. The volume passed in is only the starting
// point: variation and the number of copies already playing can lower it.
engine::AudioHandle AudioManger::PlayChecked(std::string_view audioId, float volume, float delay,
                                             float fadeIn, const engine::Vector3* where) {
    if (!PlayerData::Instance().GetSoundState()) return {};
    // Counted before this copy starts, so with a MaxSoundNum of 3 the fourth is refused.
    const int playing = engine::Audio::GetPlayingCount(audioId);
    // The lucky wheel's ticks and the plain coin may pile up; everything else is capped.
    if (playing >= MaxSoundNum && audioId != "Turnplate" && audioId != "Get") return {};
    if (playing >= 1 &&
        std::find(audioOnceSameTime.begin(), audioOnceSameTime.end(), audioId) != audioOnceSameTime.end())
        return {};
    float pitch = 1.0f;
    if (const engine::AudioItem* item = engine::Audio::FindItem(audioId)) {
        // Items without variation skip this whole block, the burst limits included, and play at
        // pitch 1 and the given volume.
        if (item->vary > 0.0f || item->varyDb > 0.0f) {
            // A repeat is never the same copy: a little higher or lower, a little quieter.
            pitch = std::exp2((Chance() - 0.5f) * item->vary / 12.0f);
            // vary is the full width of the pitch range in semitones: 2 gives factors from about
            // 0.944 to just under 1.059. varyDb only ever takes away: 6 with a chance of 0.5 is 3
            // dB less, a factor of about 0.708.
            volume *= std::pow(10.0f, -Chance() * item->varyDb / 20.0f);
            // A burst of it (a salvo) thins out: no two at once, a few voices, each quieter.
            const double now = engine::Time::realtimeSinceStartup();
            auto last = std::find_if(lastStarts_.begin(), lastStarts_.end(),
                                     [&](const auto& e) { return e.first == audioId; });
            if (last != lastStarts_.end() && now - last->second < burstGap) return {};
            // The limit on voices holds only for items that duck; the gap and the quieter repeats
            // hold for every item with variation.
            if (item->duck > 0.0f && playing >= burstVoices) return {};
            // Each copy already playing takes off another step: with a burstStepDb of 3 and two
            // playing, the new one is 6 dB lower, about half the amplitude.
            volume *= std::pow(10.0f, -burstStepDb * static_cast<float>(playing) / 20.0f);
            // Refused starts have returned by now, so the gap is measured from the last one let
            // through and a steady stream of requests cannot silence the item. The list keeps one
            // entry per id.
            if (last == lastStarts_.end()) {
                lastStarts_.emplace_back(std::string(audioId), now);
            } else {
                last->second = now;
            }
        }
    }
    return engine::Audio::PlayAt(audioId, where ? *where : transform()->position(), volume, delay, fadeIn,
                                 pitch);
}

void AudioManger::PlaySoundByName(std::string_view name) {
    if (const auto sound = SoundByName(name)) PlaySound(*sound);
}

void AudioManger::StopSound(SoundName name) {
    StopSound(SoundNameText(name));
}

void AudioManger::StopSound(std::string_view audioId) {
    if (!PlayerData::Instance().GetSoundState()) return;
    engine::Audio::Stop(audioId, stopFade);  // an unknown id is reported by the toolkit
}

void AudioManger::StopSoundByName(std::string_view name) {
    if (const auto sound = SoundByName(name)) StopSound(*sound);
}

void AudioManger::PlayDriftSound(SoundName name) {
    if (isPlayDriftSound) return;
    // Set even if PlayChecked then refuses the sound, so a slide asks once and not again until
    // StopDriftSound or StopAll clears the flag.
    isPlayDriftSound = true;
    if (engine::Audio::IsPlaying(driftEnding_)) {
        // A slide again before the last one's screech ended: it goes on.
        drift_ = driftEnding_;
        // Emptying this handle cancels the stop pending in Update. driftStart_ stays as it was, so
        // the shortest length counts from the first slide's start.
        driftEnding_ = {};
        return;
    }
    // A squeal that switched on at full level would click and jump out of the mix: it fades in.
    drift_ = PlayChecked(SoundNameText(name), driftVolume_, 0.0f, driftFadeIn);
    engine::Audio::SetPitch(drift_, driftPitch_);
    driftStart_ = engine::Time::realtimeSinceStartup();
}

void AudioManger::StopDriftSound(SoundName name) {
    // Cleared before the sound switch is looked at, so switching sound off in mid-slide does not
    // block the next drift.
    isPlayDriftSound = false;
    if (!PlayerData::Instance().GetSoundState()) return;
    if (engine::Audio::IsPlaying(drift_)) {
        // A short slide still screeches for driftAtLeast: it ends in Update.
        driftEnding_ = drift_;
    } else {
        StopSound(name);
    }
    drift_ = {};
}

// The level is kept as well as applied, so a drift that starts later begins with the last volume
// and pitch set.
void AudioManger::SetDriftLevel(float volume, float pitch) {
    driftVolume_ = std::clamp(volume, 0.0f, 1.0f);
    driftPitch_ = pitch;
    engine::Audio::SetVolume(drift_, driftVolume_);
    engine::Audio::SetPitch(drift_, driftPitch_);
}

// ---- music ----

void AudioManger::PlayMusic(MusicName name) {
    // When race_ takes the music on itself it returns true, and the plain track is not started.
    if (!race_->OnMusic(name)) PlayMusic(MusicNameText(name));
    // Looked up again at each call, because the camera found earlier may have gone with its scene.
    audioList = engine::GameObject::Find(kMainCamera);
    // The camera's ears: sounds of the world pan and fade from where it looks.
    engine::GameObject* camera = audioList.get();
    engine::Audio::SetListener(camera ? camera->transform() : nullptr);
    followListener_ = true;
}

void AudioManger::PlayMusic(std::string_view audioId, float fade) {
    if (!PlayerData::Instance().GetMusicState() || !engine::Audio::musicEnabled()) return;
    // Asking for the track that is already playing leaves it running instead of starting it over.
    if (engine::Audio::currentMusic() == audioId && engine::Audio::IsMusicPlaying()) return;
    engine::Audio::PlayMusic(audioId, 1.0f, fade);
}

void AudioManger::StopMusic(float fade) {
    engine::Audio::StopMusic(fade);
}
void AudioManger::PauseMusic() {
    engine::Audio::PauseMusic();
}
void AudioManger::UnPauseMusic() {
    engine::Audio::UnpauseMusic();
}
// Holds only the sound category, so music plays on; PauseAll stops both.
void AudioManger::PauseSound(float fade) {
    engine::Audio::PauseCategory(kSoundCategory, fade);
}
void AudioManger::UnPauseSound(float fade) {
    engine::Audio::UnpauseCategory(kSoundCategory, fade);
}

void AudioManger::StopAll() {
    engine::Audio::StopAll(sceneFade);
    // Muffling is taken back to zero at once, so it does not carry over to the music played next.
    engine::Audio::MuffleMusic(0.0f, 0.0f);
    // The drift sound is stopped with the rest; left marked on, the next race would never play it.
    isPlayDriftSound = false;
    // Both handles go, so Update has no stop left over for a sound that has already been ended.
    drift_ = driftEnding_ = {};
    race_->Reset();
}

void AudioManger::PauseAll() {
    engine::Audio::PauseAll();
}
void AudioManger::UnPauseAll() {
    engine::Audio::UnpauseAll();
}

// ---- volumes ----

float AudioManger::MusicVolume() const {
    return engine::Audio::GetCategoryVolume(kMusicCategory);
}

void AudioManger::SetMusicVolume(float volume) {
    // Clamped first, so the mixer and the player's record get the same value, the one Awake
    // applies at the next start.
    volume = std::clamp(volume, 0.0f, 1.0f);
    engine::Audio::SetCategoryVolume(kMusicCategory, volume);
    PlayerData::Instance().SetMusicVolume(volume);
}

float AudioManger::SoundVolume() const {
    return engine::Audio::GetCategoryVolume(kSoundCategory);
}

void AudioManger::SetSoundVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    engine::Audio::SetCategoryVolume(kSoundCategory, volume);
    PlayerData::Instance().SetSoundVolume(volume);
}

int AudioManger::GetPlayingAudioNumber(std::string_view audioId) const {
    return engine::Audio::GetPlayingCount(audioId);
}
