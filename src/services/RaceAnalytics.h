#pragma once
// The race's reports to the analytics: the level notice at the start and the design event of a
// time-out. It listens to the race flow, which never calls a service; the race scene's builder
// puts it beside the flow.
#include "engine/ChangeEvent.h"
#include "engine/Component.h"

enum class RacePhase;

class RaceAnalytics : public engine::Component {
public:
    void Awake() override;

private:
    void OnRacePhase(RacePhase phase);
    engine::Subscription phases_;
};
