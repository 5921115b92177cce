#pragma once
// A traffic car: an item of the track (laid and recycled by the item spawner) that drives
// straight ahead in its lane and pays coins when the player knocks it away.
#include "items/ItemBase.h"

class CarMove;

class NormalCarItem : public ItemBase {
public:
    CarMove* carMove = nullptr;
    /// Coins paid for knocking it away (the prop table's AddCoin of `id`; 0 for id 0).
    int addCoin = 0;
    /// The speed and cap the template gives the car, restored each time the pool hands it out.
    float configuredSpeed = 1.0f;
    float configuredMaxSpeed = 30.0f;

    void Awake() override;
    void Init() override;
    /// A traffic car is never collected.
    void GetItem(PropControl*) override {}
    /// Puts the car on the track at `moveLen`, `xOffset` and starts it afresh (a recycled car
    /// forgets its last life: speed, lane change, drift and hit reactions).
    void InitNormalCarPos(float moveLen, float xOffset);
    /// Pays addCoin x the race's coin multiplier and shows the flying coins.
    void AddCoinByID();
};

/// Marks a traffic car for the weapons and remembers its motion.
class NormalCarControl : public engine::Component {
public:
    CarMove* carMove = nullptr;
    void OnEnable() override;
};
