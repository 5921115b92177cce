#pragma once
// What the audio toolkit needs from a mixer: clips loaded once, and a fixed set of numbered voices
// that play them. The toolkit decides which voice plays what and how loud; a backend only makes
// it heard. The silent backend keeps time instead, so that headless runs and tests still see
// sounds start, last as long as their clips, and end.
#include <filesystem>
#include <memory>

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
    /// `volume` 0..1 (linear gain); `pan` -1 (left) .. 1 (right).
    virtual void SetVolume(int voice, float volume, float pan) = 0;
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
/// The audio device through SDL2_mixer; null (after logging why) when it cannot be opened.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend();

}  // namespace engine
