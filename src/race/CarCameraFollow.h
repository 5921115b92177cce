#pragma once
// The race camera: half a circle around the player's car before the start (then it opens the
// countdown), then it follows behind the car along the track direction, lagging smoothly. It
// shakes on explosions, loosens its grip during speed-ups and pulls back for the big robot.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"

class CarMove;
class PropControl;

class CarCameraFollow : public SceneSingletonBase<CarCameraFollow> {
public:
    /// Orbit speed, degrees per second; delay before it starts, seconds.
    static constexpr float kOrbitSpeed = 50.0f;
    static constexpr float kOrbitDelay = 0.2f;

    /// Pitch of the follow view, degrees.
    float angle = 20.0f;
    /// Offset along the track direction from the car; negative = behind.
    float distance = -10.0f;
    /// Height above the car.
    float height = 8.5f;
    /// Position smoothing factor, per second.
    float followSpeed = 20.0f;
    /// Screen effects: speed lines and lightning.
    engine::Ref<engine::GameObject> SpeedUpEffectGO;
    engine::Ref<engine::GameObject> LightingEffectGO;

    engine::Transform* target = nullptr;
    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    bool isStartAnim = false;
    bool isStartRun = false;
    bool shakeFlag = false;
    float shakeValue = 0.0f;
    float shakeTime = 0.0f;
    /// Orbit radius and centre.
    float r = 0.0f;
    engine::Vector3 center{0.0f};
    /// Orbit angles, degrees.
    float turnAngle = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float curAngle = 0.0f;
    /// Orbit start height (absolute) and pitch; their total change over the orbit.
    float sHeight = 10.0f;
    float sAngle = 20.0f;
    float xHeight = 0.0f;
    float xAngle = 0.0f;
    /// Current orbit height, pitch and progress 0..1.
    float cHeight = 0.0f;
    float cAngle = 0.0f;
    float percent = 0.0f;
    /// Physics steps the orbit ran (for tests and tools).
    int orbitSteps = 0;
    void Start() override;
    void FixedUpdate() override;

    void ShowStartAnim();
    void ActiveShake(float time, float value);
    void SetSpeedUp(bool isSpeedUp);
    void SetChangeBig(bool isChangeBig);
    void SetSpeedUpEffect(bool isShow);
    void SetLightingEffect(bool isShow);

private:
    void FindTarget();
    void PlaceOnOrbit(float a, float h, float pitch);
    engine::Routine Shake();
    engine::Tween followTween_;
    engine::Tween angleTween_;
    engine::Tween distanceTween_;
    engine::Tween heightTween_;
};
