#include <gtest/gtest.h>

#include <cstdlib>

#include "support/EngineFixture.h"

int main(int argc, char** argv) {
    // No window and no sound device: an offscreen GL context and the dummy audio driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    kr_test::InstallDefaults();
    return RUN_ALL_TESTS();
}
