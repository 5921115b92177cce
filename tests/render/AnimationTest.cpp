// Procedural-pose state machines and pooled particle effects.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

/// Idle <-> leaning left, the lean blending in over 0.1 s; a wave plays once and returns.
AnimatorControllerPtr LeanController() {
    // Keying a roll of 0 is what levels the body again after a lean. The arm has no key here and
    // so falls back to its rest pose.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->Key("Body", AnimProperty::LocalEuler, 0.0f, Vector3(0.0f));
    // Not looped, so after 0.2 s the lean holds its last key of 20 degrees for as long as the
    // state lasts.
    auto lean = std::make_shared<AnimationClip>("LeanLeft", 0.2f, false);
    lean->Key("Body", AnimProperty::LocalEuler, 0.0f, Vector3(0, 0, 5))
        .Key("Body", AnimProperty::LocalEuler, 0.2f, Vector3(0, 0, 20));
    auto wave = std::make_shared<AnimationClip>("Wave", 0.5f, false);
    wave->Key("Body/Arm", AnimProperty::LocalEuler, 0.0f, Vector3(0, 0, 90))
        .Key("Body/Arm", AnimProperty::LocalEuler, 0.5f, Vector3(0, 0, 90));
    auto c = std::make_shared<AnimatorController>("Driver");
    // The state added first is the one the controller starts in, and the indices follow the order
    // of adding, from 0.
    int sIdle = c->AddState("Run", idle);
    int sLean = c->AddState("LeftMove", lean);
    int sWave = c->AddState("Wave", wave);
    // A source of -1 stands for any state, so this fires from Run as well. A trigger that stayed
    // set would pull the driver out of Run and back into the lean.
    c->AddTransition(-1, sLean, "LeftMoveTrigger", 0.1f);
    c->AddTransition(sLean, sIdle, "LeftMoveBackTrigger", 0.1f);
    c->AddTransition(-1, sWave, "WaveTrigger", 0.0f);
    // The exit time counts in clip lengths, not seconds: 1.0 leaves after one full wave of 0.5 s,
    // with no blend.
    c->AddExitTransition(sWave, sIdle, 1.0f, 0.0f);
    return c;
}

struct Recorder : StateMachineBehaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        log->push_back(info.IsName("LeftMove") ? "enter LeftMove"
                       : info.IsName("Run")    ? "enter Run"
                                               : "enter other");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        log->push_back(info.IsName("LeftMove") ? "exit LeftMove"
                       : info.IsName("Run")    ? "exit Run"
                                               : "exit other");
    }
};

class Animation : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = GameObject::Create("Driver");
        // Names and nesting have to match the clip paths Body and Body/Arm, which start from the
        // object that carries the Animator.
        body = GameObject::Create("Body", model->transform())->transform();
        arm = GameObject::Create("Arm", body)->transform();
        arm->SetLocalEulerAngles(Vector3(0, 0, 10));  // the rest pose
        animator = model->AddComponent<Animator>();
    }
    float BodyRoll() const {
        // Angles may be read back in 0 to 360, where a tiny negative roll appears as 359.99. The
        // shift turns 350 into -10, so comparisons with 0 work from both sides.
        float z = body->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    GameObject* model = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animation, ATriggerTakesItsTransitionAndIsConsumed) {
    animator->SetController(LeanController());
    Frames(3, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_NEAR(BodyRoll(), 0.0f, 1e-3f);
    animator->SetTrigger("LeftMoveTrigger");
    // One frame of 0.05 s is half of the 0.1 s blend: the new state is already the current one
    // while the blend still runs.
    Frames(1, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "LeftMove");
    EXPECT_TRUE(animator->IsInTransition());
    Frames(10, 0.05f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(BodyRoll(), 20.0f, 1e-2f);  // the clip held its last key
    // The trigger was used up: leaving and coming back needs it again.
    animator->SetTrigger("LeftMoveBackTrigger");
    Frames(5, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_NEAR(BodyRoll(), 0.0f, 1e-2f);
}

TEST_F(Animation, AHeldPoseLeavesThePartsAloneUntilSomethingElseMovesThem) {
    animator->SetController(LeanController());
    Frames(2, 0.05f);
    const uint64_t still = body->version();
    Frames(5, 0.05f);
    EXPECT_EQ(body->version(), still);  // the idle pose, set again, moved nothing
    // Game code turns the part: the next pose puts it back.
    body->SetLocalEulerAngles(Vector3(0, 0, 45));
    // Leaving an unchanged pose alone must depend on the part's present state, not only on the
    // pose last applied, or this turn would stay.
    Frames(1, 0.05f);
    EXPECT_NEAR(BodyRoll(), 0.0f, 1e-3f);
    animator->SetTrigger("LeftMoveTrigger");
    Frames(1, 0.05f);
    EXPECT_GT(BodyRoll(), 0.1f);
}

TEST_F(Animation, AResetTriggerWithdrawsOneNotYetUsed) {
    animator->SetController(LeanController());
    Frames(1, 0.05f);
    animator->SetTrigger("LeftMoveBackTrigger");  // no transition from Run waits for it: stays set
    Frames(2, 0.05f);
    animator->ResetTrigger("LeftMoveBackTrigger");
    animator->SetTrigger("LeftMoveTrigger");
    // The lean back waits for its trigger in LeftMove, so one left over from Run would end the
    // lean soon after it began.
    Frames(10, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "LeftMove");  // the stale lean-back did not fire
}

TEST_F(Animation, StatesWithAnExitTimeReturnAndUnkeyedPartsKeepTheirRestPose) {
    animator->SetController(LeanController());
    Frames(1, 0.05f);
    EXPECT_NEAR(arm->localEulerAngles().z, 10.0f, 1e-3f);  // Run does not key the arm
    animator->SetTrigger("WaveTrigger");
    Frames(2, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    EXPECT_NEAR(arm->localEulerAngles().z, 90.0f, 1e-3f);
    Frames(12, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_NEAR(arm->localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(Animation, BehavioursHearStatesEnteredAndLeft) {
    std::vector<std::string> log;
    auto c = LeanController();
    // States 0 and 1 are Run and LeftMove. Each gets a recorder of its own, which is why two are
    // found at the end.
    for (int s = 0; s < 2; ++s)
        c->AddBehaviour(s, [&log] { return std::make_unique<Recorder>(&log); });
    animator->SetController(c);
    // Setting the controller enters its first state at once, before any frame, so behaviours have
    // to be added before that to hear it.
    EXPECT_EQ(log, std::vector<std::string>({"enter Run"}));
    animator->SetTrigger("LeftMoveTrigger");
    Frames(10, 0.05f);
    // Both states take part in the blend, so the new one is entered before the old one is left.
    EXPECT_EQ(log, std::vector<std::string>({"enter Run", "enter LeftMove", "exit Run"}));
    EXPECT_EQ(animator->GetBehaviours<Recorder>().size(), 2u);
}

TEST_F(Animation, UnknownTriggersAreReportedAndIgnored) {
    kr_test::LogCapture logs;
    animator->SetController(LeanController());
    animator->SetTrigger("NoSuchTrigger");
    Frames(2, 0.05f);
    EXPECT_TRUE(logs.Contains("NoSuchTrigger"));
    EXPECT_EQ(animator->currentStateName(), "Run");
}

class Particles : public kr_test::EngineTest {};

TEST_F(Particles, ABurstLivesItsLifetimeAndTheEffectEnds) {
    GameObject* go = GameObject::Create("FX");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 20}};
    ps->startLifetime = 1.0f;
    ps->maxParticles = 50;
    ps->Play();
    Frames(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->IsAlive());
    // With the first frame this makes 1.3 s, past both the 0.5 s of emission and the 1 s lifetime.
    Frames(12, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, ThePoolNeverGrowsPastItsMaximum) {
    auto* ps = GameObject::Create("FX")->AddComponent<ParticleSystem>();
    ps->maxParticles = 30;
    ps->rateOverTime = 1000.0f;
    ps->startLifetime = 5.0f;
    ps->Play();
    // One second at this rate asks for 1000 particles and none reaches the end of its 5 s life, so
    // the cap alone sets the count.
    Frames(10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(Particles, EffectsLeaveTheGamesRandomNumbersAlone) {
    Random::InitState(7);
    // Values in braces are drawn from left to right, so they match the order of the loop below.
    float expected[3] = {Random::value(), Random::value(), Random::value()};
    Random::InitState(7);
    auto* ps = GameObject::Create("FX")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 200.0f;
    ps->shape = ParticleSystem::EmitShape::Sphere;
    ps->Play();
    Frames(5, 0.1f);
    // Without particles the comparison below would pass even if emission drew from the shared
    // generator.
    EXPECT_GT(ps->particleCount(), 0);
    for (float e : expected)
        EXPECT_EQ(Random::value(), e);
}

TEST_F(Particles, StoppingWithChildrenStopsTheWholeEffect) {
    GameObject* root = GameObject::Create("FX");
    auto* a = root->AddComponent<ParticleSystem>();
    auto* b = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
    for (auto* p : {a, b}) {
        p->rateOverTime = 50.0f;
        p->startLifetime = 0.3f;
    }
    a->Play();
    Frames(3, 0.1f);
    EXPECT_TRUE(b->isEmitting());
    a->Stop();
    // 0.6 s is twice the particle lifetime, so those already in the air are gone as well.
    Frames(6, 0.1f);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(b->IsAlive());
}

}  // namespace
