#pragma once
// The fruit and egg exchange activity. For now only what the race reads: whether it runs and the
// chance that a colour egg laid on the track shows. Its screens and rewards come with the
// activities.
class ExchangeActivity {
public:
    static bool GetActivityEnable() { return enabled; }
    /// Chance, 0..1, that an egg of the track shows.
    static float GetProbability() { return probability; }

    static inline bool enabled = true;
    static inline float probability = 0.5f;
};
