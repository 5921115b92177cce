// Car effects (one of a kind, stops bound to the type, the tall robots' boost), wheel traces and
// sparks, scene effects with their life and the low-quality cap, and the animation managers'
// triggers.
#include <gtest/gtest.h>

#include "ItemWorld.h"
#include "engine/Application.h"
#include "engine/Pool.h"
#include "engine/anim/Animator.h"
#include "items/AnimatorManager.h"
#include "items/CarParticleControl.h"
#include "items/SceneParticleController.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/PlayerWheelsRotation.h"

namespace {

using items_test::ItemTest;

// Gives each test the built world and one opponent car standing still at the start of the track,
// with its effect player at hand.
class EffectsTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The world must exist before AddCar, which enters the car in the race manager's lists.
        Build();
        car = AddCar(CarType::OpponentCar, 0, 0, 0, 0);
        effects = car->GetComponent<CarParticleControl>();
    }
    void TearDown() override {
        // The quality level is static and outlives a test, so it is put back here for the tests
        // that follow the one that lowers it.
        engine::QualitySettings::level = 2;
        ItemTest::TearDown();
    }
    // Looks up the object in the slot of the effect type. The table holds one slot per type, which
    // is why a type can play once at a time on a car.
    engine::GameObject* EffectObject(CarParticleType t) const {
        return effects->particleTable[static_cast<size_t>(t)].get();
    }

    CarMove* car = nullptr;
    CarParticleControl* effects = nullptr;
};

TEST_F(EffectsTest, AnEffectPlaysOnceAtATimeAndOneStopEndsIt) {
    effects->PlayParticle(CarParticleType::Shield, false, 0.0f);
    engine::GameObject* shield = EffectObject(CarParticleType::Shield);
    ASSERT_NE(shield, nullptr);
    // The second request leaves the running effect in place: same object in the slot, and still
    // one object out of the pool.
    effects->PlayParticle(CarParticleType::Shield, false, 0.0f);
    EXPECT_EQ(EffectObject(CarParticleType::Shield), shield);
    EXPECT_EQ(engine::PoolManager::Pools("CarParticlePool").SpawnedCount(), 1);
    effects->StopParticle(CarParticleType::Shield);
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::Shield));
    EXPECT_EQ(engine::PoolManager::Pools("CarParticlePool").SpawnedCount(), 0);
    effects->StopParticle(CarParticleType::Shield);  // nothing to stop: nothing happens
}

TEST_F(EffectsTest, AnAutomaticStopBelongsToTheTypeNotTheEffect) {
    effects->PlayParticle(CarParticleType::Mushroom, true, 2.0f);
    Seconds(1.0f);
    effects->StopParticle(CarParticleType::Mushroom);
    Seconds(0.5f);
    effects->PlayParticle(CarParticleType::Mushroom, false, 0.0f);
    Seconds(0.4f);
    EXPECT_TRUE(effects->IsPlaying(CarParticleType::Mushroom));
    Seconds(0.2f);
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::Mushroom)) << "the first stop ends the second effect";
}

TEST_F(EffectsTest, ARunningEffectSchedulesNoSecondStop) {
    effects->PlayParticle(CarParticleType::RandomProp, true, 2.0f);
    Seconds(1.0f);
    effects->PlayParticle(CarParticleType::RandomProp, true, 2.0f);
    Seconds(1.1f);
    // This is 2.1 s after the first request, whose stop was due at 2. Had the second request set a
    // new time, the effect would last until 3.
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::RandomProp));
}

TEST_F(EffectsTest, TheTallRobotsBoostSitsHigher) {
    for (int id : {101, 201, 301, 501}) {
        car->carId = id;
        effects->PlayParticle(CarParticleType::ShapeSpeedUp, false, 0.0f);
        effects->PlayParticle(CarParticleType::Shield, false, 0.0f);
        // Integer division takes the hundreds of the id: 201 and 501 give 2 and 5 and are lifted
        // by 4.5, while 101 and 301 stay at the plain offset.
        const float lift = (id / 100 == 2 || id / 100 == 5) ? 4.5f : 0.0f;
        EXPECT_FLOAT_EQ(EffectObject(CarParticleType::ShapeSpeedUp)->transform()->localPosition().y,
                        manager->carBackOffset.y + lift)
            << id;
        // The shield is the control: it keeps the plain offset for all four ids, so the lift
        // belongs to the boost alone.
        EXPECT_EQ(EffectObject(CarParticleType::Shield)->transform()->localPosition(),
                  manager->carBackOffset);
        // Both must stop before the next id, because a request for a running effect changes
        // nothing and the old height would be measured again.
        effects->StopParticle(CarParticleType::ShapeSpeedUp);
        effects->StopParticle(CarParticleType::Shield);
    }
}

// Runs once with three wheels, where both lists stay empty, and once with four, where each gets
// one entry per wheel.
TEST_F(EffectsTest, TracesAndSparksNeedFourWheels) {
    for (int wheels : {3, 4}) {
        CarMove* c = AddCar(CarType::OpponentCar, 50, 0, 0, 0);
        c->carId = 101;
        engine::GameObject* model = engine::GameObject::Create("Model", c->transform());
        c->carTransform = model->transform();
        for (int i = 0; i < wheels; ++i)
            engine::GameObject::Create("lun", model->transform())->AddComponent<PlayerWheelsRotation>();
        // Hides the fixture's fx, the scene effect player, for the rest of the loop body.
        auto* fx = c->GetComponent<CarParticleControl>();
        // AddCar has already called Init on the effects, before the model and its wheels existed.
        // These ten frames give the car time to find them.
        Seconds(0.2f);
        EXPECT_EQ(fx->traceList.size(), wheels == 4 ? 4u : 0u);
        EXPECT_EQ(fx->sparkList.size(), wheels == 4 ? 4u : 0u);
        // With three wheels the lists are empty, so this also checks that showing and hiding cope
        // with nothing to show.
        fx->ShowTrace();
        fx->ShowSpark();
        for (auto& t : fx->traceList)
            EXPECT_TRUE(t->activeSelf());
        fx->HideTrace();
        fx->HideSpark();
        for (auto& s : fx->sparkList)
            EXPECT_FALSE(s->activeSelf());
    }
}

TEST_F(EffectsTest, ASceneEffectGoesBackAfterTwoSeconds) {
    // Counts are compared with this starting value rather than with zero.
    const int before = fx->particleCount;
    fx->PlayParticle("explosion", engine::Vector3(0, 1, 10), nullptr, 0.0f);
    EXPECT_EQ(fx->particleCount, before + 1);
    EXPECT_EQ(engine::PoolManager::Pools("SceneParticlePool").SpawnedCount(), 1);
    Seconds(1.9f);
    // At 1.9 s the effect still counts as live. At 2.1 s it has left the count and gone back to
    // its pool.
    EXPECT_EQ(fx->particleCount, before + 1);
    Seconds(0.2f);
    EXPECT_EQ(fx->particleCount, before);
    EXPECT_EQ(engine::PoolManager::Pools("SceneParticlePool").SpawnedCount(), 0);
    // An unknown name must not raise the count, since nothing would later lower it again.
    fx->PlayParticle("NoSuchEffect", engine::Vector3(0), nullptr, 0.0f);
    EXPECT_EQ(fx->particleCount, before);
}

TEST_F(EffectsTest, ALowQualityDeviceStartsNoEffectWhileMoreThanTwelveLive) {
    engine::QualitySettings::level = 0;
    // No frame runs inside the loop, so no effect ends meanwhile. The 13th request finds 12 live,
    // which is not more than twelve, and the 14th finds 13.
    for (int i = 0; i < 14; ++i)
        fx->PlayParticle("explosion", engine::Vector3(0), nullptr, 0.0f);
    EXPECT_EQ(fx->particleCount, 13) << "the 13th still shows, the 14th does not";
}

TEST_F(EffectsTest, TheManagersFireTheirTriggersInTurn) {
    auto controller = std::make_shared<engine::AnimatorController>("Driver");
    for (const char* t :
         {"SittingTrigger", "ShowTrigger1", "ShowTrigger2", "LeftMoveTrigger", "LeftMoveBackTrigger",
          "Attack1Trigger", "Attack2Trigger", "SpeedUpTrigger", "SpeedUpBackTrigger"})
        controller->AddTrigger(t);
    // The controller gets a single state and no transitions, so nothing uses up a trigger and
    // GetBool can still read it as pending below.
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle"));
    engine::GameObject* model = engine::GameObject::Create("Driver");
    // The animator gets its controller before the manager's Init, after which the manager must
    // hold an animator.
    model->AddComponent<engine::Animator>()->SetController(controller);
    auto* anim = model->AddComponent<AnimatorManager>();
    anim->Init();
    ASSERT_NE(anim->animator, nullptr);

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        anim->Show();
        shown.emplace_back(anim->lastTrigger);
    }
    // Show alternates between its two triggers and begins with the second.
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowTrigger2", "ShowTrigger1", "ShowTrigger2"}));
    for (int i = 0; i < 2; ++i) {
        anim->Attack();
        // Attack does not alternate: two calls in a row fire the same trigger.
        EXPECT_EQ(anim->lastTrigger, "Attack1Trigger");
    }
    anim->LeftMoveBack();
    EXPECT_TRUE(anim->animator->GetBool("LeftMoveBackTrigger"));
    anim->LeftMove();
    EXPECT_FALSE(anim->animator->GetBool("LeftMoveBackTrigger")) << "a lean withdraws a pending lean-back";
    EXPECT_TRUE(anim->animator->GetBool("LeftMoveTrigger"));
}

}  // namespace
