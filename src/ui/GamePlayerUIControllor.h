#pragma once
// The race HUD: the two steering controls (held flags copied into the player's car every frame),
// the rank written into the race state every 9th frame, the held item, the three skill buttons,
// the pause button and the opponent-behind indicator.
#include <string>
#include <string_view>

#include "data/SceneSingletonBase.h"
#include "engine/GameObject.h"
#include "ui/UIBoxBase.h"

class UIItemData;

class GamePlayerUIControllor : public SceneSingletonBase<GamePlayerUIControllor, UIBoxBase> {
public:
    /// Steering controls held.
    bool isLeft = false;
    bool isRight = false;
    /// Frame counter of the rank display.
    int checkRankCount = 0;
    /// The rank shown.
    int shownRank = 1;
    /// Opponent-behind indicator: shown, the opponent's model id, x in HUD units, whole distance.
    bool isShowOpponentTips = false;
    int tipsCarId = 0;
    float tipsX = 0.0f;
    int tipsDistance = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GamePlayerUI; }
    void Hide() override;
    void Update() override;

    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    /// The held item is used, unless the item button is locked; the icon clears.
    void UsePropOnClick();
    /// The three skill buttons.
    void UseSpeedUpProp();
    void UseFlyBmobProp();
    void UseShieldProp();
    /// The pause button (and the back key while the HUD is current).
    void PuaseButtonOnClick();
    void Back() override { PuaseButtonOnClick(); }
    void SetPropLock(bool locked) { isPropLock = locked; }
    bool isPropLock = false;
    /// The held item's icon (the prop table's icon name); empty hides it.
    void SetPropIcon(std::string_view iconName) { propIconName.assign(iconName); }
    std::string propIconName;
    /// The ink a cuttle fish throws over the player's screen (shown while it lasts).
    engine::Ref<engine::GameObject> inkSprite;
    /// The shield skill button, whose cool-down a broken shield ends.
    UIItemData* ShieldItemData = nullptr;
    void ShowOpponentTips(int carId, float xPercent, float distance);
    void HideOpponentTips() { isShowOpponentTips = false; }
};
