#pragma once
// One skill button of the race HUD (speed-up, fly bomb, shield): the count the player holds
// ("X3"), or the price of one more when none is left, and the cool-down after a use, a dark
// overlay that shrinks from the top while unpaused race time runs it down. An early end of the
// effect (a shield broken by a hit) ends the cool-down at once.
#include "data/ItemType.h"
#include "engine/Component.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class GameObject;
}  // namespace engine

class UIItemData : public engine::Component {
public:
    // Set by the layout; any may be missing.
    /// The cool-down overlay (a sprite filled vertically from the bottom).
    engine::UISprite* ClippedSprite = nullptr;
    engine::UILabel* UINumberText = nullptr;
    engine::UILabel* UIJewelCostText = nullptr;
    engine::UILabel* UICoinCostText = nullptr;
    engine::GameObject* UIJewelCostObj = nullptr;
    engine::GameObject* UICoinCostObj = nullptr;
    /// The shine on the shield button while a shield runs.
    engine::GameObject* ProtectShieldParticle = nullptr;
    /// The button that takes the touches (it stops taking them while cooling).
    engine::UIButton* button = nullptr;

    ItemType SkillType = ItemType::SpeedUp;
    /// Cool-down length and seconds left.
    float skillTime = 0.0f;
    float coolTime = 0.0f;
    bool coolFlag = false;

    /// Binds the button to an item kind: its count and its cool-down length (the effect's
    /// skill time in the item table).
    void Init(ItemType kind);
    /// The count held, or the price tag when none is left.
    void SetNumberText(int n);
    /// Starts the cool-down (only while the button is on show).
    void ShowClippedEffect();
    /// Ends the cool-down at once.
    void HideClippedEffect();
    void Update() override;

private:
    void SetOverlay(float share);
};
