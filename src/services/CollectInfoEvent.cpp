#include "services/CollectInfoEvent.h"

#include "engine/Log.h"

void CollectInfoEvent::SendEvent(EventType, std::initializer_list<std::string_view>) {
    engine::Log::Info("Disable SendEvent");
}

void CollectInfoEvent::StartLevel(int level) {
    engine::Log::Infof("Start the level：{}", level);
}
void CollectInfoEvent::FinishLevel(int level) {
    engine::Log::Infof("Complete the level：{}", level);
}
void CollectInfoEvent::FailLevel(int level) {
    engine::Log::Infof("Failure level：{}", level);
}
