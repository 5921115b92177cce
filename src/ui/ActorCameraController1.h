#pragma once
// The camera that draws the characters shown inside boxes (the level briefing, the character
// screen, the summon box): an orthographic view of the design space, like the UI cameras, that
// draws only layer 15 over what the cameras before it drew. A model placed at a box's design
// position with a scale of some tens of units per metre stands there on screen. Its depth puts
// the characters above the tier of the box that shows them (2.5: above the first and second
// dialog tiers, below the third and fourth).
#include "data/SceneSingletonBase.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

class ActorCameraController1 : public SceneSingletonBase<ActorCameraController1> {
public:
    /// The layer of the models shown in boxes.
    static constexpr int kActorLayer = 15;
    /// Above DialogCamera1 (2), below DialogCamera2 (3).
    static constexpr float kDialogDepth = 2.5f;

    engine::Ref<engine::Camera> actorCamera;

    /// The scene's controller, made with its camera when the scene has none.
    static ActorCameraController1* Ensure();
    void SetCameraDepth(float depth);

    void Start() override;
};
