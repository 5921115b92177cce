#pragma once
// The pause-aware race clock: seconds of frames in which the race was not paused.
#include "engine/Component.h"

class TimeManager : public engine::Component {
public:
    static inline TimeManager* Instance = nullptr;

    float RealTotaleTime() const { return realTotaleTime_; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Start() override { realTotaleTime_ = 0.0f; }
    void Update() override;

private:
    float realTotaleTime_ = 0.0f;
};
