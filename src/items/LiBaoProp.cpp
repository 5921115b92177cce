#include "items/LiBaoProp.h"

#include <string>

#include "data/LevelData.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"

void LiBaoProp::Init() {
    PropsBase::Init();
    spinning_ = false;
    const RaceSetup& setup = RaceSetup::Current();
    if (setup.endless) {
        gameObject()->SetActive(false);
        return;
    }
    const LevelData& levels = LevelData::Instance();
    const bool offered = levels.Read(&LevelData::GetYizeGiftState, setup.level).value_or(false) ||
                         levels.Read(&LevelData::GetFreeYizeGiftState, setup.level).value_or(false);
    if (!offered) {
        gameObject()->SetActive(false);
        return;
    }
    spinning_ = true;
    if (isShow) {
        gameObject()->SetActive(false);
    } else {
        isShow = true;
    }
}

void LiBaoProp::Update() {
    if (!spinning_) return;
    const float step = kSpinSpeed * engine::Time::deltaTime();
    for (auto& model : modelArray)
        if (engine::Transform* m = model.get()) m->Rotate(engine::kVecUp, step, engine::Space::Self);
}

void LiBaoProp::GetItem(PropControl* propCon) {
    if (!propCon || !propCon->isPlayer) return;
    PropsBase::GetItem(propCon);
    GameController* flow = GameController::Instance.get();
    if (!flow) return;
    flow->PauseGame();
    const int level = RaceSetup::Current().level;
    flow->GiftBoxEvent.Invoke(
        LevelData::Instance().Read(&LevelData::GetFreeYizeGiftState, level).value_or(false));
}

void LiBaoProp::Complete() {
    // Being static, this has no box to ask, so it needs no box to be alive by then.
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        if (player->propCon) player->propCon->UsePropByType(PropType::FlyBmob);
    }
}
