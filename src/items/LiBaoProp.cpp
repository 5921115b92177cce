#include "items/LiBaoProp.h"

#include <exception>
#include <string>

#include "data/LevelData.h"
#include "engine/Log.h"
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
    bool offered = false;
    try {
        const int level = setup.level;
        offered = LevelData::Instance().GetYizeGiftState(level) ||
                  LevelData::Instance().GetFreeYizeGiftState(level);
    } catch (const std::exception& e) {
        engine::Log::Errorf("gift state of the level: {}", e.what());
    }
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
    bool free = false;
    try {
        free = LevelData::Instance().GetFreeYizeGiftState(level);
    } catch (const std::exception& e) {
        engine::Log::Errorf("gift state of level {}: {}", level, e.what());
    }
    flow->GiftBoxEvent.Invoke(free);
}

void LiBaoProp::Complete() {
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        if (player->propCon) player->propCon->UsePropByType(PropType::FlyBmob);
    }
}
