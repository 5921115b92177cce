#pragma once
// The sound library on a scene object: when the object wakes it loads a bank of audio items into
// the toolkit. The audio container template carries one, so that creating the container is what
// makes the game's sounds exist.
#include <string>

#include "engine/Component.h"

namespace engine {

class AudioController : public Component {
public:
    explicit AudioController(std::string bank = "Audio/SoundBank") : bankPath(std::move(bank)) {}

    /// Resource path of the bank loaded on Awake.
    std::string bankPath;

    void Awake() override;
};

/// The ears of spatial sounds; put it on the camera. The last one enabled listens.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
