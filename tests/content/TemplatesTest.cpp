// Every model, road and scenery the tables name can be made, laid out as the race expects, and
// the road and scenery keep to their places.
#include <gtest/gtest.h>

#include <set>

#include "content/CharacterModels.h"
#include "content/ContentTemplates.h"
#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/TrackGeometry.h"
#include "content/items/ItemTemplates.h"
#include "data/GameLevelData.h"
#include "data/ItemGroupData.h"
#include "data/LevelData.h"
#include "data/ModelData.h"
#include "data/RoadData.h"
#include "data/WuJingScenepathData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "items/AnimatorManager.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceLayers.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Registers the character, track and item templates in the shared registry before each case, which
// then looks names up or instantiates models from it and inspects their child objects, components
// and animators. The cases that play animation step it forward with Frames. The TrackModels cases
// further down use a fixture without this set-up: they build road and scenery straight from track
// geometry, and the one that needs the registry fills it itself.
class Templates : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // As the game registers them: the racers and the track, then the track's things.
        content::RegisterTemplates();
        RegisterItemTemplates();
    }
};

// Both registration calls have to work again after Clear: a guard that ran them only once would
// leave every lookup below failing. The registry is written as engine::Templates throughout
// because plain Templates, inside these cases, names the fixture class.
TEST_F(Templates, EveryModelTheTablesNameExists) {
    // Also once the registry was emptied (as a test of the boxes alone does) and filled again.
    engine::Templates::Clear();
    content::RegisterTemplates();
    RegisterItemTemplates();
    for (int kind = 1; kind <= 5; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            // Ids put the kind in the hundreds and the level in the last digits, so kind 3 at
            // level 4 is 304.
            int id = kind * 100 + level;
            EXPECT_TRUE(engine::Templates::Has(ModelData::Instance().GetTemplateName(id))) << id;
            EXPECT_TRUE(engine::Templates::Has(ModelData::Instance().GetMechaTemplateName(id))) << id;
        }
    }
    // Roads and scenery of every level and endless track.
    for (int level = 1; level <= LevelData::Instance().GetDataRow(); ++level) {
        // Levels count from 1 up to and including the row count. The count comes from LevelData
        // but the names from GameLevelData, so a level row without its partner in the other table
        // shows up here. The tables hold bare names; the folder prefix is added by the caller.
        EXPECT_TRUE(engine::Templates::Has("Road/" + GameLevelData::Instance().GetRoadModelName(level)))
            << level;
        EXPECT_TRUE(engine::Templates::Has("Environment/" + GameLevelData::Instance().GetSceneType(level)))
            << level;
    }
    // The number of endless tracks is fixed here rather than read from the table, so a further
    // track needs this bound raised to be covered.
    for (int track = 1; track <= 5; ++track) {
        EXPECT_TRUE(
            engine::Templates::Has("Environment/" + WuJingScenepathData::Instance().GetSceneName(track)));
    }
    // The traffic of the item groups.
    for (const char* car : {"NormalCar1", "NormalCar2", "NormalCar3", "NormalCar4", "NormalCar5",
                            "NormalNPCCar1", "NormalNPCCar2", "NormalNPCCar3", "NormalNPCCar4"}) {
        EXPECT_TRUE(engine::Templates::Has(car)) << car;
    }
}

// Holds the layout found by name and component: the body is a direct lookup of the template's name
// plus "che", with four wheels right beneath it. Renaming a part or putting a node between body
// and wheel breaks these checks even if the model looks the same.
TEST_F(Templates, ACharacterHasTheBodyWheelsAndAnimatedDriverTheRaceLooksFor) {
    GameObject* model = engine::Templates::Instantiate("Character304");
    ASSERT_NE(model, nullptr);
    Transform* body = model->transform()->Find("Character304che");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    std::vector<PlayerWheelsRotation*> wheels;
    model->GetComponentsInChildren<PlayerWheelsRotation>(wheels, true);
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* w : wheels) {
        EXPECT_EQ(w->transform()->parent(), body);
        EXPECT_NE(w->gameObject()->name().find("lun"), std::string::npos);
    }
    auto* manager = model->GetComponentInChildren<AnimatorManager>(true);
    ASSERT_NE(manager, nullptr);
    // The animator is fetched from the manager's own object, so the two components must stay on
    // the same node.
    auto* animator = manager->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Each state carries the callback that reports to the manager once it is initialised.
    manager->Init();
    auto callbacks = animator->GetBehaviours<AnimatorStateCallBack>();
    // One callback per controller state is expected. The count is compared before the loop because
    // a loop over an empty list would pass without checking a thing.
    EXPECT_EQ(callbacks.size(), content::DriverController()->states.size());
    for (auto* cb : callbacks)
        EXPECT_EQ(cb->animatorController, manager);

    GameObject* robot = engine::Templates::Instantiate("Mecha304");
    ASSERT_NE(robot, nullptr);
    auto* mecha = robot->GetComponentInChildren<MechaAnimatorManager>(true);
    ASSERT_NE(mecha, nullptr);
    ASSERT_NE(mecha->GetComponent<engine::Animator>(), nullptr);
    mecha->Init();
    for (auto* cb : mecha->GetComponent<engine::Animator>()->GetBehaviours<MechaAnimStateCallBack>())
        EXPECT_EQ(cb->animControllor, mecha);
}

// Triggers and states are matched by exact text, so renaming one in a controller means changing
// the names used to fire it too. The lists are kept by hand: a new trigger is covered only once it
// is added here.
TEST_F(Templates, TheStateMachinesAnswerEveryTriggerTheGameFires) {
    auto has = [](const AnimatorControllerPtr& c, std::string_view name) {
        for (const auto& p : c->parameters) {
            if (p.name == name) return true;
        }
        return false;
    };
    const auto& driver = content::DriverController();
    for (const char* t : {"SittingTrigger", "ShowTrigger1", "ShowTrigger2", "LeftMoveTrigger",
                          "LeftMoveBackTrigger", "RightMoveTrigger", "RightMoveBackTrigger", "SpeedUpTrigger",
                          "SpeedUpBackTrigger", "PettyActionTrigger", "CrashTrigger", "WinTrigger",
                          "FailTrigger", "Attack1Trigger", "Attack2Trigger", "Attack3Trigger"}) {
        EXPECT_TRUE(has(driver, t)) << t;
    }
    for (const char* s : {"Run", "Attack1", "Attack2", "Attack3", "jiasuback", "chuchang"}) {
        // FindState gives an index, where 0 is a valid first state and a negative value means the
        // name was not found.
        EXPECT_GE(driver->FindState(s), 0) << s;
    }
    const auto& robot = content::MechaController();
    for (const char* t : {"OpenTrigger", "AttackTrigger", "IdleTrigger", "ShowTrigger", "LeftMoveTrigger",
                          "LeftMoveBackTrigger", "RightMoveTrigger", "RightMoveBackTrigger",
                          "BeAttackTrigger", "FailTrigger"}) {
        EXPECT_TRUE(has(robot, t)) << t;
    }
}

// The triggers form a sequence: the driver is first brought to "Run", leans left, returns upright,
// then leans right. Returning to the middle in between lets the right lean start from a known pose
// rather than from the left one.
TEST_F(Templates, ADriverLeansIntoTheSteeringAndSitsBackUp) {
    GameObject* model = engine::Templates::Instantiate("Character101");
    auto* anim = model->GetComponentInChildren<engine::Animator>(true);
    Transform* torso = model->transform()->Find("Driver/Body");
    auto roll = [&] {
        float z = torso->localEulerAngles().z;
        // Folds the angle from 0..360 into -180..180, so 345 degrees reads as -15. Without it a
        // right lean would show as a large positive number and the last check could not tell it
        // from a left one.
        return z > 180.0f ? z - 360.0f : z;
    };
    anim->SetTrigger("SittingTrigger");
    // Thirty steps of 0.033 make about one second; the leans below get about half a second each,
    // so slower transitions in the controller could fail the checks without being wrong in shape.
    Frames(30, 0.033f);
    EXPECT_EQ(anim->currentStateName(), "Run");
    anim->SetTrigger("LeftMoveTrigger");
    Frames(15, 0.033f);
    EXPECT_GT(roll(), 10.0f);  // leaning left (towards -x)
    anim->SetTrigger("LeftMoveBackTrigger");
    Frames(15, 0.033f);
    EXPECT_LT(std::fabs(roll()), 3.0f);
    anim->SetTrigger("RightMoveTrigger");
    Frames(15, 0.033f);
    EXPECT_LT(roll(), -10.0f);
}

TEST_F(Templates, TrafficCarsAreCarsOfTheRace) {
    GameObject* car = engine::Templates::Instantiate("NormalNPCCar2");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->CompareTag(RaceLayers::kCarTag));
    EXPECT_EQ(car->layer(), RaceLayers::kCarLayer);
    ASSERT_NE(car->GetComponent<CarMove>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarMove>()->carType, CarType::NormalCar);
    // The item id is not the number in the name: NormalNPCCar2 carries id 4.
    EXPECT_EQ(car->GetComponent<NormalCarItem>()->id, 4);
    EXPECT_NE(car->GetComponent<engine::BoxCollider>(), nullptr);
}

/// The road and scenery of a real track, built as a drawn race would.
class TrackModels : public kr_test::EngineTest {};

// Road and scenery are built from one TrackGeometry, so every distance and height below is
// measured against the same centre line that shaped the meshes.
TEST_F(TrackModels, TheRoadCoversTheLanesAndTheSceneryKeepsOffIt) {
    content::TrackGeometry track(RoadData::Instance().GetPointList(2));  // a track with hills
    ASSERT_TRUE(track.valid());
    GameObject* road = content::BuildRoad(track, content::Theme::Forest, "Road/PineValley", nullptr);
    GameObject* scenery = content::BuildScenery(track, content::Theme::Forest, "Environment/Forest", nullptr);

    // Every road vertex lies within the barriers' reach of the centre line (the gate a little
    // further), and the road spans the whole lap.
    std::vector<MeshRenderer*> pieces;
    road->GetComponentsInChildren<MeshRenderer>(pieces);
    ASSERT_GT(pieces.size(), 5u);
    size_t vertices = 0;
    for (MeshRenderer* r : pieces) {
        for (const Vertex& v : r->mesh()->vertices()) {
            // The distance is taken in x and z only, so height plays no part. The extra 6 units
            // are allowed to every vertex, though only the gate is expected to need them.
            EXPECT_LT(track.DistanceToTrack({v.position.x, v.position.z}), content::kBarrierOffset + 6.0f);
            ++vertices;
        }
    }
    EXPECT_GT(vertices, 10000u);

    // The road surface runs at the path's height across the lanes.
    for (float s : {10.0f, 300.0f, 900.0f}) {
        // Samples near both edges and on the centre line, at three places along the track, so a
        // gap on one side is not hidden by a good middle.
        for (float offset : {-19.0f, 0.0f, 19.0f}) {
            Vector3 p = track.Point(s, offset);
            bool found = false;
            for (MeshRenderer* r : pieces) {
                const auto& v = r->mesh()->vertices();
                const auto& idx = r->mesh()->indices();
                // Three indices make a triangle, and t + 2 keeps the last read inside the list.
                // Once a triangle is found, the remaining pieces are passed over without any work.
                for (size_t t = 0; t + 2 < idx.size() && !found; t += 3) {
                    Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
                    // Point in the triangle seen from above, at the surface's height.
                    auto side = [](Vector3 o, Vector3 q, Vector3 x) {
                        // Cross product in the x-z plane; its sign tells on which side of the edge
                        // from o to q the point x lies. With o at (0,0) and q at (1,0), a point at
                        // (0,1) gives 1 and one at (0,-1) gives -1.
                        return (q.x - o.x) * (x.z - o.z) - (q.z - o.z) * (x.x - o.x);
                    };
                    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                    // Either sign is accepted as long as all three agree, so the winding of the
                    // triangle does not matter. Zero counts as inside, which lets a point on an
                    // edge shared by two triangles be found.
                    bool in = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
                    // Corner heights of 4.0, 4.0 and 4.3 average 4.1, which is within 0.3 of a
                    // path height of 4.0. The second height test drops triangles whose first two
                    // corners differ by half a unit or more, such as steep side faces at the same
                    // spot.
                    if (in && std::fabs((a.y + b.y + c.y) / 3.0f - p.y) < 0.3f && std::fabs(a.y - b.y) < 0.5f)
                        found = true;
                }
            }
            EXPECT_TRUE(found) << "no road surface at " << s << ", " << offset;
        }
    }

    // Scenery: none of it on the road; the ground under the road stays below the asphalt.
    std::vector<MeshRenderer*> parts;
    scenery->GetComponentsInChildren<MeshRenderer>(parts);
    int props = 0;
    for (MeshRenderer* r : parts) {
        // The object's name alone decides which rule applies, so the ground piece must stay named
        // "Ground" or its vertices would be held to the clearance for props.
        bool ground = r->gameObject()->name() == "Ground";
        for (const Vertex& v : r->mesh()->vertices()) {
            float roadY = 0.0f;
            float d = track.DistanceToTrack({v.position.x, v.position.z}, &roadY);
            if (ground) {
                // Only ground beneath the asphalt is limited in height; further out it may rise
                // above the road. The hundredth of a unit lets it be level with the road height.
                if (d < content::kRoadHalfWidth) {
                    EXPECT_LT(v.position.y, roadY + 0.01f);
                }
            } else {
                EXPECT_GT(d, content::kSceneryClearance - 3.0f) << r->gameObject()->name();
                // This counts vertices, not objects, so the total below asks for more than 1000
                // prop vertices. It also makes sure the clearance check has really run.
                ++props;
            }
        }
    }
    EXPECT_GT(props, 1000);
}

// "desert" is given in lower case, unlike the other names, and must be matched as written here.
// For an unknown name only repeatability is held, not which theme comes out.
TEST_F(TrackModels, ThemesComeFromTheSceneryNames) {
    EXPECT_EQ(content::ThemeFromName("City"), content::Theme::City);
    EXPECT_EQ(content::ThemeFromName("Forest"), content::Theme::Forest);
    EXPECT_EQ(content::ThemeFromName("desert"), content::Theme::Desert);
    EXPECT_EQ(content::ThemeFromName("SnowMountain"), content::Theme::Snow);
    EXPECT_EQ(content::ThemeFromName("Seaside"), content::Theme::Seaside);
    // Any other name still gets a theme, the same one every time.
    EXPECT_EQ(content::ThemeFromName("Moonbase"), content::ThemeFromName("Moonbase"));
}

TEST_F(TrackModels, AHeadlessRaceGetsTheObjectsWithoutTheirMeshes) {
    content::RegisterTemplates();
    bool headless = engine::Application::isHeadless;
    // The flag is set after registering, so the choice to leave out meshes has to be made when the
    // template is instantiated, not when it is registered.
    engine::Application::isHeadless = true;
    GameObject* road = engine::Templates::Instantiate("Road/HarbourLoop");
    // Put back before the ASSERT, which leaves the test at once on failure and would otherwise
    // leave the global flag set for later cases.
    engine::Application::isHeadless = headless;
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->GetComponentInChildren<MeshRenderer>(), nullptr);
}

}  // namespace
