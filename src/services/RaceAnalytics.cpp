/*
 * Turns race events into analytics calls. Start subscribes to the race flow and the player's kart,
 * and OnRacePhase handles the phases that matter; ReportResult is static and is called separately
 * with the evaluated result. Endless races use level 0 in the start and finish notices. Event
 * properties are passed as a flat list of keys and values in turn, so they must stay in pairs.
 */
#include "services/RaceAnalytics.h"

#include <string>

#include "items/GuideItem.h"
#include "progress/LevelResult.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceOutcome.h"
#include "race/RaceSetup.h"
#include "services/CollectInfoEvent.h"

void RaceAnalytics::Start() {
    // Both instances must exist by now: a missing one is skipped without a retry, and its events
    // then go unreported.
    if (GameController* flow = GameController::Instance.get()) {
        phases_ = flow->PhaseChangeEvent.Subscribe([this](RacePhase p) { OnRacePhase(p); });
        giftBox_ = flow->GiftBoxEvent.Subscribe([](bool free) {
            if (free) return;
            CollectInfoEvent::SendEvent(
                CollectInfoEvent::EventType::Gift_Light,
                {"State", "自动弹出", "Level", std::to_string(RaceSetup::Current().level)});
        });
    }
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        markers_ = player->GuideMarkerEvent.Subscribe([](GameGuideStep step) {
            CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                                        {"Step", GameGuideStepName(step)});
        });
    }
}

void RaceAnalytics::ReportResult(const RaceOutcome& race, const LevelResult& result) {
    // An endless race counts as finished whether or not isWin is set, and sends no Level_ event.
    if (race.endless) {
        CollectInfoEvent::FinishLevel(0);
        return;
    }
    const std::string level = std::to_string(race.level);
    if (race.isWin) {
        CollectInfoEvent::SendEvent(
            CollectInfoEvent::EventType::Level_,
            {"Level", level, "关卡结果", "胜利", "星星数目", std::to_string(result.iStarCount)});
        CollectInfoEvent::FinishLevel(race.level);
    } else {
        // A loss takes its stars from the race itself, while a win takes them from the evaluated
        // result.
        CollectInfoEvent::SendEvent(
            CollectInfoEvent::EventType::Level_,
            {"Level", level, "关卡结果", "失败", "星星数目", std::to_string(race.starCount)});
        CollectInfoEvent::FailLevel(race.level);
    }
}

void RaceAnalytics::OnRacePhase(RacePhase phase) {
    const RaceSetup& race = RaceSetup::Current();
    switch (phase) {
        case RacePhase::StartAnimation:
            CollectInfoEvent::StartLevel(race.endless ? 0 : race.level);
            break;
        case RacePhase::TimedOut:
            // Unlike the start notice, this sends the level unchanged for an endless race too: at
            // level 7 the start reports 0 and the time-out "7", with "WuJin" marking the mode.
            CollectInfoEvent::SendEvent(
                CollectInfoEvent::EventType::Dead,
                {"选择模式", race.endless ? "WuJin" : "Level", "选择关卡", std::to_string(race.level)});
            break;
        default:
            break;
    }
}
