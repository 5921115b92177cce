#include <gtest/gtest.h>

#include "support/EngineFixture.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kr_test::InstallDefaults();
    return RUN_ALL_TESTS();
}
