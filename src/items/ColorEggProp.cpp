#include "items/ColorEggProp.h"

#include "engine/Random.h"
#include "items/DropItemManage.h"
#include "race/GameData.h"
#include "race/RaceEvent.h"
#include "rewards/ExchangeActivity.h"
#include "ui/PlatformSetting.h"

void ColorEggProp::Init() {
    PropsBase::Init();
    const bool review =
        PlatformSetting::Instance && PlatformSetting::Instance->payVersionType == PayVersionItemType::ShenHe;
    const bool shown = !review && ExchangeActivity::GetActivityEnable() &&
                       engine::Random::value() <= ExchangeActivity::GetProbability();
    if (!shown) gameObject()->SetActive(false);
}

void ColorEggProp::GetItem(PropControl* propCon) {
    PropsBase::GetItem(propCon);
    if (GameData* data = GameData::Instance.get()) ++data->curEggCount;
    RaceEvents({.type = RaceEventType::EggPicked, .position = transform()->position()});
    if (DropItemManage* drops = DropItemManage::Instance.get()) drops->ShowGetColorEgg();
}
