#pragma once
// Base of everything a car can drive into on the track (pick-ups, traffic). The item pool spawns
// them; Init readies a freshly spawned one.
#include "engine/Component.h"
#include "engine/GameObject.h"

class PropControl;

class ItemBase : public engine::Component {
public:
    /// Row id in the prop table (coins paid, icon); 0 for none.
    int id = 0;
    /// True while a magnet pulls the item towards a car.
    bool isUseAbsorbing = false;
    bool IsHertPlayer = false;

    /// `propCon` is the collecting car, or null at the end of a magnet flight.
    virtual void GetItem(PropControl* /*propCon*/) {}
    virtual void Init() { gameObject()->SetActive(true); }
    virtual void Reset() {}
};
