#include "services/RaceAnalytics.h"

#include <string>

#include "race/GameController.h"
#include "race/RaceSetup.h"
#include "services/CollectInfoEvent.h"

void RaceAnalytics::Awake() {
    if (GameController* flow = GameController::Instance.get())
        phases_ = flow->PhaseChangeEvent.Subscribe([this](RacePhase p) { OnRacePhase(p); });
}

void RaceAnalytics::OnRacePhase(RacePhase phase) {
    const RaceSetup& race = RaceSetup::Current();
    switch (phase) {
        case RacePhase::StartAnimation:
            CollectInfoEvent::StartLevel(race.endless ? 0 : race.level);
            break;
        case RacePhase::TimedOut:
            CollectInfoEvent::SendEvent(
                CollectInfoEvent::EventType::Dead,
                {"选择模式", race.endless ? "WuJin" : "Level", "选择关卡", std::to_string(race.level)});
            break;
        default:
            break;
    }
}
