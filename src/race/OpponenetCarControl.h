#pragma once
// An opponent's driver (also drives the extra AI cars): random lane changes every few seconds
// and evasion of cars ahead, seen by two short rays every 4th physics step.
//
// A rival drives with a purpose as well, the more so the higher its model's level: it keeps to a
// lane of its own (one per start slot, so that the field spreads over the road), pulls out to
// overtake a slower car ahead in its lane, and waits with a held item for the moment it does
// harm: a missile for a car ahead within range, a mine for a car where the mine lands, a peel for
// a car close behind, a shield for a missile or shell coming at it. A level-1 opponent is no
// rival: it drifts and fires at random.
#include "engine/Component.h"
#include "engine/Math.h"
#include "items/PropType.h"

class CarMove;
class PropControl;
class CarParticleControl;

class OpponenetCarControl : public engine::Component {
public:
    engine::Transform* selfTrans = nullptr;
    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    /// Height above the car's origin from which it looks for obstacles.
    engine::Vector3 rayCheckUpOffset{0.0f, 0.8f, 0.0f};
    /// Physics-step counter; the look-ahead runs every 4th step.
    int checkForwarCount = 0;
    /// Log the evasion decisions.
    bool isDebug = false;
    /// How much of a rival it is, 0..1: (model level - 1) / 4, set by Init.
    float rivalry = 0.0f;
    /// The lane it returns to when nothing else calls (set by Init from its start offset).
    float homeLane = 0.0f;

    /// Seconds before the first random lane change, and the range of the waits after it.
    static constexpr float kFirstChangeDelay = 6.0f;
    static constexpr float kMinChangeWait = 3.0f;
    static constexpr float kMaxChangeWait = 6.0f;
    /// Ray lengths: ahead, and to each side.
    static constexpr float kForwardRay = 10.0f;
    static constexpr float kSideRay = 5.0f;
    /// A rival's home lane is its start offset times this (the slots at -18..18 give -13..13).
    static constexpr float kHomeLaneShare = 0.72f;
    /// How far from its home lane a random change may take it before it heads back.
    static constexpr float kHomeLaneReach = 4.0f;
    /// The longest a full rival keeps an item waiting for its moment, seconds.
    static constexpr float kMaxPatience = 8.0f;

    /// Readies the car and puts it on the track; starts the random lane changes.
    void Init();
    /// One random or evasive lane change (the argument is not used).
    void ChangeOffsetRand(float changeSpeed);
    /// Whether now is the moment to use `item`: it would hit someone, or it protects or speeds
    /// the car whatever happens.
    bool WantsToUse(PropType item) const;
    /// Seconds it keeps an item waiting for its moment (0: it uses it as soon as it may).
    float Patience() const { return kMaxPatience * rivalry; }
    void FixedUpdate() override;

private:
    engine::Routine RandomChange();
    /// A rival's look further ahead: a slower car in its lane makes it pull out on the side
    /// that is free, the one towards its home lane first. True when it pulled out.
    bool Overtake();
    /// Nothing within `gap` along the track of a lane at `lane` (cars, traffic, obstacles).
    bool LaneFree(float lane, float behind, float ahead) const;
};
