/*
 * Handles a racer picking up a coin: every racer triggers the common pick-up and the sparkle, and
 * only the player goes on to the payment, icon and sound.
 */
#include "items/CoinProp.h"

#include "audio/AudioManger.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"

void CoinProp::GetItem(PropControl* propCon) {
    if (!propCon) return;
    PropsBase::GetItem(propCon);
    engine::Transform* car = propCon->transform();
    if (SceneParticleController* fx = SceneParticleController::Instance.get()) {
        // The sparkle starts 3.5 units ahead of the car.
        fx->PlayParticle("FX_jinbi01_hg", car->position() + 3.5f * car->forward(), car, 0.0f);
    }
    if (!propCon->isPlayer) return;
    AddValueByID();
    if (DropItemManage* drops = DropItemManage::Instance.get()) drops->DropCoin(transform()->position(), 1);
    AudioManger::Instance()->PlaySound(coinType == CoinType::Big ? SoundName::GetCoin : SoundName::Get);
}
