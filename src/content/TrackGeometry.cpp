/*
 * Turns a closed loop of road points into a measured centre line, then answers where a given
 * distance along the lap lies and how far a place is from the road. Both constructors end in
 * Build, which fills the samples, their running lengths, the coarse points and the grid over them;
 * the queries only read these. Build itself calls Point to lay the coarse points, so the samples
 * and lengths have to be complete before that step. DistanceToTrack then looks only at coarse
 * points in grid cells near the place asked about.
 */
#include "content/TrackGeometry.h"

#include <algorithm>
#include <cmath>

#include "race/RoadPathManager.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

TrackGeometry::TrackGeometry(const RoadPathManager& path) {
    Build(path.smoothPointList);
}

TrackGeometry::TrackGeometry(const std::vector<Vector3>& controlPoints) {
    std::vector<Vector3> pts = controlPoints;
    // Smoothing gets a closed loop even when the caller did not repeat the first point at the end.
    if (!pts.empty() && pts.front() != pts.back()) pts.push_back(pts.front());
    Build(RoadPathManager::SmoothPath(pts));
}

void TrackGeometry::Build(const std::vector<Vector3>& samples) {
    samples_.clear();
    // Drop repeated samples: a zero-length segment has no direction.
    for (const Vector3& p : samples) {
        if (samples_.empty() || glm::length(p - samples_.back()) > 1e-4f) samples_.push_back(p);
    }
    lengths_.assign(samples_.size(), 0.0f);
    length_ = 0.0f;
    for (size_t i = 1; i < samples_.size(); ++i) {
        length_ += glm::length(samples_[i] - samples_[i - 1]);
        lengths_[i] = length_;
    }
    // Fewer than two distinct samples make no segment. coarse_ stays empty, which DistanceToTrack
    // tests for.
    if (samples_.size() < 2) {
        length_ = 0.0f;
        return;
    }
    // Coarse points every 3 units.
    coarse_.clear();
    // length_ is above zero here, so s = 0 adds a point and coarse_[0] below exists.
    for (float s = 0.0f; s < length_; s += 3.0f)
        coarse_.push_back(Point(s, 0.0f));
    min_ = max_ = Vector2(coarse_[0].x, coarse_[0].z);
    uint64_t h = 1469598103934665603ull;
    for (const Vector3& p : coarse_) {
        min_ = glm::min(min_, Vector2(p.x, p.z));
        max_ = glm::max(max_, Vector2(p.x, p.z));
    }
    // Only x and z, rounded to tenths of a unit, of every 37th sample enter the hash, so heights
    // do not affect the seed.
    for (size_t i = 0; i < samples_.size(); i += 37) {
        h ^= static_cast<uint64_t>(std::lround(samples_[i].x * 10.0f)) * 31 +
             static_cast<uint64_t>(std::lround(samples_[i].z * 10.0f));
        h *= 1099511628211ull;
    }
    seed_ = h | 1;
    // The extra column keeps the far edge inside: a width of 80 with cells of 40 gives 3 columns,
    // and a point at max_.x falls in column 2.
    cols_ = std::max(1, static_cast<int>(std::ceil((max_.x - min_.x) / cell_)) + 1);
    rows_ = std::max(1, static_cast<int>(std::ceil((max_.y - min_.y) / cell_)) + 1);
    cells_.assign(static_cast<size_t>(cols_ * rows_), {});
    for (uint32_t i = 0; i < coarse_.size(); ++i) {
        int cx = std::clamp(static_cast<int>((coarse_[i].x - min_.x) / cell_), 0, cols_ - 1);
        int cz = std::clamp(static_cast<int>((coarse_[i].z - min_.y) / cell_), 0, rows_ - 1);
        cells_[static_cast<size_t>(cz * cols_ + cx)].push_back(i);
    }
}

Vector3 TrackGeometry::Point(float len, float offset) const {
    if (samples_.size() < 2) return Vector3(0.0f);
    len = std::fmod(len, length_);
    if (len < 0.0f) len += length_;
    // hi is the first sample beyond len. With lengths 0, 4, 10 and len 5, hi is 2, lo is 1 and t
    // is 1/6.
    size_t hi =
        static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), len) - lengths_.begin());
    // Rounding can leave len equal to length_, where the search returns the end; the clamp then
    // picks the last segment.
    hi = std::clamp<size_t>(hi, 1, samples_.size() - 1);
    size_t lo = hi - 1;
    float seg = lengths_[hi] - lengths_[lo];
    float t = seg > 0.0f ? (len - lengths_[lo]) / seg : 0.0f;
    Vector3 c = samples_[lo] + (samples_[hi] - samples_[lo]) * t;
    if (offset == 0.0f) return c;
    // Left of travel: d x up, as the race's path lookup does.
    Vector3 d = samples_[hi] - samples_[lo];
    Vector3 side = engine::Normalized(glm::cross(d, Vector3(0, 1, 0)));
    return c + side * offset;
}

float TrackGeometry::DistanceToTrack(const Vector2& p, float* roadHeight, float maxDistance) const {
    if (coarse_.empty()) return maxDistance;
    // floor, not a plain cast, so that a place just outside the low edge gets cell -1 instead of
    // 0.
    int cx = static_cast<int>(std::floor((p.x - min_.x) / cell_));
    int cz = static_cast<int>(std::floor((p.y - min_.y) / cell_));
    int reach = static_cast<int>(std::ceil(maxDistance / cell_));
    // Starting from the limit means a point at or beyond maxDistance is never taken.
    float best2 = maxDistance * maxDistance;
    float bestY = 0.0f;
    bool found = false;
    for (int z = std::max(0, cz - reach); z <= std::min(rows_ - 1, cz + reach); ++z) {
        for (int x = std::max(0, cx - reach); x <= std::min(cols_ - 1, cx + reach); ++x) {
            for (uint32_t i : cells_[static_cast<size_t>(z * cols_ + x)]) {
                const Vector3& q = coarse_[i];
                float dx = q.x - p.x, dz = q.z - p.y;
                float d2 = dx * dx + dz * dz;
                if (d2 < best2) {
                    best2 = d2;
                    bestY = q.y;
                    found = true;
                }
            }
        }
    }
    if (roadHeight) *roadHeight = bestY;
    // The coarse points lie 3 apart: the true distance is at most 1.5 less.
    return found ? std::max(0.0f, std::sqrt(best2) - 0.1f) : maxDistance;
}

}  // namespace content
