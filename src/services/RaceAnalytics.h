#pragma once
// The race's reports to the analytics: the level notice at the start, the events of a time-out,
// of the tutorial's markers and of the gift box's offer. It listens to the race, which never
// calls a service; the race scene's builder puts it beside the race flow.
#include "engine/ChangeEvent.h"
#include "engine/Component.h"

enum class RacePhase;
struct LevelResult;
struct RaceOutcome;

class RaceAnalytics : public engine::Component {
public:
    void Start() override;
    /// The level notice and event of a race's result, once the result has been evaluated.
    static void ReportResult(const RaceOutcome& race, const LevelResult& result);

private:
    void OnRacePhase(RacePhase phase);
    engine::Subscription phases_, giftBox_, markers_;
};
