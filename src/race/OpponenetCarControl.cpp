#include "race/OpponenetCarControl.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "items/CarParticleControl.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/RaceLayers.h"

void OpponenetCarControl::Init() {
    selfTrans = transform();
    carMove = GetComponent<CarMove>();
    propCon = GetComponent<PropControl>();
    carParticleCon = GetComponent<CarParticleControl>();
    if (propCon) propCon->Init();
    if (carParticleCon) carParticleCon->Init();
    StopCoroutine("RandomChange");
    if (gameObject()->activeInHierarchy()) StartCoroutine(RandomChange(), "RandomChange");
    if (carMove) carMove->StartRun();
}

engine::Routine OpponenetCarControl::RandomChange() {
    co_await engine::Wait(kFirstChangeDelay);
    while (true) {
        co_await engine::Wait(engine::Random::Range(kMinChangeWait, kMaxChangeWait));
        if (carMove && !carMove->isChangeXOffset) ChangeOffsetRand(0.0f);
    }
}

void OpponenetCarControl::FixedUpdate() {
    if (++checkForwarCount < 4) return;
    checkForwarCount = 0;
    if (!carMove || carMove->isChangeXOffset) return;
    const engine::Vector3 origin = selfTrans->position() + rayCheckUpOffset;
    const engine::Vector3 forward = selfTrans->forward();
    const engine::Vector3 side = selfTrans->right() * 0.7f;
    if (engine::Physics::Raycast(origin - side, forward, nullptr, kForwardRay, RaceLayers::kCarMask) ||
        engine::Physics::Raycast(origin + side, forward, nullptr, kForwardRay, RaceLayers::kCarMask)) {
        ChangeOffsetRand(0.0f);
    }
}

void OpponenetCarControl::ChangeOffsetRand(float) {
    const engine::Vector3 origin = selfTrans->position() + rayCheckUpOffset;
    const engine::Vector3 right = selfTrans->right();
    const bool rightHit = engine::Physics::Raycast(origin, right, nullptr, kSideRay);
    const bool leftHit = engine::Physics::Raycast(origin, -right, nullptr, kSideRay);
    const float d = static_cast<float>(engine::Random::Range(2, 5));
    float move = 0.0f;
    if (!rightHit && !leftHit) {
        move = engine::Random::value() > 0.5f ? d : -d;
    } else if (rightHit && !leftHit) {
        move = d;
    } else if (leftHit && !rightHit) {
        move = -d;
    }
    if (isDebug) engine::Log::Infof("checkOffsetRand {} {}", rightHit, leftHit);
    if (move != 0.0f) carMove->ChangeOffsetTo(carMove->xOffset + move, false);
}
