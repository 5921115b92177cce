#pragma once
// Drives the player's car with the player's own controls (the steering and the item button of
// PlayerCarControl, which it presses each frame as its driver) the way a player does: it keeps to one of the
// lanes and moves to the lane with the most free road and the best pick-ups ahead, but it decides only every
// reaction time and now and then misses a car ahead; it uses a held item after a moment, saving a weapon that
// fires forward for a car ahead and one it drops for a car behind. How well it does all this is its skill,
// from 0 (a new player: slow to react, often looking away, firing items into nothing) to 1 (an expert); 0.5
// is a fair player. Used by the headless simulator and the benchmarks; its randomness is the game's, so a
// seed gives the same race.
#include "engine/Component.h"
#include "race/PlayerCarControl.h"

class CarMove;

class RaceAutopilot : public engine::Component, public PlayerDriver {
public:
    /// A fair player's skill: the settings below as they stand.
    static constexpr float kFairSkill = 0.5f;

    /// Sets every setting below from a skill in 0..1 (clamped): 0.5 keeps them as they stand,
    /// lower is slower and more distracted, higher quicker and more deliberate.
    void SetSkill(float skill);
    float skill() const { return skill_; }

    /// Lateral centres of the lanes it picks from.
    static constexpr float kLanes[7] = {-14.0f, -10.0f, -5.0f, 0.0f, 5.0f, 10.0f, 14.0f};
    /// How far ahead it looks for cars, track units; how close counts as blocking sideways.
    float lookAhead = 30.0f;
    float laneHalfWidth = 3.2f;
    /// How far ahead pick-ups draw it into a lane, track units.
    float pickupAhead = 90.0f;
    /// How far sideways a pick-up may lie for it to draw the player over.
    float pickupReach = 6.0f;
    /// Seconds between decisions; the chance that the player looks away instead, and for how long.
    float reactionTime = 0.3f;
    float lapseChance = 0.08f;
    float lapseMin = 0.8f;
    float lapseMax = 1.8f;
    /// Focus fades over a long run: the lapse chance grows by this much per minute raced, up to
    /// a most; with ink on the screen it is at least the ink's.
    float fatiguePerMinute = 0.02f;
    float maxLapseChance = 0.35f;
    float inkLapseChance = 0.6f;
    /// Seconds it takes to press the item button after getting an item, and the longest it keeps
    /// an item waiting for a target.
    float useDelayMin = 0.4f;
    float useDelayMax = 1.2f;
    float maxHoldTime = 6.0f;
    /// Current target offset.
    float targetLane = 0.0f;
    /// Lane changes decided, decisions missed, items used.
    int laneChanges = 0;
    int lapses = 0;
    int itemsUsed = 0;

    /// Drives while it is enabled, on the car of its object (the player's).
    void OnEnable() override;
    void OnDisable() override;
    void Drive(PlayerCarControl& controls) override;

private:
    /// Free road ahead of the player in a lane, up to lookAhead.
    float FreeAhead(const CarMove* me, float lane) const;
    /// What the pick-ups ahead in a lane are worth to the player now.
    float PickupValue(const CarMove* me, float lane, bool holding) const;
    void Decide(const CarMove* me, bool holding);
    /// A filled item box ahead in `lane`, soon to be driven through.
    bool BoxAhead(const CarMove* me, float lane) const;
    /// Whether the held item is worth using now.
    bool WantsToUse(const CarMove* me, int item) const;

    float skill_ = kFairSkill;
    float decisionTimer_ = 0.0f;
    float heldFor_ = 0.0f;
    float useDelay_ = -1.0f;
    int heldItem_ = 0;
};
