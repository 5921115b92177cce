#pragma once
// The clock the loop keeps. Read-only for game code; the loop writes it.

namespace engine {

class Time {
public:
    /// Seconds of the current frame (the fixed step while fixed updates run).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds of the current frame, whatever phase is running.
    static float frameDeltaTime() { return deltaTime_; }
    /// A smoothed frame time (exponential average), for effects that should not jitter.
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Game time since start, in seconds (at the start of the frame; at the step while fixed).
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double fixedTime() { return fixedTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static long long frameCount() { return frameCount_; }
    static long long fixedStepCount() { return fixedStepCount_; }
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class Engine;
    static inline float deltaTime_ = 0.0f;
    static inline float smoothDeltaTime_ = 1.0f / 30.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline long long frameCount_ = 0;
    static inline long long fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
