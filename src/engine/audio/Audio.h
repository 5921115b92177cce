#pragma once
// The audio toolkit: a library of named audio items in categories ("Sound", "Music", ...), played
// on a fixed set of voices. Every playing instance is an audio object of its item's id; the toolkit
// counts them, pauses and stops them by id, by category or all at once, and keeps one music track
// that cross-fades to the next. Category volumes multiply each item's own volume.
//
// Sound goes to the device opened by InitDevice (SDL2_mixer); until then, and in headless runs,
// a silent backend keeps the same books, so every rule above holds in tests. Time is real time:
// sounds play on while the game pauses its rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class AudioBackend;
class Transform;

/// One item of the library: what plays when the game asks for an id.
struct AudioItem {
    std::string id;
    std::string category = "Sound";
    std::string clip;           // resource path of the clip, "Audio/Get0"
    float volume = 1.0f;        // 0..1, times the category's and the caller's volume
    bool loop = false;          // repeats until stopped
    bool spatial = false;       // fades with distance from the listener and pans; else heard flat
    float minDistance = 2.0f;   // world units: full volume within
    float maxDistance = 60.0f;  // world units: silent beyond
    float duck = 0.0f;          // dB the music dips while this plays (a big hit); 0: none
    float loopStart = 0.0f;     // s into the clip where a loop comes back to (after an intro)
    // How much each play may differ from the last, so that a repeated sound is not a copy of
    // itself: the game picks a pitch within +-vary/2 semitones and a level up to varyDb lower.
    float vary = 0.0f;    // semitones
    float varyDb = 0.0f;  // dB
};

/// One audio object: a playing, paused or delayed instance. Reads as false once it has ended.
struct AudioHandle {
    uint32_t voice = 0;
    uint32_t serial = 0;  // 0: no object
    explicit operator bool() const { return serial != 0; }
    bool operator==(const AudioHandle&) const = default;
};

class Audio {
public:
    // ---- device ----
    /// Opens the sound device unless the program is headless. Falls back to the silent backend
    /// (and returns false) when there is no device.
    static bool InitDevice();
    /// Stops everything, closes the device and returns to the silent backend.
    static void ShutdownDevice();
    /// Replaces the backend (stops everything first). Null means the silent one.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static const char* backendName();
    /// Renders without a sound card: the game's own mixer (SDL2_mixer and the master bus) runs on
    /// SDL's file driver as fast as it can, and `block` gets every block it makes (stereo floats,
    /// 1.0 = full scale) until it returns false. `block` runs on the mixer's thread while this
    /// call waits; the game advanced inside it is heard from the next block on, so a scripted run
    /// renders the same on every machine. Without `masterBus` the blocks are the raw sum of the
    /// voices. False when the mixer cannot be started.
    using OfflineBlock = std::function<bool(std::span<const float> stereo, int sampleRate)>;
    static bool RenderOffline(const OfflineBlock& block, bool masterBus = true);

    // ---- the library ----
    /// Adds the items of a bank text resource (lines "category NAME [volume=V]" and "item ID
    /// CATEGORY clip=PATH [volume=V] [loop=1] [spatial=1] [min=D] [max=D]"). Bad lines are logged
    /// and skipped. False when the resource is missing.
    static bool LoadBank(std::string_view resourcePath);
    /// Adds an item or replaces the item with the same id.
    static void AddItem(AudioItem item);
    static const AudioItem* FindItem(std::string_view id);
    static int itemCount();

    // ---- categories ----
    /// 0..1; applies at once to what is playing.
    static void SetCategoryVolume(std::string_view category, float volume);
    /// 1 for a category never set.
    static float GetCategoryVolume(std::string_view category);
    /// Pauses the objects of a category that exist now, fading each out over `fadeSeconds`
    /// first; sounds started later play (a button click in a pause menu is heard).
    static void PauseCategory(std::string_view category, float fadeSeconds = 0.0f);
    /// Resumes them, rising from silence over `fadeSeconds`.
    static void UnpauseCategory(std::string_view category, float fadeSeconds = 0.0f);
    static void StopCategory(std::string_view category);

    // ---- sounds ----
    /// Plays an item heard flat (or at the listener), after `delay` real seconds, rising from
    /// silence over `fadeIn` seconds. An unknown id logs "Audio item with name '<id>' does not
    /// exist" and plays nothing.
    /// `pitch` is its playback speed (2 an octave up); a one-shot lasts its clip's length divided
    /// by it.
    static AudioHandle Play(std::string_view id, float volume = 1.0f, float delay = 0.0f, float fadeIn = 0.0f,
                            float pitch = 1.0f);
    /// The same at a world position (matters for spatial items).
    static AudioHandle PlayAt(std::string_view id, const Vector3& position, float volume = 1.0f,
                              float delay = 0.0f, float fadeIn = 0.0f, float pitch = 1.0f);
    /// Stops every object of an id, fading each out over `fadeSeconds`; an unknown id logs as
    /// Play does and returns false.
    static bool Stop(std::string_view id, float fadeSeconds = 0.0f);
    static void Stop(AudioHandle object);
    /// Fades an object out over `fadeSeconds`, then stops it.
    static void Stop(AudioHandle object, float fadeSeconds);
    static bool IsPlaying(AudioHandle object);

    // ---- one object as it plays (loops that follow the game: an engine, tyres) ----
    /// The caller's volume, 0..1, as given to Play.
    static void SetVolume(AudioHandle object, float volume);
    /// Moves its fade (0..1, times the volume) to `target` over `seconds`; 0 seconds at once.
    static void FadeTo(AudioHandle object, float target, float seconds);
    /// Playback speed of a looping object (2 = an octave up); a one-shot keeps the one it
    /// started with.
    static void SetPitch(AudioHandle object, float ratio);
    /// Where a spatial object sounds from, world units.
    static void SetPosition(AudioHandle object, const Vector3& position);
    /// Objects of this id that exist: playing, paused, or waiting for their delay.
    static int GetPlayingCount(std::string_view id);
    /// Stops everything, fading what sounds out over `fadeSeconds` (no cut to silence).
    static void StopAll(float fadeSeconds = 0.0f);
    static void PauseAll(float fadeSeconds = 0.0f);
    static void UnpauseAll(float fadeSeconds = 0.0f);

    // ---- music: one track at a time ----
    /// Starts an item as the music, fading the previous track out and this one in over
    /// `fadeSeconds`. Starts it again if it is already the music. Nothing when music is disabled.
    static AudioHandle PlayMusic(std::string_view id, float volume = 1.0f, float fadeSeconds = 0.5f);
    static void StopMusic(float fadeSeconds = 0.0f);
    static void PauseMusic();
    static void UnpauseMusic();
    /// Id of the music track playing (or paused); empty when there is none.
    static const std::string& currentMusic();
    static bool IsMusicPlaying();
    static bool IsMusicPaused();
    /// Disabling stops the music and makes PlayMusic do nothing.
    static void SetMusicEnabled(bool enabled);
    static bool musicEnabled();
    /// How far (dB) the music is dipped now under the ducking sounds playing.
    static float musicDuckDb();
    /// Muffles the music, 0 (clear) .. 1 (as under a box over the game: kMuffleDb quieter and
    /// low-passed at kMuffleHz), gliding there over `seconds`.
    static void MuffleMusic(float depth, float seconds);
    static float musicMuffle();
    static constexpr float kMuffleDb = 9.0f;
    static constexpr float kMuffleHz = 700.0f;

    // ---- listener ----
    /// The ears of spatial items (the AudioListener component sets it). None: all heard flat.
    static void SetListener(Transform* listener);
    static Transform* listener();

    /// Advances by real seconds: starts delayed objects, applies fades, ends finished objects.
    /// The loop calls it at the start of every frame.
    static void Update(float realSeconds);
    /// Voices in use (playing, paused or waiting).
    static int activeObjects();
};

}  // namespace engine
