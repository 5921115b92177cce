#pragma once
// Shared set-up for tests: shipped assets on the resource path, a clean engine per test, and a
// recorder for log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace kr_test {

/// Points resources at the source tree's assets. Called once by the test main.
void InstallDefaults();

/// A test with a fresh engine world (objects, routines, tweens, physics, clock) and the game's
/// process-wide state as a new run finds it (support/GameState.h), before and after.
class EngineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs `frames` frames of `seconds` each.
    void Frames(int frames, float seconds = 0.02f);
};

/// Records every log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace kr_test
