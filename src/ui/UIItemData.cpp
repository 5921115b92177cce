/*
 * Runs a skill button as a small cool-down machine around coolFlag and coolTime. Init must come
 * first: it sets the item kind that SetNumberText prices and the skillTime that ShowClippedEffect
 * starts from. Update then counts coolTime down and finishes through HideClippedEffect, the same
 * way out that an early end uses.
 */
#include "ui/UIItemData.h"

#include <exception>
#include <string>

#include "data/BuySkillData.h"
#include "data/PropConfigData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "items/PropType.h"
#include "progress/PlayerData.h"
#include "race/GameData.h"
#include "ui/PlatformSetting.h"

namespace {

/// The effect a skill kind starts: its cool-down is that effect's skill time.
PropType EffectOf(ItemType kind) {
    switch (kind) {
        case ItemType::FlyBomb:
            return PropType::FlyBmob;
        case ItemType::ProtectShield:
            return PropType::Shield;
        default:
            return PropType::SpeedUp;
    }
}

bool GuangDianVersion() {
    return PlatformSetting::Instance &&
           PlatformSetting::Instance->payVersionType == PayVersionItemType::GuangDian;
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void UIItemData::Init(ItemType kind) {
    SkillType = kind;
    try {
        skillTime = PropConfigData::Instance().GetSkillTime(static_cast<int>(EffectOf(kind)));
    } catch (const std::exception& e) {
        engine::Log::Errorf("skill time of {}: {}", static_cast<int>(kind), e.what());
        // With a length of 0, ShowClippedEffect starts no cool-down, so a failed lookup leaves the
        // button usable.
        skillTime = 0.0f;
    }
    coolFlag = false;
    coolTime = 0.0f;
    SetOverlay(0.0f);
    SetNumberText(PlayerData::Instance().GetItemNum(kind));
}

void UIItemData::SetNumberText(int n) {
    // Outside the GuangDian version a shield shows its count even at zero, as "X0", and not a
    // price; the max below turns a negative count into the same "X0".
    const bool shieldCount = SkillType == ItemType::ProtectShield && !GuangDianVersion();
    if (n >= 1 || shieldCount) {
        if (UINumberText) {
            UINumberText->SetText("X" + std::to_string(std::max(n, 0)));
            UINumberText->gameObject()->SetActive(true);
        }
        SetShown(UIJewelCostObj, false);
        SetShown(UICoinCostObj, false);
        return;
    }
    std::string cost, buyType;
    try {
        cost = BuySkillData::Instance().GetCost(static_cast<int>(SkillType));
        buyType = BuySkillData::Instance().GetBuyType(static_cast<int>(SkillType));
    } catch (const std::exception& e) {
        engine::Log::Errorf("price of skill {}: {}", static_cast<int>(SkillType), e.what());
    }
    // After a failed lookup buyType is empty, so the coin tag shows, with whatever cost was read
    // before the failure.
    const bool jewel = buyType == "Jewel";
    SetShown(UIJewelCostObj, jewel);
    SetShown(UICoinCostObj, !jewel);
    if (engine::UILabel* text = jewel ? UIJewelCostText : UICoinCostText) text->SetText(cost);
    if (UINumberText) UINumberText->gameObject()->SetActive(false);
}

void UIItemData::ShowClippedEffect() {
    if (!gameObject()->activeInHierarchy()) return;
    coolTime = skillTime;
    // A zero skillTime stops here, which also keeps the division in Update off zero.
    coolFlag = coolTime > 0.0f;
    if (!coolFlag) return;
    if (button) button->SetEnabled(false);
    SetOverlay(1.0f);
}

void UIItemData::HideClippedEffect() {
    coolTime = 0.0f;
    coolFlag = false;
    if (button) button->SetEnabled(true);
    SetOverlay(0.0f);
}

void UIItemData::Update() {
    if (ProtectShieldParticle) {
        // The shield button glows while the player's shield is up.
        const bool on = coolFlag && SkillType == ItemType::ProtectShield;
        if (ProtectShieldParticle->activeSelf() != on) ProtectShieldParticle->SetActive(on);
    }
    // The glow is set above this return so that it also goes out once the flag has dropped.
    if (!coolFlag) return;
    if (GameData::Instance && GameData::Instance->IsPause()) return;
    coolTime -= engine::Time::deltaTime();
    if (coolTime <= 0.0f) {
        HideClippedEffect();
        return;
    }
    // With skillTime 8 and coolTime 2 the overlay covers 0.25 of the button.
    SetOverlay(coolTime / skillTime);
}

void UIItemData::SetOverlay(float share) {
    if (!ClippedSprite) return;
    ClippedSprite->fillAmount = share;
    // A share of 0 switches the sprite's object off rather than leaving it on with nothing filled.
    if (ClippedSprite->gameObject()->activeSelf() != (share > 0.0f))
        ClippedSprite->gameObject()->SetActive(share > 0.0f);
}
