/*
 * Logs each level notice and hands it to the platform as an activity call with the level as text,
 * "12" for level 12.
 */
#include "services/CollectInfoEvent.h"

#include <string>

#include "engine/Log.h"
#include "platform/NativePlatform.h"

// The type and the pairs are ignored, so the log line cannot tell which event was meant.
void CollectInfoEvent::SendEvent(EventType, std::initializer_list<std::string_view>) {
    engine::Log::Info("Disable SendEvent");
}

void CollectInfoEvent::StartLevel(int level) {
    engine::Log::Infof("Start the level：{}", level);
    platform::NativePlatform::Get().CallActivity("StartLevel", std::to_string(level));
}
void CollectInfoEvent::FinishLevel(int level) {
    engine::Log::Infof("Complete the level：{}", level);
    platform::NativePlatform::Get().CallActivity("FinishLevel", std::to_string(level));
}
void CollectInfoEvent::FailLevel(int level) {
    engine::Log::Infof("Failure level：{}", level);
    platform::NativePlatform::Get().CallActivity("FailLevel", std::to_string(level));
}
