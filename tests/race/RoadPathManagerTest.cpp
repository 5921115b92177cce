// The track path: smoothing, measuring and the point at a distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/GameLevelData.h"
#include "data/WuJingScenepathData.h"
#include "engine/GameObject.h"
#include "progress/PlayerData.h"
#include "race/RaceSetup.h"
#include "race/RoadPathManager.h"
#include "support/EngineFixture.h"
#include "support/RecordFixture.h"

namespace {

using engine::Vector3;

// Checks how control points become a track and how a distance along it becomes a position. The
// points are smoothed into samples, the samples get running distances, and the last of these is
// the path length that lookups by distance or by share depend on. Make feeds in hand-written
// points, while other tests let the component read a road table row as it is added. The second
// fixture leaves the choice of row to the race setup, which must therefore be filled in before the
// road is built.
class RoadPathTest : public kr_test::EngineTest {
protected:
    RoadPathManager* Make(const std::vector<Vector3>& points) {
        RoadPathManager::Settings s;
        s.isTest = true;
        s.loadModels = false;
        s.pathId = 0;
        auto* go = engine::GameObject::Create("Road");
        // On an active object AddComponent builds the path from a table row straight away; with
        // the object switched off first, the path comes from the points given here.
        go->SetActive(false);
        auto* road = go->AddComponent<RoadPathManager>(s);
        road->SetControlPoints(points);
        return road;
    }
    static std::vector<Vector3> Square() { return {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}; }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RoadPathTest, SquareGives501SamplesAndSwingsOutward) {
    RoadPathManager* road = Make(Square());
    // The four corners are closed by a fifth point, and 100 samples for each point plus the end
    // one give 5 * 100 + 1 = 501.
    EXPECT_EQ(road->origPointList.size(), 5u);
    ASSERT_EQ(road->smoothPointList.size(), 501u);
    EXPECT_EQ(road->pointLenInPath.size(), 501u);
    EXPECT_EQ(road->smoothPointList.front(), road->smoothPointList.back());
    EXPECT_EQ(road->pointLenInPath.front(), 0.0f);
    // The straight sides add up to 400; the excess comes from the curve swinging out around the
    // corners.
    EXPECT_NEAR(road->pathLen, 420.4f, 0.05f);
    EXPECT_EQ(road->pathLen, road->pointLenInPath.back());
}

TEST_F(RoadPathTest, DistancesWrapByLaps) {
    RoadPathManager* road = Make(Square());
    const float L = road->pathLen;
    ExpectNear(road->GetPointByLen(0, 0), road->smoothPointList.front(), 0);
    ExpectNear(road->GetPointByLen(L, 0), road->smoothPointList.back(), 0);
    ExpectNear(road->GetPointByLen(2.5f * L, 0), road->GetPointByLen(0.5f * L, 0));
    // At about 2955 units neighbouring floats lie some 0.00024 apart, so wrapping seven laps costs
    // accuracy and the tolerance is doubled.
    ExpectNear(road->GetPointByLen(7 * L + 12.0f, 3), road->GetPointByLen(12.0f, 3), 2e-3f);
    // Shares are clamped where distances wrap: 1.7 gives the end of the lap, not the point at 0.7.
    ExpectNear(road->GetPointByPercent(1.7f), road->GetPointByPercent(1.0f), 0);
    ExpectNear(road->GetPointByPercent(0.5f), road->GetPointByLen(0.5f * L, 0), 0);
}

TEST_F(RoadPathTest, DistanceOnASampleReturnsThatSample) {
    RoadPathManager* road = Make(Square());
    for (size_t i : {size_t{1}, size_t{137}, size_t{250}, size_t{499}}) {
        ExpectNear(road->GetPointByLen(road->pointLenInPath[i], 0), road->smoothPointList[i], 1e-4f);
    }
}

TEST_F(RoadPathTest, PositiveOffsetIsLeftOfTravel) {
    // A long straight along +z: the middle of it is straight to within the sampling.
    RoadPathManager* road =
        Make({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {60, 0, 300}, {60, 0, 0}});
    const float len = road->pathLen;
    (void)len;
    Vector3 centre = road->GetPointByLen(150, 0);
    ASSERT_NEAR(centre.x, 0.0f, 0.5f);
    Vector3 left = road->GetPointByLen(150, 9);
    Vector3 right = road->GetPointByLen(150, -9);
    // Travel is along +z with y up, so left is -x and an offset of 9 moves x by -9.
    EXPECT_NEAR(left.x - centre.x, -9.0f, 0.05f);
    EXPECT_NEAR(right.x - centre.x, 9.0f, 0.05f);
    EXPECT_NEAR(left.z, centre.z, 0.05f);
    EXPECT_NEAR(left.y, centre.y, 1e-5f);
}

TEST_F(RoadPathTest, OffsetStaysHorizontalOnAClimb) {
    RoadPathManager* road = Make({{0, 0, 0}, {0, 20, 100}, {0, 40, 200}, {80, 40, 200}, {80, 0, 0}});
    Vector3 c = road->GetPointByLen(100, 0);
    Vector3 o = road->GetPointByLen(100, 10);
    EXPECT_NEAR(o.y, c.y, 1e-4f);
    EXPECT_NEAR(glm::length(o - c), 10.0f, 1e-3f);
}

TEST_F(RoadPathTest, TooFewPointsGiveNoPath) {
    kr_test::LogCapture log;
    RoadPathManager* road = Make({});
    EXPECT_TRUE(road->smoothPointList.empty());
    EXPECT_EQ(road->pathLen, 0.0f);
    EXPECT_TRUE(log.Contains("no path"));
    ExpectNear(road->GetPointByLen(10, 2), Vector3(0.0f), 0);
    EXPECT_TRUE(RoadPathManager::SmoothPath({{1, 2, 3}}).empty());
}

TEST_F(RoadPathTest, AnUnreadableOrDegenerateTrackLeavesAnEmptyPath) {
    kr_test::LogCapture log;
    RoadPathManager::Settings s;
    s.pathId = 999;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road")->AddComponent<RoadPathManager>(s);
    EXPECT_EQ(road->pathLen, 0.0f);
    EXPECT_TRUE(log.Contains("Data/RoadData row 999"));
    // Two equal points give a path of length 0, with no lap to wrap by and no direction for an
    // offset. Both lookups have to return the point itself, even for a distance of 1e30.
    road = Make({{3, 0, 3}, {3, 0, 3}});
    EXPECT_EQ(road->pathLen, 0.0f);
    ExpectNear(road->GetPointByLen(1e30f, 5), Vector3(3, 0, 3), 0);
    ExpectNear(road->GetPointByLen(-4, 0), Vector3(3, 0, 3), 0);
}

TEST_F(RoadPathTest, OpenPathEndsAtItsLastPoint) {
    // Called directly, smoothing does not close the loop: three points stay three and give 3 * 100
    // + 1 samples.
    auto samples = RoadPathManager::SmoothPath({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
    ASSERT_EQ(samples.size(), 301u);
    ExpectNear(samples.front(), Vector3(0, 0, 0));
    ExpectNear(samples.back(), Vector3(10, 0, 20));
}

TEST_F(RoadPathTest, RegistersAsInstanceAndBuildsFromTheRoadTable) {
    RoadPathManager::Settings s;
    s.isTest = true;
    s.pathId = 1;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road")->AddComponent<RoadPathManager>(s);
    EXPECT_EQ(RoadPathManager::Instance.get(), road);
    EXPECT_GT(road->pathLen, 1500.0f);
    EXPECT_EQ(road->smoothPointList.size(), road->origPointList.size() * 100 + 1);
}

TEST_F(RoadPathTest, LookupMatchesAPlainScanOnEveryShippedTrack) {
    for (int id = 1; id <= 10; ++id) {
        RoadPathManager::Settings s;
        s.pathId = id;
        s.loadModels = false;
        auto* road = engine::GameObject::Create("Road")->AddComponent<RoadPathManager>(s);
        const auto& L = road->pointLenInPath;
        // A small generator seeded by the track id makes the draws differ between tracks yet
        // repeat on each run; its unsigned overflow wraps by definition.
        uint32_t x = 99u + static_cast<uint32_t>(id);
        for (int k = 0; k < 500; ++k) {
            x = x * 1664525u + 1013904223u;
            // The top 24 bits over 2^24 give a share in [0, 1) that a float holds exactly; for
            // example, 0x80000000 gives 0.5.
            float len = (x >> 8) / float(1 << 24) * road->pathLen;
            if (k % 7 == 0) len = L[x % L.size()];  // exactly on a sample
            size_t i = 0;
            // Finds the last segment that starts at or before len; testing i + 2 keeps i + 1
            // inside the list. With distances 0, 10, 20, 30 and len 20 it stops at i = 2, where t
            // is 0 and the sample itself is expected.
            while (i + 2 < L.size() && L[i + 1] <= len)
                ++i;
            float t = std::clamp((len - L[i]) / (L[i + 1] - L[i]), 0.0f, 1.0f);
            Vector3 want =
                road->smoothPointList[i] + (road->smoothPointList[i + 1] - road->smoothPointList[i]) * t;
            ExpectNear(road->GetPointByLen(len, 0), want, 1e-3f);
        }
        EXPECT_GE(road->pathLen, 1500.0f) << id;
        EXPECT_LE(road->pathLen, 4000.0f) << id;
    }
}

}  // namespace

namespace {

class RoadChoiceTest : public kr_test::RecordTest {
protected:
    RoadPathManager* Build() {
        RoadPathManager::Settings s;
        s.isTest = false;
        s.loadModels = false;
        return engine::GameObject::Create("Road")->AddComponent<RoadPathManager>(s);
    }
};

TEST_F(RoadChoiceTest, LevelModeTakesTheLevelsTrack) {
    RaceSetup::Current().level = 5;
    RoadPathManager* road = Build();
    const auto& levels = GameLevelData::Instance();
    EXPECT_EQ(road->curLevel, 5);
    EXPECT_EQ(road->pathId, levels.GetRoadPointID(5));
    EXPECT_EQ(road->pathModelName, levels.GetRoadModelName(5));
    EXPECT_EQ(road->sceneName, levels.GetSceneType(5));
    EXPECT_GT(road->pathLen, 0.0f);
}

TEST_F(RoadChoiceTest, EndlessModeDrawsOneOfTheFiveTracks) {
    RaceSetup::Current().endless = true;
    std::set<int> drawn;
    // If the five tracks are equally likely, a given one is missed in 60 draws with a chance of
    // 0.8^60, about 1.5 in a million.
    for (int i = 0; i < 60; ++i) {
        RoadPathManager* road = Build();
        ASSERT_GE(road->wujinPathId, 1);
        ASSERT_LE(road->wujinPathId, 5);
        EXPECT_EQ(road->pathId, WuJingScenepathData::Instance().GetPathID(road->wujinPathId));
        EXPECT_EQ(road->pathModelName, WuJingScenepathData::Instance().GetPathModelName(road->wujinPathId));
        drawn.insert(road->wujinPathId);
        engine::GameObject::DestroyImmediate(road->gameObject());
    }
    EXPECT_EQ(drawn.size(), 5u);
}

}  // namespace
