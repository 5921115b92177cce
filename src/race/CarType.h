#pragma once
// Who drives a car: the player, an opponent racer, or traffic laid on the track.
enum class CarType { PlayerCar = 0, OpponentCar = 1, NormalCar = 2 };
