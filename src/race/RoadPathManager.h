#pragma once
// The track of a race: one closed centre line through the road, parametrised by the distance
// driven along it plus a signed lateral offset (positive to the left of travel). Built once when
// the race scene's objects are created, from the control points of a road table row smoothed
// into a dense polyline; it also loads the road and scenery models that belong to the track.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class RoadPathManager : public SceneSingletonBase<RoadPathManager> {
public:
    /// What a race scene configures before the object becomes active (Init runs on Awake).
    struct Settings {
        bool isTest = true;  // use the fields below instead of the player's mode and level
        int pathId = 1;
        std::string pathModelName;
        std::string sceneName;
        bool loadModels = true;  // instantiate the road and scenery models
    };

    bool isTest = true;
    /// Selected level (level mode).
    int curLevel = 0;
    /// Control points as read, with the first appended again at the end (the path is closed).
    std::vector<engine::Vector3> origPointList;
    /// Dense samples of the smoothed path; the first and the last coincide.
    std::vector<engine::Vector3> smoothPointList;
    /// Entry i: length of the polyline from sample 0 to sample i (entry 0 is 0).
    std::vector<float> pointLenInPath;
    /// One lap, in track units.
    float pathLen = 0.0f;
    /// Row of the road table whose points define the path.
    int pathId = 1;
    /// Endless mode: which endless track (1..5) was drawn.
    int wujinPathId = 1;
    /// Road model ("Road/" + name) and scenery ("Environment/" + name).
    std::string pathModelName;
    std::string sceneName;
    engine::Ref<engine::GameObject> roadModel;
    engine::Ref<engine::Transform> roadTrans;
    engine::Ref<engine::GameObject> sceneModel;
    bool loadModels = true;
    /// Developer aids: draw the path each frame; re-run Init on the next frame.
    bool isShowDebugLine = false;
    bool isRefresh = false;

    /// Where the debug path goes (set by the renderer); nothing is drawn without it.
    static inline std::function<void(const engine::Vector3&, const engine::Vector3&, const engine::Color&)>
        drawDebugLine;

    RoadPathManager() = default;
    explicit RoadPathManager(Settings settings);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Chooses the path (by the player's mode and level unless isTest), reads, smooths and
    /// measures it and loads the models.
    void Init();
    /// Builds the path from control points (without the closing point; it is added here).
    void SetControlPoints(const std::vector<engine::Vector3>& points);
    /// Recomputes pointLenInPath and pathLen from smoothPointList.
    void CalPahtLen();

    /// The point at `len` along the path (any non-negative distance, laps wrap), shifted
    /// sideways by `offset` perpendicular to the path in the horizontal plane. Allocates nothing.
    engine::Vector3 GetPointByLen(float len, float offset) const;
    /// GetPointByLen(len, 0) and GetPointByLen(len, offset) from one lookup.
    std::pair<engine::Vector3, engine::Vector3> GetPointsByLen(float len, float offset) const;
    /// The centre-line point at percent x pathLen (percent above 1 reads as 1).
    engine::Vector3 GetPointByPercent(float percent) const;

    void LoadPathModel(const std::string& name);
    void LoadSceneModel(const std::string& name);
    /// Destroys the road and scenery models (the result screen takes over).
    void DestoryResource();

    /// A uniform Catmull-Rom spline through `points`, 100 samples per control point; a path
    /// whose first and last points coincide wraps smoothly. Fewer than 2 points give no samples.
    static std::vector<engine::Vector3> SmoothPath(const std::vector<engine::Vector3>& points);

private:
    void ChoosePath();
    /// Segment i runs from sample i to i + 1. What a lookup reads of it sits together, so that
    /// the cars' lookups along a long track touch few cache lines.
    struct Segment {
        float len;              // pointLenInPath[i]
        float invLen;           // 1 / its length (0 for none)
        engine::Vector3 start;  // smoothPointList[i]
        engine::Vector3 side;   // unit left vector
    };
    std::vector<Segment> segments_;  // one per sample
    /// Coarse index over pointLenInPath: entry b is the last sample whose distance is at most
    /// b x bucketLen_, so a lookup bisects only the few samples of one bucket.
    std::vector<uint32_t> bucketStart_;
    float bucketLen_ = 1.0f;
};
