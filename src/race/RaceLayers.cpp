/*
 * Gives the two race layers their names in the engine's layer table.
 */
#include "race/RaceLayers.h"

#include "engine/Physics.h"

void RaceLayers::Register() {
    engine::LayerMask::SetLayerName(kCarLayer, "ItemCar");
    engine::LayerMask::SetLayerName(kItemLayer, "Item");
}
