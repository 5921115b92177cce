#pragma once
// What a race sounds like: the audio manager hands it every event the race publishes, and it
// decides what is heard and where (a crash where the cars touched, a coin where it lay, the
// player's hits, the pause that muffles the music and lets the sound effects fade). Every frame
// it keeps an engine sound for each racer near enough to hear, the tyres' screech of the
// player's drift, and the whoosh of a car passing close by; and it runs the race's music: the
// grid's loop before the start, the race loop from the GO of the countdown, the stop at the
// line, and the result loop after the win or lose sting.
#include <memory>
#include <optional>
#include <vector>

#include "audio/CarEngineSound.h"
#include "audio/SoundName.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"

class AudioManger;
class CarMove;
struct RaceEvent;

class RaceSound {
public:
    explicit RaceSound(AudioManger& audio) : audio_(audio) {}

    /// The race told something.
    void OnEvent(const RaceEvent& e);
    /// One frame of `dt` real seconds.
    void Update(float dt);

    /// A sound was asked for by name: the countdown's start and the result stings move the
    /// music on.
    void OnSound(SoundName name);
    /// The scene's music was asked for: in the race scene, the grid's loop until the race music
    /// comes in at the GO.
    bool OnMusic(MusicName name);

    /// A countdown beep now is the GO's (the last count after the start sound), which has its own.
    bool CountIsGo() const;

    /// Everything stopped (a scene change): the race's state goes with it.
    void Reset();

    /// The engine of a car, while it is heard; null otherwise.
    const CarEngineSound* EngineOf(const CarMove* car) const;

    /// Seconds from the countdown's start sound to its GO (three steps of 0.85 s).
    static constexpr float kGoAfter = 2.55f;
    /// The pause: how fast the sound effects fade out and back in, and the music's muffle.
    static constexpr float kPauseFade = 0.1f;
    static constexpr float kResumeFade = 0.12f;
    static constexpr float kMuffleIn = 0.15f;
    static constexpr float kMuffleOut = 0.3f;
    /// The race music fading out at the line.
    static constexpr float kFinishFade = 1.2f;

private:
    struct Car {
        engine::Ref<CarMove> car;
        std::unique_ptr<CarEngineSound> engine;
        // Its distance ahead of the player's car along the track last frame; none before.
        std::optional<float> gap;
        float lastPass = -10.0f;  // race clock of its last pass-by
    };

    /// Plays a sound where something happened (a spatial item pans and fades there).
    void PlayAt(SoundName name, const engine::Vector3& where);
    void UpdateCars(float dt);
    void UpdateDrift();
    /// The whoosh of `car` passing the player's car, `closing` world units a second faster.
    void PassBy(const CarMove& car, float closing);
    /// Starts the race music (once a race).
    void StartRaceMusic();

    AudioManger& audio_;
    CarEngineSound::Race race_;
    std::vector<Car> cars_;
    int voices_ = 0;  // opponents given a voice so far
    engine::Vector3 lastEars_{0.0f};
    bool earsPlaced_ = false;
    double clock_ = 0.0;         // real s
    double startAt_ = -10.0;     // clock of the countdown's start sound
    double raceMusicAt_ = -1.0;  // clock when the race music comes in; < 0: not due
    double resultAt_ = -1.0;     // clock when the result loop comes in; < 0: not due
    bool raceMusic_ = false;     // the race music has started in this race
    bool inRace_ = false;        // the race scene's music was asked for
};
