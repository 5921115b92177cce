/*
 * Moves the race camera in physics steps, first around the car and then behind it. ShowStartAnim
 * works out the circle and its end values, and FixedUpdate flies it, starts the countdown and
 * hands over to the chase through isStartAnim and isStartRun. The chase reads angle, distance,
 * height and followSpeed anew on each step, so the tweens that change them take effect without
 * further calls.
 */
#include "race/CarCameraFollow.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"

using engine::Vector3;

namespace {
/// The orbit uses this value of pi; it shapes the circle the start view flies.
constexpr float kOrbitPi = 3.14f;

engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // Clamping keeps a long frame from turning the view past its goal.
    t = engine::mathf::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative makes the blend take the short way.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(engine::Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                             a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}
}  // namespace

void CarCameraFollow::Start() {
    FindTarget();
}

void CarCameraFollow::FindTarget() {
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        target = player->transform();
        carMove = player->carMove ? player->carMove : player->GetComponent<CarMove>();
        propCon = player->propCon;
    }
}

void CarCameraFollow::PlaceOnOrbit(float a, float h, float pitch) {
    const float rad = a * kOrbitPi / 180.0f;
    // At 0 degrees the camera stands on the +x side with yaw 270; each degree along the circle
    // takes one off the yaw, which keeps the centre in view.
    transform()->SetPositionAndRotation(
        Vector3(center.x + r * std::cos(rad), h, center.z + r * std::sin(rad)),
        engine::Euler(pitch, 270.0f - a, 0.0f));
}

void CarCameraFollow::ShowStartAnim() {
    if (!target) FindTarget();
    if (!target) return;
    r = std::fabs(distance);
    center = target->position() + Vector3(0.0f, height, 0.0f);
    const float y = target->eulerAngles().y;
    // Picks the side so that the half circle ends behind the car. At yaw 0 the orbit runs from 90
    // to 270 and ends with camera yaw 0; at yaw 90 it runs from 0 to 180 and ends with yaw 90.
    const float s = std::fabs(std::fmod(y, 180.0f) - 90.0f) > 80.0f ? 90.0f : -90.0f;
    // Cutting to whole tens drops small deviations: 93.2 becomes 90.
    startAngle = curAngle = std::trunc((y + s) / 10.0f) * 10.0f;
    endAngle = startAngle + 180.0f;
    turnAngle = 0.0f;
    percent = 0.0f;
    orbitSteps = 0;
    sHeight = 10.0f;
    sAngle = 20.0f;
    // These differences make the orbit end at the follow view's height and pitch: a centre at 8.5
    // gives 1.5, so the camera sinks from 10 to 8.5.
    xHeight = 10.0f - center.y;
    xAngle = 20.0f - angle;
    PlaceOnOrbit(curAngle, sHeight, sAngle);
    Invoke([this] { isStartAnim = true; }, kOrbitDelay, "StartAnim");
}

void CarCameraFollow::FixedUpdate() {
    if (isStartAnim) {
        // The cap makes the last step land on exactly 180 degrees, after about 3.6 seconds.
        turnAngle = std::min(turnAngle + kOrbitSpeed * engine::Time::fixedDeltaTime(), 180.0f);
        curAngle = startAngle + turnAngle;
        percent = std::min(turnAngle / 180.0f, 1.0f);
        cHeight = sHeight - xHeight * percent;
        cAngle = sAngle - xAngle * percent;
        PlaceOnOrbit(curAngle, cHeight, cAngle);
        ++orbitSteps;
        if (turnAngle >= 180.0f) {
            isStartAnim = false;
            isStartRun = true;
            if (GameController::Instance) GameController::Instance->StartCountdown();
        }
        return;
    }
    if (!isStartRun || !target || !carMove) return;
    // In these states the camera keeps its last pose; the smoothing closes the gap afterwards.
    if (carMove->isSliping || carMove->isLighting || carMove->isCarExplode) return;
    engine::Transform* t = transform();
    const Vector3 carPos = target->position();
    const Vector3 dir = carMove->curCenterMoveDir;
    // Without a track direction the car's own heading is used, and the camera is placed at once,
    // without smoothing.
    if (glm::dot(dir, dir) == 0.0f) {
        Vector3 f = target->forward();
        f.y = 0.0f;
        t->SetPositionAndRotation(carPos + f * distance + Vector3(0.0f, height, 0.0f),
                                  engine::Euler(angle, target->eulerAngles().y, 0.0f));
        return;
    }
    const float sdt = engine::Time::smoothDeltaTime();
    Vector3 v = engine::Normalized(dir);
    v.y = 0.0f;
    const Vector3 goal = carPos + v * distance + Vector3(0.0f, height, 0.0f);
    // With followSpeed 20 and a sixtieth of a second, a third of the gap is closed per step; a
    // lower value lets the car pull away further.
    Vector3 pos = engine::Lerp(t->position(), goal, followSpeed * sdt);
    if (shakeFlag) pos += t->right() * engine::Random::Range(-shakeValue, shakeValue);
    const Vector3 look = engine::EulerAngles(engine::LookRotation(dir));
    const engine::Quaternion goalRot = engine::Euler(angle, look.y, look.z);
    t->SetPositionAndRotation(pos, Nlerp(t->rotation(), goalRot, 5.0f * sdt));
}

void CarCameraFollow::ActiveShake(float time, float value) {
    shakeTime = time;
    shakeValue = value;
    // Two running shakes would both count shakeTime down and end it early.
    StopCoroutine("Shake");
    if (gameObject()->activeInHierarchy()) StartCoroutine(Shake(), "Shake");
}

engine::Routine CarCameraFollow::Shake() {
    shakeFlag = true;
    while (true) {
        co_await engine::NextFrame();
        shakeTime -= engine::Time::smoothDeltaTime();
        if (shakeTime <= 0.0f) break;
    }
    shakeFlag = false;
}

// The view transitions run linearly in time.
void CarCameraFollow::SetSpeedUp(bool isSpeedUp) {
    // Two tweens must not write the same field. The new one starts from the current value, so a
    // change of mind midway causes no jump.
    followTween_.Kill();
    followTween_ = engine::Tweens::FloatFrom([this] { return followSpeed; }, isSpeedUp ? 10.0f : 20.0f,
                                             isSpeedUp ? 0.2f : 1.0f, [this](float v) { followSpeed = v; })
                       .SetEase(engine::Ease::Linear)
                       .SetTarget(this);
}

void CarCameraFollow::SetChangeBig(bool isChangeBig) {
    auto animate = [this](engine::Tween& tween, float* field, float to) {
        tween.Kill();
        tween =
            engine::Tweens::FloatFrom([field] { return *field; }, to, 0.3f, [field](float v) { *field = v; })
                .SetEase(engine::Ease::Linear)
                .SetTarget(this);
    };
    // Both views are fixed values, so returning from the big one does not restore what the fields
    // held before.
    animate(angleTween_, &angle, isChangeBig ? 15.0f : 10.0f);
    animate(distanceTween_, &distance, isChangeBig ? -15.1f : -12.1f);
    animate(heightTween_, &height, isChangeBig ? 10.55f : 6.55f);
}

void CarCameraFollow::SetSpeedUpEffect(bool isShow) {
    if (auto* go = SpeedUpEffectGO.get(); go && go->activeSelf() != isShow) go->SetActive(isShow);
}

void CarCameraFollow::SetLightingEffect(bool isShow) {
    if (auto* go = LightingEffectGO.get(); go && go->activeSelf() != isShow) go->SetActive(isShow);
}
