#include "ui/UIItemData.h"

#include "engine/Time.h"
#include "race/GameData.h"

void UIItemData::ShowClippedEffect() {
    coolTime = skillTime;
    coolFlag = coolTime > 0.0f;
}

void UIItemData::HideClippedEffect() {
    coolTime = 0.0f;
    coolFlag = false;
}

void UIItemData::Update() {
    if (!coolFlag) return;
    if (GameData::Instance && GameData::Instance->IsPause()) return;
    coolTime -= engine::Time::deltaTime();
    if (coolTime <= 0.0f) HideClippedEffect();
}
