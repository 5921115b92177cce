// The race camera's view transitions: linear in time, as long as their rules say.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "race/CarCameraFollow.h"
#include "support/EngineFixture.h"

namespace {

class CarCameraTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = engine::GameObject::Create("MainCamera")->AddComponent<CarCameraFollow>();
        // A frame passes before the tests assign camera fields, so the component's first-frame
        // work is already done by then.
        Frames(1);
    }
    CarCameraFollow* camera = nullptr;
};

// Checks each change at its midpoint as well as its end, because an eased curve could reach the
// same end value. Going in takes ten frames of 0.02 s, coming back fifty.
TEST_F(CarCameraTest, SpeedUpLoosensTheFollowLinearly) {
    camera->followSpeed = 20.0f;
    camera->SetSpeedUp(true);  // to 10 over 0.2 s
    Frames(5, 0.02f);
    EXPECT_NEAR(camera->followSpeed, 15.0f, 0.01f) << "half the time, half the way";
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(camera->followSpeed, 10.0f);
    camera->SetSpeedUp(false);  // back to 20 over 1 s
    Frames(25, 0.02f);
    EXPECT_NEAR(camera->followSpeed, 15.0f, 0.01f);
    Frames(25, 0.02f);
    EXPECT_FLOAT_EQ(camera->followSpeed, 20.0f);
}

TEST_F(CarCameraTest, TheRobotViewPullsBackLinearly) {
    camera->angle = 10.0f;
    camera->distance = -12.1f;
    camera->height = 6.55f;
    camera->SetChangeBig(true);  // each over 0.3 s
    // Five frames of 0.03 s are half of 0.3 s, so the angle stands midway between 10 and 15, at
    // 12.5.
    Frames(5, 0.03f);
    EXPECT_NEAR(camera->angle, 12.5f, 0.01f);
    EXPECT_NEAR(camera->distance, -13.6f, 0.01f);
    EXPECT_NEAR(camera->height, 8.55f, 0.01f);
    Frames(5, 0.03f);
    EXPECT_FLOAT_EQ(camera->angle, 15.0f);
    EXPECT_FLOAT_EQ(camera->distance, -15.1f);
    EXPECT_FLOAT_EQ(camera->height, 10.55f);
}

}  // namespace
