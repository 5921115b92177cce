#pragma once
// What happens in a race, as the race tells it to whoever listens above it: the race core calls
// no sound or screen, it publishes one event as each thing happens, synchronously on the main
// thread, and the sound (or a screen) subscribes and decides what to make of it.
//
//   engine::Subscription race_ = RaceEvents.Subscribe([](const RaceEvent& e) {
//       if (e.type == RaceEventType::LastLap) ...
//   });                    // the subscription ends when race_ goes
#include "engine/ChangeEvent.h"
#include "engine/Math.h"
#include "items/HitKind.h"
#include "items/PropType.h"

class CarMove;

enum class RaceEventType {
    // ---- the race as a whole ----
    Started,   // the countdown ended: the cars drive
    Paused,    // a box over the race stopped it (the pause menu, a tutorial hint, an offer)
    Resumed,   // it goes on
    TimedOut,  // the time ran out: the revival offer comes
    Revived,   // the revival was taken
    Finished,  // a goal's rule concluded the race (`won`)
    LastLap,   // the player's car began the last lap

    // ---- cars ----
    Drifting,        // the player's car slides hard across its path (every frame it does)
    DriftEnded,      // it no longer does
    Bumped,          // `car` ran into `other` from behind
    TrafficSmashed,  // a traffic car knocked flying by `car` or its weapon (`byPlayer`)
    Stunned,         // `car` stands dazed
    HitTaken,        // `car` took the hit `hit`, past its shield and its invincibility

    // ---- items and weapons ----
    CoinPicked,     // the player's car took a small coin
    BigCoinPicked,  // ... a big one
    EggPicked,      // a colour egg was taken
    ItemBoxPicked,  // the player's car took an item box
    Fired,          // `car` launched the weapon `item` (missile, fly bomb, shells, fire ball)
    Exploded,       // the weapon `item` (missile, mine, fly bomb) blew up at `position`
    Punched,        // `car`'s gloves struck a racer
    PowerStarted,   // the power-up `item` began on `car` (speed-up or speed-add, shield, mushroom)
    ShieldEnded,    // `car`'s shield ran out or broke
    ShapeShifted,   // `car` began to turn into its robot
    ShapeFlash,     // the robot stands ready, or turns back into the car
};

struct RaceEvent {
    RaceEventType type;
    /// The car it happened to, or whose doing it was; null for the race as a whole.
    const CarMove* car = nullptr;
    /// The other car of a contact.
    const CarMove* other = nullptr;
    /// Where it happened, world units (the car's position for what happens to a car).
    engine::Vector3 position{0.0f};
    /// The weapon or power-up concerned.
    PropType item = PropType::None;
    /// The hit of HitTaken.
    HitKind hit = HitKind::Missile;
    /// The player's car did it (a weapon's owner, a traffic car's smasher).
    bool byPlayer = false;
    /// Finished: the player won.
    bool won = false;
};

/// The race's events, for the whole run (subscribers leave when they go).
inline engine::ChangeEvent<RaceEvent> RaceEvents;
