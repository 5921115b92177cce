#pragma once
// What the audio toolkit needs from a mixer: clips loaded once, and a fixed set of numbered voices
// that play them. The toolkit decides which voice plays what and how loud; a backend only makes
// it heard. The silent backend keeps time instead, so that headless runs and tests still see
// sounds start, last as long as their clips, and end.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <semaphore>
#include <span>

namespace engine {

/// A loaded clip, shared by the voices that play it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    /// Seconds of sound.
    float length() const { return length_; }

protected:
    float length_ = 0.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Voices that can sound at once, numbered 0 .. voiceCount() - 1.
    virtual int voiceCount() const = 0;
    /// The clip in a file; null (after logging why) when it cannot be read.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) = 0;
    /// Starts `clip` on an idle `voice`, once or looping. False when the mixer refuses.
    virtual bool Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    /// `volume` 0..1 (linear gain); `pan` -1 (left) .. 1 (right). A mixer glides to a new level
    /// over its next block instead of stepping to it, so that a fade is a ramp.
    virtual void SetVolume(int voice, float volume, float pan) = 0;
    /// Playback speed: 2 an octave up, 0.5 an octave down. A loop follows it as it plays; a
    /// one-shot takes the speed set before its Start and lasts its clip's length divided by it.
    virtual void SetPitch(int /*voice*/, float /*ratio*/) {}
    /// Where a loop starts again, seconds into its clip (an intro played once before it); set
    /// before Start.
    virtual void SetLoopStart(int /*voice*/, float /*seconds*/) {}
    /// A low-pass filter on the voice (muffled music under a box): its cutoff in Hz, 0 for none.
    virtual void SetLowpass(int /*voice*/, float /*hz*/) {}
    /// Still sounding; a paused voice counts as sounding.
    virtual bool IsPlaying(int voice) const = 0;
    /// Real seconds since the last call (the silent backend's clock).
    virtual void Advance(float /*seconds*/) {}
    /// Clips should be loaded when the library is, not at their first play (a real mixer decodes
    /// them; the silent backend only reads their headers, so it loads lazily).
    virtual bool preloadsClips() const { return false; }
};

/// Plays nothing, keeps time: a voice ends when its clip's length has passed while unpaused.
std::unique_ptr<AudioBackend> CreateSilentAudioBackend();

/// Where a mixer without a sound card hands its blocks: `block` runs on the mixer's thread after
/// each block is mixed and limited (stereo, interleaved, 1.0 = full scale), while `armed`, and
/// ends the run by returning false, which disarms the tap and releases `finished`. Voices
/// changed inside `block` sound from the next block on.
struct OfflineTap {
    std::function<bool(std::span<const float> stereo, int sampleRate)> block;
    bool masterBus = true;  // false: the raw sum of the voices, to hear what the bus does
    std::atomic<bool> armed{false};
    std::binary_semaphore finished{0};
};

/// The audio device through SDL2_mixer; null (after logging why) when it cannot be opened. With
/// a tap, the same mixer runs on SDL's file driver instead, as fast as the tap takes its blocks,
/// with no sound card.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend(OfflineTap* offline = nullptr);

}  // namespace engine
