#include "support/EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/Bootstrap.h"
#include "support/GameState.h"

namespace kr_test {

void InstallDefaults() {
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    // The build tree's generated files (the sound bank).
    if (auto generated = platform::FindGeneratedRoot({})) engine::Resources::AddRoot(*generated);
    RememberStartState();
}

void EngineTest::SetUp() {
    engine::Engine::Reset();
    // A test that started the game's screens rated the machine and set its quality: every test
    // starts from a new run's full scene resolution, flags and record.
    ResetGameState();
}
void EngineTest::TearDown() {
    engine::Engine::Reset();
    ExpectNoSubscriptionOutlivesTheWorld();
    ResetGameState();
}
void EngineTest::Frames(int frames, float seconds) {
    engine::Engine::RunFrames(frames, seconds);
}

LogCapture::LogCapture() {
    // The listener holds this object's address, so the destructor must remove it by the same id.
    id_ = engine::Log::AddListener(
        [this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
}
LogCapture::~LogCapture() {
    engine::Log::RemoveListener(id_);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}
// Counts matching lines, not matches: a line holding the text twice adds 1.
int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace kr_test
