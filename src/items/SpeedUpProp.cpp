/*
 * Hands the car to its own speed-add timer; null is ignored.
 */
#include "items/SpeedUpProp.h"

#include "items/PropControl.h"

void SpeedUpProp::GetItem(PropControl* propCon) {
    if (propCon) propCon->StartSpeedAdd(kPadSeconds);
}
