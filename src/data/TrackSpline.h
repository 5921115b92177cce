#pragma once
// The smoothing of a track's control points: a uniform Catmull-Rom spline sampled 100 times per
// control point. Shared by the race's track path and the data check.
#include <vector>

#include "engine/Math.h"

class TrackSpline {
public:
    static constexpr int kSamplesPerPoint = 100;
    /// Samples of the spline through `points` (n >= 2; fewer give none): n x 100 + 1 samples from
    /// the first point to the last. When the first and last points coincide the spline wraps, so
    /// a closed path has no kink at its seam.
    static std::vector<engine::Vector3> Sample(const std::vector<engine::Vector3>& points);
};
