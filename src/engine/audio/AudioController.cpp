/*
 * Passes component callbacks to the static toolkit, which holds one listener.
 */
#include "engine/audio/AudioController.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioController::Awake() {
    Audio::LoadBank(bankPath);
}

void AudioListener::OnEnable() {
    Audio::SetListener(transform());
}

void AudioListener::OnDisable() {
    // A listener enabled later keeps its place.
    if (Audio::listener() == transform()) Audio::SetListener(nullptr);
}

}  // namespace engine
