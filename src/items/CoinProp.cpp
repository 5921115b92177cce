/*
 * Pays out a picked-up coin in two stages: the base pick-up and a sparkle for any racer, then the
 * value, the flying coin and the race event for the player alone.
 */
#include "items/CoinProp.h"

#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "race/RaceEvent.h"

void CoinProp::GetItem(PropControl* propCon) {
    // A null collector leaves the coin untouched, since even the base pick-up is skipped.
    if (!propCon) return;
    PropsBase::GetItem(propCon);
    engine::Transform* car = propCon->transform();
    if (SceneParticleController* fx = SceneParticleController::Instance.get()) {
        fx->PlayParticle("FX_jinbi01_hg", car->position() + 3.5f * car->forward(), car, 0.0f);
    }
    if (!propCon->isPlayer) return;
    AddValueByID();
    if (DropItemManage* drops = DropItemManage::Instance.get()) drops->DropCoin(transform()->position(), 1);
    RaceEvents({.type = coinType == CoinType::Big ? RaceEventType::BigCoinPicked : RaceEventType::CoinPicked,
                .car = propCon->carMove,
                .position = transform()->position()});
}
