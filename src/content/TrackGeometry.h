#pragma once
// What the road and scenery builders need to know about a track: points along it, how far any
// place is from the road, and the ground's height there (the ground meets the road at its edges
// and rolls into hills away from it).
#include <string>
#include <vector>

#include "engine/Math.h"

class RoadPathManager;

namespace content {

class TrackGeometry {
public:
    /// From the race's track path (the usual case).
    explicit TrackGeometry(const RoadPathManager& path);
    /// From control points (a track built without a race: tests and previews).
    explicit TrackGeometry(const std::vector<engine::Vector3>& controlPoints);

    float length() const { return length_; }
    bool valid() const { return length_ > 1.0f; }
    /// The point at distance `len` along the track, `offset` to the left of travel.
    engine::Vector3 Point(float len, float offset) const;
    /// Distance in the ground plane to the nearest point of the centre line, and that point's
    /// height. Beyond `maxDistance` (or when none is closer) returns maxDistance.
    float DistanceToTrack(const engine::Vector2& xz, float* roadHeight = nullptr,
                          float maxDistance = 200.0f) const;
    /// The box around the track in the ground plane.
    engine::Vector2 min() const { return min_; }
    engine::Vector2 max() const { return max_; }
    /// A seed for placing scenery, from the track's shape (same track, same scenery).
    uint64_t seed() const { return seed_; }

private:
    void Build(const std::vector<engine::Vector3>& samples);
    std::vector<engine::Vector3> samples_;  // dense, closed
    std::vector<float> lengths_;
    float length_ = 0.0f;
    // Coarse points every few units, bucketed in a grid for distance queries.
    std::vector<engine::Vector3> coarse_;
    std::vector<std::vector<uint32_t>> cells_;
    engine::Vector2 min_{0.0f}, max_{0.0f};
    float cell_ = 40.0f;
    int cols_ = 1, rows_ = 1;
    uint64_t seed_ = 1;
};

/// Half the width of the asphalt, and where kerbs, verges and barriers lie (track units).
inline constexpr float kRoadHalfWidth = 20.0f;
inline constexpr float kKerbOuter = 22.0f;
inline constexpr float kBarrierOffset = 25.5f;
/// Nothing of the scenery comes closer to the centre line than this.
inline constexpr float kSceneryClearance = 31.0f;

}  // namespace content
