#include <gtest/gtest.h>

#include <cstring>

#include "engine/Math.h"

using namespace engine;

namespace {

// Races replay the same on every machine only while the shortcuts give glm's bits exactly, signed
// zeros included: compared as bytes, not as numbers.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

TEST(MathTest, EulerWithZeroAnglesHasTheBitsOfTheThreeTurns) {
    auto turns = [](float x, float y, float z) {
        return glm::angleAxis(y * kDeg2Rad, kVecUp) * glm::angleAxis(x * kDeg2Rad, kVecRight) *
               glm::angleAxis(z * kDeg2Rad, kVecForward);
    };
    const float angles[] = {0.0f, -0.0f, 37.5f, -90.0f, 180.0f, 1e-40f};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                EXPECT_TRUE(SameBits(Euler(x, y, z), turns(x, y, z))) << x << " " << y << " " << z;
            }
        }
    }
}
