/*
 * Turns a road table row into a measured closed polyline and answers where a driven distance lies
 * on it. Init picks the row, SetControlPoints closes and smooths the points, and CalPahtLen
 * derives the length table, the segments and the bucket index that GetPointsByLen reads. These
 * tables must stay in step with smoothPointList, so whoever changes the samples has to run
 * CalPahtLen again. The road and scenery models are loaded by the same Init and replaced on a
 * refresh.
 */
#include "race/RoadPathManager.h"

#include <algorithm>
#include <cmath>

#include "data/GameLevelData.h"
#include "data/RoadData.h"
#include "data/TrackSpline.h"
#include "data/WuJingScenepathData.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "race/RaceSetup.h"

using engine::Vector3;

// The path id and the two names count only with isTest set; otherwise ChoosePath overwrites them
// in Init.
RoadPathManager::RoadPathManager(Settings settings)
    : isTest(settings.isTest),
      pathId(settings.pathId),
      pathModelName(std::move(settings.pathModelName)),
      sceneName(std::move(settings.sceneName)),
      loadModels(settings.loadModels) {}

void RoadPathManager::Awake() {
    SceneSingletonBase::Awake();
    Init();
}

void RoadPathManager::OnEnable() {
    Instance = this;
}

void RoadPathManager::ChoosePath() {
    const RaceSetup& setup = RaceSetup::Current();
    if (setup.endless) {
        wujinPathId = engine::Random::Range(1, WuJingScenepathData::kTrackCount + 1);
        const auto& tracks = WuJingScenepathData::Instance();
        pathModelName = tracks.GetPathModelName(wujinPathId);
        // A failed read gives path id 0, which Init then looks up like any other id.
        pathId = tracks.Read(&WuJingScenepathData::GetPathID, wujinPathId).value_or(0);
        sceneName = tracks.GetSceneName(wujinPathId);
    } else {
        curLevel = setup.level;
        const auto& levels = GameLevelData::Instance();
        pathModelName = levels.GetRoadModelName(curLevel);
        pathId = levels.Read(&GameLevelTable::GetRoadPointID, curLevel).value_or(0);
        sceneName = levels.GetSceneType(curLevel);
    }
}

void RoadPathManager::Init() {
    // A track that cannot be read leaves an empty path and a clear line in the log; the data
    // check keeps such rows out of a release.
    if (!isTest) ChoosePath();
    SetControlPoints(
        RoadData::Instance().Read(&RoadData::GetPointList, pathId).value_or(std::vector<engine::Vector3>{}));
    // Reached when all the control points coincide: the samples exist but span no distance.
    if (pathLen <= 0.0f && !origPointList.empty()) {
        engine::Log::Errorf("road path {} needs at least two distinct points", pathId);
    }
    if (loadModels) {
        if (roadModel || sceneModel) DestoryResource();  // a refresh replaces the models
        LoadPathModel(pathModelName);
        LoadSceneModel(sceneName);
    }
}

void RoadPathManager::SetControlPoints(const std::vector<Vector3>& points) {
    origPointList.clear();
    smoothPointList.clear();
    origPointList = points;
    // The repeated first point makes the path closed, which SmoothPath needs to wrap smoothly.
    // Points A, B, C become A, B, C, A.
    if (!points.empty()) origPointList.push_back(points.front());
    smoothPointList = SmoothPath(origPointList);
    CalPahtLen();
}

std::vector<Vector3> RoadPathManager::SmoothPath(const std::vector<Vector3>& points) {
    return TrackSpline::Sample(points);
}

void RoadPathManager::CalPahtLen() {
    if (smoothPointList.size() < 2) {
        engine::Log::Error("no path");
        return;
    }
    const size_t count = smoothPointList.size();
    pointLenInPath.assign(1, 0.0f);
    pointLenInPath.reserve(count);
    // The last entry belongs to no segment: it keeps a zero side and a zero invLen and serves as
    // the end point of the segment before it.
    segments_.assign(count, Segment{0.0f, 0.0f, Vector3(0.0f), Vector3(0.0f)});
    double len = 0.0;  // summed in double so a long lap keeps its precision
    for (size_t i = 1; i < count; ++i) {
        const Vector3 d = smoothPointList[i] - smoothPointList[i - 1];
        const float segment = glm::length(d);
        len += segment;
        pointLenInPath.push_back(static_cast<float>(len));
        // The cross product with up drops the slope, so the side vector is horizontal and a
        // lateral offset does not change the height.
        segments_[i - 1].side = engine::Normalized(glm::cross(d, engine::kVecUp));
    }
    for (size_t i = 0; i < count; ++i) {
        segments_[i].len = pointLenInPath[i];
        segments_[i].start = smoothPointList[i];
        const float span = i + 1 < count ? pointLenInPath[i + 1] - pointLenInPath[i] : 0.0f;
        // Coincident samples get 0 here, so a lookup in that segment yields its start instead of
        // dividing by zero.
        segments_[i].invLen = span > 0.0f ? 1.0f / span : 0.0f;
    }
    pathLen = static_cast<float>(len);

    // About two samples per bucket keeps the index small and the bisection inside it short.
    bucketLen_ = pathLen > 0.0f ? std::max(pathLen / static_cast<float>(count) * 2.0f, 1e-3f) : 1.0f;
    // The two extra buckets ensure that entry b + 1 exists for a distance at the very end of the
    // lap. With 100 samples over 200 units a bucket is 4 long, there are 52 buckets and 53
    // entries, and distance 200 falls into bucket 50.
    const size_t buckets = static_cast<size_t>(pathLen / bucketLen_) + 2;
    bucketStart_.assign(buckets + 1, 0);
    size_t i = 0;
    for (size_t b = 0; b <= buckets; ++b) {
        const float edge = static_cast<float>(b) * bucketLen_;
        // The sample index only moves forward across the buckets, so the index is built in one
        // pass over the samples.
        while (i + 1 < count && pointLenInPath[i + 1] <= edge)
            ++i;
        bucketStart_[b] = static_cast<uint32_t>(i);
    }
}

Vector3 RoadPathManager::GetPointByLen(float len, float offset) const {
    return GetPointsByLen(len, offset).second;
}

std::pair<Vector3, Vector3> RoadPathManager::GetPointsByLen(float len, float offset) const {
    const size_t count = pointLenInPath.size();
    // Tables that do not match the samples are not read: the answer is then the first sample, or
    // the origin without samples, and the offset is ignored.
    if (count < 2 || smoothPointList.size() != count || segments_.size() != count) {
        const Vector3 p = smoothPointList.empty() ? Vector3(0.0f) : smoothPointList[0];
        return {p, p};
    }
    // On a lap of 500, distance 1250 becomes 250 and 1000 becomes 500. A negative distance is not
    // wrapped; the search ends in segment 0 and the clamp below returns the first sample.
    if (len > pathLen && pathLen > 0.0f) {
        // Wrap into (0, pathLen]: a distance of exactly whole laps maps to the end of a lap.
        len = std::fmod(len, pathLen);
        if (len <= 0.0f) len = pathLen;
    }
    // Bisection for the segment that holds len (a distance equal to a sample's falls into the
    // segment starting there), narrowed first by the bucket index.
    size_t lo = 0;
    size_t hi = count - 1;
    if (len > 0.0f && len <= pathLen && !bucketStart_.empty()) {
        const size_t b = std::min(static_cast<size_t>(len / bucketLen_), bucketStart_.size() - 2);
        lo = bucketStart_[b];
        // The sample after the bucket's last one lies beyond the bucket's end, which makes it an
        // exclusive upper bound for the search.
        hi = std::min<size_t>(bucketStart_[b + 1] + 1, count - 1);
        // Keeps lo on a real segment. At the end of the lap the index can point to the last
        // sample, whose zero side would lose the lateral offset.
        if (lo >= hi) lo = hi - 1;
        // A distance a rounding step off its bucket falls back to the whole table.
        if (len < segments_[lo].len) lo = 0;
        if (hi < count - 1 && len >= segments_[hi].len) hi = count - 1;
    }
    // The loop keeps the wanted segment between lo and hi and stops when they are neighbours, so
    // lo is its index.
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (len < segments_[mid].len) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    const Segment& s = segments_[lo];
    const size_t j = lo + 1 < count ? lo + 1 : 0;  // no division on the hottest path of the step
    // The clamp holds the point on the segment when rounding, or a negative distance, would put it
    // outside.
    const float t = engine::mathf::Clamp01((len - s.len) * s.invLen);
    const Vector3& a = s.start;
    const Vector3& b = segments_[j].start;
    const Vector3 centre = a + (b - a) * t;
    return {centre, offset != 0.0f ? centre + s.side * offset : centre};
}

Vector3 RoadPathManager::GetPointByPercent(float percent) const {
    if (percent > 1.0f) percent = 1.0f;
    // Percent 0.25 on a lap of 800 asks for distance 200. Percent 1 asks for the full lap, which
    // is not wrapped and gives the last sample.
    return GetPointByLen(percent * pathLen, 0.0f);
}

void RoadPathManager::LoadPathModel(const std::string& name) {
    engine::GameObject* go = engine::Templates::Instantiate("Road/" + name, transform());
    roadModel = go;
    roadTrans = go ? go->transform() : nullptr;
}

void RoadPathManager::LoadSceneModel(const std::string& name) {
    engine::GameObject* go = engine::Templates::Instantiate("Environment/" + name, nullptr);
    if (go) go->transform()->SetParent(transform(), true);
    sceneModel = go;
}

void RoadPathManager::DestoryResource() {
    // Models are built from code, so destroying the instances releases everything they hold.
    if (auto* road = roadModel.get()) engine::GameObject::Destroy(road);
    if (auto* scene = sceneModel.get()) engine::GameObject::Destroy(scene);
    // Clearing the references lets Init's check see that no models are left to destroy.
    roadModel.reset();
    roadTrans.reset();
    sceneModel.reset();
}

void RoadPathManager::Update() {
    if (isRefresh) {
        // Cleared before Init, so one request rebuilds the path once.
        isRefresh = false;
        Instance = this;
        Init();
        engine::Log::Info("refresh road path");
    }
    if (isShowDebugLine && drawDebugLine) {
        const engine::Color red(1, 0, 0, 1);
        // The step of 2 draws every other segment, which shows the path as a dashed line.
        for (size_t i = 0; i + 1 < smoothPointList.size(); i += 2) {
            drawDebugLine(smoothPointList[i], smoothPointList[i + 1], red);
        }
    }
}
