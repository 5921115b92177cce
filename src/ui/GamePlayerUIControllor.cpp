#include "ui/GamePlayerUIControllor.h"

#include "engine/Math.h"
#include "items/AnimatorManager.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"

namespace {
CarMove* PlayerCar() {
    return PlayerCarControl::Instance ? PlayerCarControl::Instance->carMove : nullptr;
}
}  // namespace

void GamePlayerUIControllor::Hide() {
    HideNow();
}

void GamePlayerUIControllor::Update() {
    if (CarMove* car = PlayerCar()) {
        car->isTurnLeft = isLeft;
        car->isTurnRight = !isLeft && isRight;
    }
    if (++checkRankCount >= 9) {
        checkRankCount = 0;
        if (CarManager::Instance) {
            shownRank = CarManager::Instance->GetPlayerRank();
            if (GameData::Instance) GameData::Instance->SetRank(shownRank);
        }
    }
}

void GamePlayerUIControllor::LeftDown() {
    isLeft = true;
    isRight = false;
    CarMove* car = PlayerCar();
    if (car && car->xOffset < car->maxXOffset - 0.5f && car->animManager) car->animManager->LeftMove();
}

void GamePlayerUIControllor::LeftUp() {
    isLeft = false;
    if (CarMove* car = PlayerCar(); car && car->animManager) car->animManager->LeftMoveBack();
}

void GamePlayerUIControllor::RightDown() {
    isRight = true;
    isLeft = false;
    CarMove* car = PlayerCar();
    if (car && car->xOffset > car->minXOffset + 0.5f && car->animManager) car->animManager->RightMove();
}

void GamePlayerUIControllor::RightUp() {
    isRight = false;
    if (CarMove* car = PlayerCar(); car && car->animManager) car->animManager->RightMoveBack();
}

void GamePlayerUIControllor::UsePropOnClick() {
    if (isPropLock || !PlayerCarControl::Instance || !PlayerCarControl::Instance->propCon) return;
    PlayerCarControl::Instance->propCon->UseCurProp();
    SetPropIcon({});
}

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
    isShowOpponentTips = true;
    tipsCarId = carId;
    tipsX = 240.0f * engine::mathf::Clamp01(xPercent) - 120.0f;
    tipsDistance = static_cast<int>(distance);
}

namespace {
void UseSkill(PropType type) {
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (player && player->propCon) player->propCon->UsePropByType(type);
}
}  // namespace

void GamePlayerUIControllor::UseSpeedUpProp() {
    UseSkill(PropType::SpeedUp);
}
void GamePlayerUIControllor::UseFlyBmobProp() {
    UseSkill(PropType::FlyBmob);
}
void GamePlayerUIControllor::UseShieldProp() {
    UseSkill(PropType::Shield);
}

void GamePlayerUIControllor::PuaseButtonOnClick() {
    ShowModule(UISceneModuleType::GamePause);
}
