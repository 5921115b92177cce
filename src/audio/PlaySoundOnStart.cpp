#include "audio/PlaySoundOnStart.h"

#include "audio/AudioManger.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"

void PlaySoundOnStart::Start() {
    if (audioID.empty()) return;
    AudioManger::Instance();  // the container holds the sound library
    engine::Audio::PlayAt(audioID, transform()->position());
}
