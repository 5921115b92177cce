/*
 * Exercises the engine's object model by running frames and comparing what components saw:
 * callback order, activation, references, transforms, lookups and scene changes. Recorder and
 * Stepper append to the shared g_events, which the fixture empties before each test and which
 * tests empty again between phases, so that a comparison covers one phase only. Frames of 0.02
 * seconds hold exactly one physics step, which is what lets whole event lists be compared. Destroy
 * takes effect at the end of a frame, so the tests run one before they look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One list for all components, so that the order between objects shows as well. It lies outside
// them because OnDestroy entries have to outlast the component that wrote them.
std::vector<std::string> g_events;

// Writes its tag and the callback's name for each call, so that a missing, extra or misplaced call
// breaks a list comparison.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { g_events.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_events.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { g_events.push_back(tag_ + ".FixedUpdate"); }
    void Update() override { g_events.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class ObjectTest : public kr_test::EngineTest {
protected:
    // The list is emptied after the base set-up, so that nothing recorded up to then reaches the
    // test.
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

// On an active object, Awake and OnEnable run inside AddComponent. Start waits for the next frame
// and comes before that frame's physics step.
TEST_F(ObjectTest, LifecycleRunsInOrderAcrossOneFrame) {
    GameObject* go = GameObject::Create("car");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_events.clear();
    Frames(1, 0.02f);  // exactly one physics step
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_events.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(g_events.empty());  // destruction waits for the end of the frame
    Frames(1, 0.02f);
    // An object destroyed before the frame still gets its step and updates in it, and then
    // OnDisable before OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                  "r.OnDestroy"}));
}

// The child's own flag stays on; the parent alone holds it back. Awake runs once, at the first
// activation, and later switches repeat only OnDisable and OnEnable. No frame passes between the
// switches and the checks, so these callbacks run inside SetActive.
TEST_F(ObjectTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("c");
    Frames(2);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

// Start is owed until a frame finds the component enabled. Switching it off before its first frame
// puts off Start and the updates, but Awake and OnEnable have already run when it was added.
TEST_F(ObjectTest, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    g_events.clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                                  "r.LateUpdate"}));
}

// After the frame that carries out Destroy, go and rec must not be used; only the Refs may still
// be asked. A Ref to a component ends along with its object.
TEST_F(ObjectTest, RefTellsADestroyedObject) {
    GameObject* go = GameObject::Create("temp");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(rec);
    EXPECT_TRUE(ref);
    GameObject::Destroy(go);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // A new object in the recycled slot is not the old one.
    GameObject* other = GameObject::Create("other");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(other).get(), other);
}

TEST_F(ObjectTest, TransformHierarchyAndPaths) {
    GameObject* root = GameObject::Create("AllCamera");
    GameObject* cam = GameObject::Create("MainCamera", root->transform());
    GameObject* deep = GameObject::Create("Lens", cam->transform());
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetRotation(Euler(0, 90, 0));
    // A yaw of 90 turns the local +z axis to world +x, so the camera stands at 10 + 5 = 15 on x
    // and 0 on z.
    cam->transform()->SetLocalPosition({0, 0, 5});  // 5 ahead of a root facing +x
    Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, 15.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Transform::Find follows a path that begins at a direct child, so "Lens" alone is not found
    // from the root, while FindDeep goes further down. GameObject::Find takes a full path or the
    // bare name of a nested object, and passes over inactive ones.
    EXPECT_EQ(root->transform()->Find("MainCamera/Lens"), deep->transform());
    EXPECT_EQ(root->transform()->Find("Lens"), nullptr);
    EXPECT_EQ(root->transform()->FindDeep("Lens"), deep->transform());
    EXPECT_EQ(GameObject::Find("AllCamera/MainCamera"), cam);
    EXPECT_EQ(GameObject::Find("MainCamera"), cam);

    // Reparenting keeps the world placement.
    deep->transform()->SetParent(nullptr);
    // The lens sat on the camera, at 15 on x. Had its local position been kept unchanged, it would
    // now read 0.
    Vector3 wp = deep->transform()->position();
    EXPECT_NEAR(wp.x, 15.0f, 1e-4f);
    cam->SetActive(false);
    EXPECT_EQ(GameObject::Find("MainCamera"), nullptr);
}

TEST_F(ObjectTest, WorldPlacementsFollowTheirParentsBetweenReads) {
    auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
    Transform* pool = GameObject::Create("pool")->transform();
    pool->SetPosition({10, 0, 0});
    pool->SetRotation(Euler(0, 90, 0));
    Transform* a = GameObject::Create("a", pool)->transform();
    Transform* b = GameObject::Create("b", pool)->transform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({4, 5, 6});
    EXPECT_TRUE(near(a->position(), {1, 2, 3}));
    EXPECT_TRUE(near(b->position(), {4, 5, 6}));
    // The parent moves: world placements of its children are worked out from where it is now.
    pool->SetPosition({-5, 0, 0});
    // The pool went from 10 to -5 on x without turning, so its child shifts by -15: 1 becomes -14.
    EXPECT_TRUE(near(a->position(), {-14, 2, 3}));
    a->SetPosition({1, 2, 3});
    EXPECT_TRUE(near(a->position(), {1, 2, 3}));
    // Seen from the pool at -5, the world offset is (6, 2, 3). Under a yaw of 90 local z points
    // along world +x and local x along world -z, which gives (-3, 2, 6).
    EXPECT_TRUE(near(a->localPosition(), {-3, 2, 6}));
    // Headings read between moves and turns.
    a->SetPosition({0, 0, 0});
    EXPECT_TRUE(near(a->forward(), {1, 0, 0}));
    pool->SetRotation(Euler(0, 180, 0));
    EXPECT_TRUE(near(a->forward(), {0, 0, -1}));
    // The heading is set in world space. Moving the pool afterwards without turning it leaves that
    // heading alone.
    a->SetForward({0, 0, 1});
    pool->SetPosition({0, 0, 0});
    EXPECT_TRUE(near(a->forward(), {0, 0, 1}));
    // Placing the child at the world origin under a pool at -5 with yaw 90 made its local position
    // (0, 0, 5). The pool's yaw of 180 turns that into (0, 0, -5), and SetForward does not move
    // it.
    EXPECT_TRUE(near(a->position(), {0, 0, -5}));
}

TEST_F(ObjectTest, EulerAnglesFollowTheGameFrame) {
    // A positive yaw turns forward (+z) towards right (+x).
    Vector3 f = Euler(0, 90, 0) * kVecForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    // A round trip through the quaternion: the yaw comes back as 200, not as the equal turn of
    // -160.
    Vector3 e = EulerAngles(Euler(30, 200, 10));
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 200.0f, 1e-3f);
    EXPECT_NEAR(e.z, 10.0f, 1e-3f);
    Quaternion look = LookRotation({1, 0, 0});
    EXPECT_NEAR(EulerAngles(look).y, 90.0f, 1e-3f);
}

/// Records only its physics steps, after running `onStep` when it has one.
class Stepper : public Component {
public:
    explicit Stepper(std::string tag) : tag_(std::move(tag)) {}
    // Lets a test switch objects on and off in the middle of a physics pass. The tag is recorded
    // first, so the entry stands whatever the hook does.
    std::function<void()> onStep;
    void FixedUpdate() override {
        g_events.push_back(tag_);
        if (onStep) onStep();
    }

private:
    std::string tag_;
};

// Two things are checked: the order survives an object going off and on, and a change made during
// a pass acts according to its place in that order.
TEST_F(ObjectTest, StepsKeepTheAttachOrderWhileObjectsComeAndGo) {
    using Steps = std::vector<std::string>;
    std::vector<GameObject*> go;
    std::vector<Stepper*> step;
    for (const char* tag : {"a", "b", "c", "d"}) {
        go.push_back(GameObject::Create(tag));
        step.push_back(go.back()->AddComponent<Stepper>(tag));
    }
    Frames(1, 0.02f);
    EXPECT_EQ(g_events, (Steps{"a", "b", "c", "d"}));

    // Off for a while and on again: it steps in its old place, not at the end.
    go[1]->SetActive(false);
    Frames(2, 0.02f);
    go[1]->SetActive(true);
    g_events.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(g_events, (Steps{"a", "b", "c", "d"}));

    // Switched during a step: on again later in the order steps in the same pass, on again earlier
    // waits for the next one, and off later does not step.
    go[0]->SetActive(false);
    go[3]->SetActive(false);
    step[1]->onStep = [&] {
        go[0]->SetActive(true);
        go[3]->SetActive(true);
        go[2]->SetActive(false);
    };
    g_events.clear();
    Frames(1, 0.02f);
    // Only b and c are on when the pass starts. While b steps, a comes on behind it and has to
    // wait, c goes off before its turn, and d comes on in time to step.
    EXPECT_EQ(g_events, (Steps{"b", "d"}));
    // Without the hook, the next pass shows the settled state: a has joined at the front and c
    // stays off.
    step[1]->onStep = nullptr;
    g_events.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(g_events, (Steps{"a", "b", "d"}));
}

// The two objects carry different colliders, so an answer remembered for one must not be given for
// the other. The second round repeats every question to check that.
TEST_F(ObjectTest, ComponentsAreFoundByTheirOwnClassOrABaseOfIt) {
    GameObject* go = GameObject::Create("car");
    auto* box = go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    GameObject* other = GameObject::Create("coin");
    auto* sphere = other->AddComponent<SphereCollider>();
    for (int asked = 0; asked < 2; ++asked) {  // the second time from what the first learnt
        EXPECT_EQ(go->GetComponent<Collider>(), box);
        EXPECT_EQ(go->GetComponent<BoxCollider>(), box);
        EXPECT_EQ(go->GetComponent<SphereCollider>(), nullptr);
        EXPECT_EQ(go->GetComponent<Rigidbody>(), body);
        EXPECT_EQ(other->GetComponent<Collider>(), sphere);
        EXPECT_EQ(other->GetComponent<BoxCollider>(), nullptr);
        std::vector<Component*> all;
        go->GetComponents<Component>(all);
        // Asking for the common base gives all the components, in the order they were added.
        EXPECT_EQ(all, (std::vector<Component*>{box, body}));
    }
}

// Does nothing; only the keeper carries it, so finding one after the load shows that the keeper
// survived.
class Marker : public Component {};

TEST_F(ObjectTest, ScenesLoadOverFramesAndKeepPersistentObjects) {
    // A scene is registered as a function that builds it. Work handed to Step is a separate piece
    // of the build, so an asynchronous load has something to spread over frames.
    SceneManager::Register("A", [](SceneBuild& b) {
        GameObject::Create("a-root")->AddComponent<Recorder>("a");
        b.Step([] { GameObject::Create("a-second"); });
    });
    SceneManager::Register("B", [](SceneBuild& b) {
        GameObject::Create("b-root")->AddComponent<Recorder>("b");
        b.Step([] { GameObject::Create("b-second"); });
    });

    SceneManager::LoadScene("A");
    ASSERT_NE(GameObject::Find("a-root"), nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Marker>();
    GameObject::DontDestroyOnLoad(keeper);
    // Scene A stays alive while B loads, and its recorder goes on writing, so the check at the end
    // looks only at the last entries.
    g_events.clear();

    auto op = SceneManager::LoadSceneAsync("B");
    Frames(1);
    EXPECT_FALSE(op->isDone());
    // Built but dormant: no Awake before the scene becomes active.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.Awake"), 0);
    EXPECT_NE(GameObject::Find("a-root"), nullptr);
    // Objects of a scene that is not yet active cannot be found by name.
    EXPECT_EQ(GameObject::Find("b-root"), nullptr);
    while (!op->isDone())
        Frames(1);
    EXPECT_EQ(GameObject::Find("a-root"), nullptr);
    EXPECT_NE(GameObject::Find("b-root"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Marker>(), nullptr);
    // Guards the range below, which steps back four entries from the end.
    ASSERT_GE(g_events.size(), 4u);
    // The old scene is taken down completely before anything in the new one wakes. The loop stops
    // as soon as the load is done, so b.Start has not been recorded yet.
    EXPECT_EQ(std::vector<std::string>(g_events.end() - 4, g_events.end()),
              (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

}  // namespace

namespace {

// Counts before it throws, so updates tells how often the callback was entered.
class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("bad cell");
    }
};

TEST_F(ObjectTest, AThrowingCallbackIsLoggedAndTheLoopGoesOn) {
    kr_test::LogCapture log;
    auto* bad = GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>("g");
    Frames(2, 0.02f);
    // Two calls in two frames: a component that throws is not switched off. The recorder added
    // after it also gets both its updates, so the exception ends only the callback that threw it.
    EXPECT_EQ(bad->updates, 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "g.Update"), 2);
    EXPECT_TRUE(log.Contains("bad cell"));
}

}  // namespace
