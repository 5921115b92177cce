#pragma once
// All game sound goes through the audio manager: it maps sound names to audio items, applies the
// player's sound and music switches and volumes (kept in the player record), limits how many
// copies of one item overlap, and turns quick coin and power pick-ups into rising note
// sequences. One manager lives for the whole run, on the audio container object.
//
// It hears the race through the race's events (RaceSound decides what they sound like), gives a
// repeated sound a slightly different pitch and level each time, and thins a burst of one sound
// (a salvo of blasts) to a few voices, each quieter than the last.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/RaceSound.h"
#include "audio/SoundName.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"

class AudioManger : public engine::Component {
public:
    /// The manager; the first use creates the audio container ("Audio/AudioContainer") under the
    /// name "AudioContainer", kept across scene changes, with the manager on it.
    static AudioManger* Instance();
    /// The audio container object.
    static inline engine::Ref<engine::GameObject> AudioPool;
    /// Ids that never overlap themselves (empty unless filled in).
    static inline std::vector<std::string> audioOnceSameTime;

    int MaxSoundNum = 3;              // most copies of one item playing at once
    float repeatSoundTimeGap = 0.5f;  // s of quiet after which a pick-up sequence starts again
    int coinSoundQuantity = 14;       // highest step of the coin sequence
    int powerSoundQuantity = 6;       // highest step of the power sequence
    int coinSoundNum = 0;             // next coin step
    double currentTime = 0.0;         // game time (s) of the last coin sound; 0: none yet
    int powerSoundNum = 0;            // next power step
    double currentPowerTime = 0.0;    // game time (s) of the last power sound; 0: none yet
    bool isPlayDriftSound = false;    // the drift sound is on
    /// What the manager follows once music has played: the main camera, "AllCamera/MainCamera".
    engine::Ref<engine::GameObject> audioList;

    // ---- sounds ----
    /// Chooses the item of a name (the pick-up sequences, the driver's male or female shouts)
    /// and plays it at volume 1.
    void PlaySound(SoundName name);
    /// The same where something happened in the world (heard there when the item is spatial).
    void PlaySoundAt(SoundName name, const engine::Vector3& where);
    /// An item at a world position with its own volume and pitch (a pass-by's whoosh), past
    /// PlaySound's checks.
    void PlayItemAt(std::string_view audioId, const engine::Vector3& where, float volume, float pitch);
    /// Plays an item at the container's position, unless the sound switch is off, MaxSoundNum
    /// copies already play (except "Turnplate" and "Get"), or it is in audioOnceSameTime and
    /// already plays. `delay` in real seconds.
    void PlaySound(std::string_view audioId, float volume = 1.0f, float delay = 0.0f);
    /// The text as a sound name (a name or its number); anything else logs and plays nothing.
    void PlaySoundByName(std::string_view name);
    /// Stops every copy of an item, fading it out over stopFade; nothing while the sound switch
    /// is off.
    void StopSound(SoundName name);
    void StopSound(std::string_view audioId);
    void StopSoundByName(std::string_view name);
    /// Plays the drift sound only when it is off, then marks it on. It rises from silence over
    /// driftFadeIn, at the level SetDriftLevel last gave.
    void PlayDriftSound(SoundName name);
    /// Marks the drift sound off and fades it out over driftFadeOut.
    void StopDriftSound(SoundName name);
    /// How loud (0..1) and at what pitch (1: its own) the drift sound plays: the player's car
    /// sets it from the steering while it drifts.
    void SetDriftLevel(float volume, float pitch);
    float driftFadeIn = 0.04f;   // s
    float driftFadeOut = 0.09f;  // s
    /// The shortest screech (s): a flick of a slide is heard as a chirp, not lost in its fades.
    float driftAtLeast = 0.3f;
    /// The drift sound's object while it plays.
    engine::AudioHandle driftSound() const { return drift_; }

    // ---- music ----
    /// Plays the track, then follows the main camera so sounds play where the listener is.
    void PlayMusic(MusicName name);
    /// Plays a track when the music switch is on and music is enabled; the track already playing
    /// is not started again. The previous track fades out and this one in over `fade` seconds.
    void PlayMusic(std::string_view audioId, float fade = 0.5f);
    void StopMusic(float fade = 0.0f);
    void PauseMusic();
    void UnPauseMusic();
    /// The whole "Sound" category, fading over `fade` seconds.
    void PauseSound(float fade = 0.0f);
    void UnPauseSound(float fade = 0.0f);
    /// Stops everything, fading out over sceneFade (a scene change never cuts to silence).
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    float stopFade = 0.08f;   // s
    float sceneFade = 0.12f;  // s

    // ---- volumes (0..1); setting one also stores it in the player record ----
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);

    /// How many copies of an item are playing (paused and delayed ones included).
    int GetPlayingAudioNumber(std::string_view audioId) const;

    /// The race's side of the sound.
    RaceSound& raceSound() { return *race_; }

    /// A burst: copies of one sound closer together than this play no more.
    float burstGap = 0.12f;  // s
    /// Each copy started while others of its item still play comes this much quieter per copy.
    float burstStepDb = 4.0f;
    /// Sounds that duck the music (the big blasts) overlap themselves at most this often.
    int burstVoices = 2;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// One step of a pick-up sequence: "Get0", "Get1", ... while pick-ups come quickly.
    void PlaySequenceStep(std::string_view prefix, int& step, double& lastTime, int highestStep,
                          const engine::Vector3* where);
    void PlayName(SoundName name, const engine::Vector3* where);
    /// PlaySound's checks, then the item (varied, thinned in a burst) at `where`, or at the
    /// listener; the object, or none when a check held it back.
    engine::AudioHandle PlayChecked(std::string_view audioId, float volume, float delay, float fadeIn = 0.0f,
                                    const engine::Vector3* where = nullptr);
    /// A number in [0, 1) for the variations: the manager's own, so that the race's random
    /// numbers (and so its replays) do not depend on what was heard.
    float Chance();

    bool followListener_ = false;      // set by the first PlayMusic(MusicName)
    engine::AudioHandle drift_;        // the drift sound while it plays
    engine::AudioHandle driftEnding_;  // a drift sound held to its shortest length
    double driftStart_ = 0.0;          // real time it began
    float driftVolume_ = 1.0f, driftPitch_ = 1.0f;
    std::unique_ptr<RaceSound> race_ = std::make_unique<RaceSound>(*this);
    engine::Subscription raceEvents_;
    uint32_t chance_ = 0x2545f491u;
    double lastFrame_ = -1.0;  // real time of the last Update
    /// When each item last started (real time), for the burst gap.
    std::vector<std::pair<std::string, double>> lastStarts_;
};

/// Registers "Audio/AudioContainer": an object carrying the sound library (the generated bank).
/// AudioManger::Instance() registers it when nobody has.
void RegisterAudioTemplates();
