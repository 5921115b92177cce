/*
 * Turns control points into a dense line of samples by evaluating one cubic per section. The
 * points are copied into an array shifted by one, with an extra point at each end, so that each
 * section can read four neighbours.
 */
#include "data/TrackSpline.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Vector3> TrackSpline::Sample(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> out;
    const size_t n = points.size();
    if (n < 2) return out;
    // Extended array: a phantom point before the first and after the last.
    std::vector<glm::dvec3> c(n + 2);
    for (size_t i = 0; i < n; ++i)
        c[i + 1] = glm::dvec3(points[i]);
    c[0] = 2.0 * c[1] - c[2];
    c[n + 1] = 2.0 * c[n] - c[n - 1];
    if (points.front() == points.back()) {
        // Closed: the phantoms are the neighbours across the seam.
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
    const size_t samples = n * kSamplesPerPoint;
    const int sections = static_cast<int>(n) - 1;
    out.reserve(samples + 1);
    for (size_t k = 0; k <= samples; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(samples);
        // The last sample has t = 1, which would floor to section n - 1 and read past the end of
        // c. The clamp keeps it in the last section: with 3 points, k = 300 gives i = 1 and u = 1,
        // which is exactly the last point.
        const int i = std::min(static_cast<int>(std::floor(sections * t)), sections - 1);
        const double u = sections * t - i;
        const glm::dvec3& a = c[i];
        const glm::dvec3& b = c[i + 1];
        const glm::dvec3& cc = c[i + 2];
        const glm::dvec3& d = c[i + 3];
        const glm::dvec3 p = 0.5 * ((-a + 3.0 * b - 3.0 * cc + d) * (u * u * u) +
                                    (2.0 * a - 5.0 * b + 4.0 * cc - d) * (u * u) + (-a + cc) * u + 2.0 * b);
        out.emplace_back(p);
    }
    return out;
}
