/*
 * Decides at set-up whether an egg appears and, on pick-up, counts it in the race data and
 * announces it.
 */
#include "items/ColorEggProp.h"

#include "engine/Random.h"
#include "items/DropItemManage.h"
#include "race/GameData.h"
#include "race/RaceEvent.h"
#include "race/RaceSetup.h"

void ColorEggProp::Init() {
    PropsBase::Init();
    const RaceSetup& setup = RaceSetup::Current();
    // The roll is drawn only when eggs are enabled; a roll equal to the chance still shows the
    // egg.
    const bool shown = setup.colorEggs && engine::Random::value() <= setup.colorEggChance;
    if (!shown) gameObject()->SetActive(false);
}

void ColorEggProp::GetItem(PropControl* propCon) {
    PropsBase::GetItem(propCon);
    if (GameData* data = GameData::Instance.get()) ++data->curEggCount;
    RaceEvents({.type = RaceEventType::EggPicked, .position = transform()->position()});
    if (DropItemManage* drops = DropItemManage::Instance.get()) drops->ShowGetColorEgg();
}
