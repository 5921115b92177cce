// Scrolling scenery textures: steps of the race clock, held by a pause, on the shared material of
// the renderer; the tracks' moving scenery carries it.
#include <gtest/gtest.h>

#include <vector>

#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/Themes.h"
#include "content/TrackGeometry.h"
#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "race/GameData.h"
#include "race/TextureAnim.h"
#include "race/TimeManager.h"
#include "support/EngineFixture.h"

namespace {

class TextureAnimTest : public kr_test::EngineTest {
protected:
    // The race state and the clock sit on one object, and the pause is lifted first, because a
    // paused clock would never bring the textures to their next step.
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* flow = engine::GameObject::Create("GameController");
        data = flow->AddComponent<GameData>();
        data->SetIsPause(false);
        flow->AddComponent<TimeManager>();
    }
    GameData* data = nullptr;
};

TEST_F(TextureAnimTest, StepsOnTheRaceClockAndStandsStillWhileItIsPaused) {
    auto material = std::make_shared<engine::Material>("Standard");
    // The shift has a y part of 0.5, so the offset staying at 0 in y below comes from this zero
    // scale.
    material->mainTextureScale = engine::Vector2(4.0f, 0.0f);  // no repeats across: that way holds
    engine::MeshBuilder b;
    b.Quad(engine::Vector2(1.0f));
    engine::GameObject* go = engine::GameObject::Create("Flag");
    go->AddComponent<engine::MeshRenderer>(b.Build("Flag"), material);
    auto* anim = go->AddComponent<TextureAnim>();
    anim->dt = 0.1f;
    anim->shift = engine::Vector2(0.25f, 0.5f);
    // One frame lets the component pick up the material from its renderer before it is looked at.
    Frames(1, 0.02f);
    ASSERT_EQ(anim->material(), material) << "the renderer's shared material";
    Frames(17, 0.02f);  // 0.34 s of race time: three whole steps
    // Three steps of 0.25 each; the offset jumps by whole steps and ignores the 0.04 s left over.
    EXPECT_FLOAT_EQ(material->mainTextureOffset.x, 0.75f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset.y, 0.0f);
    data->SetIsPause(true);
    // These 40 frames are 0.8 s, enough for eight steps if the pause did not hold the clock.
    Frames(40, 0.02f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset.x, 0.75f) << "a paused race holds its scenery";
    data->SetIsPause(false);
    Frames(4, 0.02f);  // 0.42 s: the fourth step wraps round
    // Four steps make 4 * 0.25 = 1.0, a full repeat of the texture, which is stored as 0.
    EXPECT_FLOAT_EQ(material->mainTextureOffset.x, 0.0f);
    anim->smoon = true;
    // At 0.45 s there are 4.5 steps, 4.5 * 0.25 = 1.125, which wraps to 0.125. Without smoothing
    // the half step would be dropped.
    EXPECT_NEAR(anim->OffsetAt(0.45f).x, 0.125f, 1e-5f) << "smooth scrolling between steps";
}

// Each built model must carry exactly one moving texture, counted through all its children.
TEST_F(TextureAnimTest, TheStartGatesLightsAndTheSeaMoveOnTheRaceClock) {
    const content::TrackGeometry track({{0, 0, 0}, {0, 0, 600}, {400, 0, 600}, {400, 0, 0}, {0, 0, 0}});
    engine::GameObject* road = content::BuildRoad(track, content::Theme::City, "Road", nullptr);
    engine::GameObject* scenery = content::BuildScenery(track, content::Theme::Seaside, "Seaside", nullptr);
    for (engine::GameObject* built : {road, scenery}) {
        std::vector<TextureAnim*> anims;
        built->GetComponentsInChildren(anims, true);
        ASSERT_EQ(anims.size(), 1u) << built->name();
        Frames(10, 0.05f);
        ASSERT_NE(anims[0]->material(), nullptr);
        EXPECT_NE(anims[0]->material()->mainTexture, nullptr) << built->name();
        const engine::Vector2 o = anims[0]->material()->mainTextureOffset;
        // The two parts are added because the gate and the sea need not scroll along the same
        // axis.
        EXPECT_GT(o.x + o.y, 0.0f) << built->name() << " has moved after half a second";
    }
}

}  // namespace
