/*
 * Checks trigger contacts, ray and sphere queries and body motion on small layouts with known
 * distances. Car and Coin build shapes that carry a Hits component, so either side of a contact
 * can be asked what it met. Shapes and contacts are checked after frames have run, so each test
 * moves or changes something, runs frames and then looks. Distances are chosen so that a shape
 * clearly touches or clearly misses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps the name of each object entered, so a second enter for the same pair shows up as a second
// entry.
class Hits : public Component {
public:
    std::vector<std::string> entered;
    int exits = 0;
    void OnTriggerEnter(Collider* other) override { entered.push_back(other->gameObject()->name()); }
    void OnTriggerExit(Collider*) override { ++exits; }
};

// Moves by a fixed amount per physics step, not per second.
class Mover : public Component {
public:
    Vector3 step{0.0f};
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + step); }
};

class PhysicsTest : public kr_test::EngineTest {
protected:
    // The box reaches 1 to each side and 2 ahead of and behind pos. The body is kinematic and
    // without gravity, so the car moves only when a test moves it, and having a body lets it touch
    // coins, which have none.
    GameObject* Car(const std::string& name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {2, 1, 4};
        box->isTrigger = true;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        go->AddComponent<Hits>();
        return go;
    }
    GameObject* Coin(const std::string& name, Vector3 pos, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->isTrigger = true;
        go->AddComponent<Hits>();
        return go;
    }
};

TEST_F(PhysicsTest, OneEnterPerOverlappingPairUntilItEnds) {
    GameObject* car = Car("car", {0, 0, 0});
    auto* mover = car->AddComponent<Mover>();
    mover->step = {0, 0, 0.5f};
    Coin("coin", {0, 0, 5});
    Coin("far", {30, 0, 5});
    // The front starts at 2 and the coin spans 4.5 to 5.5. At 0.5 a step the front gets there
    // after 5 steps and the rear leaves after 15, so 30 frames cover the whole passage.
    Frames(30);  // the car drives through the coin over several steps
    auto* hits = car->GetComponent<Hits>();
    EXPECT_EQ(hits->entered, (std::vector<std::string>{"coin"}));
    EXPECT_EQ(hits->exits, 1);
    EXPECT_EQ(GameObject::Find("coin")->GetComponent<Hits>()->entered, (std::vector<std::string>{"car"}));
}

// The coins overlap, 0.2 apart with a radius of 0.5 each, but neither has a Rigidbody, so no
// contact is reported.
TEST_F(PhysicsTest, StaticTriggersDoNotTouchEachOther) {
    Coin("a", {0, 0, 0});
    Coin("b", {0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(GameObject::Find("a")->GetComponent<Hits>()->entered.empty());
}

TEST_F(PhysicsTest, DeactivatedPickUpEntersAgainWhenRespawned) {
    GameObject* car = Car("car", {0, 0, 0});
    GameObject* coin = Coin("coin", {0, 0, 1});
    Frames(2);
    // Switching the coin off ends the contact, so switching it on in the same place counts as a
    // new enter.
    coin->SetActive(false);
    Frames(2);
    coin->SetActive(true);
    Frames(2);
    EXPECT_EQ(car->GetComponent<Hits>()->entered.size(), 2u);
}

TEST_F(PhysicsTest, AStillShapeFollowsEverythingThatMovesOrResizesIt) {
    GameObject* car = Car("car", {0, 0, 0});
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 0, 20});
    GameObject* coin = Coin("coin", {0, 0, 20});
    // Reparenting keeps the world position, so the coin stays at 20, out of reach.
    coin->transform()->SetParent(holder->transform());
    auto* hits = car->GetComponent<Hits>();
    Frames(3);
    EXPECT_TRUE(hits->entered.empty());
    // The coin now reaches back to 2.4 - 0.5 = 1.9, just inside the car's front at 2.
    holder->transform()->SetPosition({0, 0, 2.4f});  // the parent moves, the coin comes along
    Frames(1);
    EXPECT_EQ(hits->entered.size(), 1u);
    holder->transform()->SetPosition({0, 0, 3.0f});  // 0.5 clear of the car's front
    Frames(1);
    EXPECT_EQ(hits->exits, 1);
    // From 3.0 the larger sphere reaches back to 1.5, so it touches again though nothing has
    // moved.
    coin->GetComponent<SphereCollider>()->radius = 1.5f;
    Frames(1);
    EXPECT_EQ(hits->entered.size(), 2u);
    coin->GetComponent<SphereCollider>()->radius = 0.5f;
    coin->GetComponent<SphereCollider>()->center = {0, 0, -1};
    // Radius and centre change together before the step: the sphere now sits at 2 and still
    // reaches 1.5, so the contact goes on without an exit.
    Frames(1);
    EXPECT_EQ(hits->exits, 1);  // the centre moved back onto the car
    car->GetComponent<BoxCollider>()->size = {2, 1, 1};
    // The shorter box ends at 0.5, well clear of the sphere's edge at 1.5.
    Frames(1);
    EXPECT_EQ(hits->exits, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, &hit));
    EXPECT_NEAR(hit.distance, 10.0f - 2.5f, 1e-4f);  // the coin at 2, radius 0.5
}

TEST_F(PhysicsTest, RaycastHonoursLayerMasksTriggersAndDistance) {
    LayerMask::SetLayerName(8, "Car");
    Coin("wall", {0, 0, 10}, 0);
    Coin("carAhead", {0, 0, 20}, 8);
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100.0f, LayerMask::GetMask({"Car"})));
    EXPECT_EQ(hit.collider->gameObject()->name(), "carAhead");
    // The car's near side is at 19.5, beyond the limit of 15.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 15.0f, LayerMask::GetMask({"Car"})));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100.0f, ~0, false));  // triggers only
    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, all), 2);
    // Hits come nearest first.
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsTest, RaycastAgainstRotatedBox) {
    GameObject* car = Car("car", {0, 0, 10});
    car->transform()->SetRotation(Euler(0, 90, 0));  // now 4 wide along x, 2 deep along z
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, &hit));
    // Turned by 90, the box spans 2 to each side on x, and its near face is at 10 - 1 = 9. Without
    // the turn the ray at 1.5 would miss, as the box would reach only 1 to the side.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}, &hit));
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatItTouches) {
    Coin("near", {1, 0, 0});
    Coin("edge", {0, 0, 2.4f});
    Coin("out", {0, 0, 3.0f});
    Frames(1);
    std::vector<Collider*> found;
    // A shape counts once its surface is in reach: "edge" starts at 2.4 - 0.5 = 1.9 and is found,
    // "out" starts at 2.5 and is not.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, found), 2);
}

TEST_F(PhysicsTest, DynamicBodyFallsAndExplosionThrowsIt) {
    GameObject* go = GameObject::Create("crate");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 100;
    Frames(50);  // one second of free fall
    // The exact fall is 4.905. Adding it up in 50 steps lands about 0.1 to one side, hence the
    // wide tolerance.
    EXPECT_NEAR(go->transform()->position().y, -0.5f * 9.81f, 0.15f);

    rb->velocity = Vector3(0.0f);
    rb->useGravity = false;
    Vector3 p = go->transform()->position();
    // The blast is 1 away with a radius of 2, so half of 30 is left. VelocityChange ignores the
    // mass of 100. The lift of 3 tilts the push but does not count towards the distance, or the
    // crate would be out of range.
    rb->AddExplosionForce(30, p + Vector3(0, 0, 1), 2, 3, ForceMode::VelocityChange);
    // Half strength at half the radius, pushed back and lifted.
    EXPECT_NEAR(glm::length(rb->velocity), 15.0f, 1e-3f);
    EXPECT_LT(rb->velocity.z, 0.0f);
    EXPECT_GT(rb->velocity.y, 0.0f);
    rb->AddForce({0, 0, 70}, ForceMode::VelocityChange);
    // Even if all 15 had gone backwards, -15 + 70 leaves 55.
    EXPECT_GT(rb->velocity.z, 50.0f);
}

}  // namespace
