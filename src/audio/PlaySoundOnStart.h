#pragma once
// Plays one audio item where its object is when the object starts (an effect's bang, a pick-up's
// chime). Goes straight to the audio toolkit: the sound switch and the overlap limits of the
// audio manager do not apply.
#include <string>

#include "engine/Component.h"

class PlaySoundOnStart : public engine::Component {
public:
    PlaySoundOnStart() = default;
    explicit PlaySoundOnStart(std::string id) : audioID(std::move(id)) {}

    /// The item to play; empty plays nothing.
    std::string audioID;

    void Start() override;
};
