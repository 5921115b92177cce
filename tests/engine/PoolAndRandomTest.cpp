/*
 * Checks that pooled objects are reused, that templates are found by name or by prefix, and that
 * random numbers repeat for a seed. SetUp registers the templates and resets the counters which
 * Coin raises in its callbacks, so a test can tell a new instance from one that came back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Awake counts instances built, while the other two count trips out of the pool and back.
int g_awakes = 0;
int g_spawned = 0;
int g_despawned = 0;

class Coin : public Component {
public:
    void Awake() override { ++g_awakes; }
    void OnSpawned() override { ++g_spawned; }
    void OnDespawned() override { ++g_despawned; }
};

class PoolTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_awakes = g_spawned = g_despawned = 0;
        Templates::Register("TestCoin", [](std::string_view name, Transform* parent) {
            GameObject* go = GameObject::Create(std::string(name), parent);
            go->AddComponent<Coin>();
            return go;
        });
        // One builder answers for each name that begins with the prefix and receives the full
        // name.
        Templates::RegisterPrefix("TestRoad/", [](std::string_view name, Transform* parent) {
            return GameObject::Create(std::string(name), parent);
        });
    }
};

TEST_F(PoolTest, SpawnReusesReturnedInstances) {
    SpawnPool& pool = PoolManager::Pools("ItemPool");
    GameObject* a = pool.Spawn("TestCoin", {1, 2, 3});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(pool.IsSpawned(a));
    EXPECT_EQ(g_awakes, 1);
    pool.Despawn(a);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_FALSE(pool.IsSpawned(a));
    GameObject* b = pool.Spawn("TestCoin", {4, 5, 6});
    EXPECT_EQ(a, b);  // the same instance came back
    EXPECT_EQ(b->transform()->position(), Vector3(4, 5, 6));
    // Still one Awake after two spawns: a returned instance is not built again, so state that must
    // be fresh each time belongs in OnSpawned.
    EXPECT_EQ(g_awakes, 1);
    EXPECT_EQ(g_spawned, 2);
    EXPECT_EQ(g_despawned, 1);
    GameObject* c = pool.Spawn("TestCoin");
    // The first instance is still out, so the pool has to supply another.
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.SpawnedCount(), 2);
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0);
}

TEST_F(PoolTest, DelayedDespawnAndUnknownTemplates) {
    SpawnPool& pool = PoolManager::Pools("DropItemPool");
    GameObject* a = pool.Spawn("TestCoin");
    pool.Despawn(a, 0.1f);
    // Four frames make 0.08 seconds, short of the delay of 0.1; two more make 0.12.
    Frames(4, 0.02f);
    EXPECT_TRUE(pool.IsSpawned(a));
    Frames(2, 0.02f);
    EXPECT_FALSE(pool.IsSpawned(a));
    kr_test::LogCapture log;
    // An unknown name gives null and a log line, not an exception.
    EXPECT_EQ(pool.Spawn("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchThing"));
}

TEST_F(PoolTest, PrefixTemplatesServeWholeFamilies) {
    EXPECT_TRUE(Templates::Has("TestRoad/Harbour"));
    // The bare prefix names no member of the family and is refused.
    EXPECT_FALSE(Templates::Has("TestRoad/"));
    GameObject* road = Templates::Instantiate("TestRoad/Harbour");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->name(), "TestRoad/Harbour");
}

TEST(RandomTest, SameSeedSameNumbersAndRangesHold) {
    auto draw = [](uint64_t seed) {
        // Seeding inside draw makes each call independent of the numbers drawn before it.
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 100; ++i) {
            // Cast to float so that all three kinds of draw fit one list and their order is
            // compared too.
            v.push_back(static_cast<float>(Random::Range(0, 5)));
            v.push_back(Random::Range(-1.0f, 1.0f));
            v.push_back(Random::value());
        }
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(1, 6);
        ASSERT_GE(r, 1);
        ASSERT_LT(r, 6);  // max exclusive
        sawMin |= r == 1;
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        // The float range may return its upper end, unlike the int range above.
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty int range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
