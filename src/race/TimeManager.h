#pragma once
// The pause-aware race clock: seconds of frames in which the race was not paused.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class TimeManager : public SceneSingletonBase<TimeManager> {
public:
    float RealTotaleTime() const { return realTotaleTime_; }
    void Start() override { realTotaleTime_ = 0.0f; }
    void Update() override;

private:
    float realTotaleTime_ = 0.0f;
};
