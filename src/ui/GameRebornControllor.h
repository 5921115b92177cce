#pragma once
// The revive offer after a time-out: revive and race on with 20 more seconds, or give up and see
// the result. The revive is free on the first two levels, for the player's first free revives
// (the price list's allowance) and while the tutorial's revive step is still to be done (the
// finger points at the button); otherwise it costs the price list's items (too few open the gift
// offer of that currency, whose purchase tries again) or, where the price list pays no items, a
// rewarded video. The texts are the price list's free or paid revive entry's. A purchase or video
// that does not pay leaves the box open. The box also tells how many upgrades of the driven
// character the player's coins would pay for.
#include <string>

#include "data/ItemType.h"
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class GameRebornControllor : public SceneSingletonBase<GameRebornControllor, UIBoxBase> {
public:
    /// The levels below this one revive for free.
    static constexpr int kFreeBelowLevel = 3;
    /// Layout: the pointer's x beside the revive button (it bobs 20 further out), the x and width
    /// of the upgrade text with the upgrade button beside it, and its width alone (a longer text
    /// shrinks to fit).
    static constexpr float kFingerX = 240.0f;
    static constexpr float kUpgradeTextX = -80.0f;
    static constexpr float kUpgradeTextBesideButton = 350.0f;
    static constexpr float kUpgradeTextAlone = 580.0f;

    /// How a revive that is not free is paid: read from the price list (the revive entry's
    /// "UseProps" and "PropsCost") each time the box shows.
    struct PaidRevive {
        /// With items of the record (else with a rewarded video).
        bool withItems = true;
        ItemType costKind = ItemType::Jewel;
        int cost = 10;
    };
    PaidRevive paid;
    /// Free revives a player gets before revives cost (the price list's "FreeRebornTimes").
    int freeRevives = 1;

    // Set by the layout.
    engine::UILabel* hintText1 = nullptr;
    engine::UILabel* hintText2 = nullptr;
    engine::UILabel* priceText = nullptr;
    engine::UILabel* textTipsNum = nullptr;
    engine::UILabel* upgradeText = nullptr;
    engine::UISprite* imageCostType = nullptr;
    engine::GameObject* goUpgradeDesc = nullptr;
    engine::GameObject* goManjiDesc = nullptr;
    engine::GameObject* goTips = nullptr;
    engine::GameObject* upgradeBtnGO = nullptr;
    engine::GameObject* fingerGuideGO = nullptr;

    bool bIsFreeReborn = false;
    bool isGuideReborn = false;
    /// Offers opened in this race.
    int showCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameReborn; }
    void Show() override;
    void Hide() override;
    /// The back key gives up, like the close button.
    void Back() override { CloseOnClick(); }
    /// The revive button (and the tutorial's copy of it).
    void RebornBtnOnClick();
    /// Pays for the revive as the offer says.
    void Reborn();
    /// The rewarded video paid out.
    void VideoReborn();
    /// The answer to the revive's payment; "Success" revives.
    void RebornCall(const std::string& result);
    /// Gives up: the result screen opens.
    void CloseOnClick();
    void UpgradeOnClick();
    /// Counts the upgrades the player's coins pay for, and shows the tip.
    void RefreshTipsNum();

private:
    /// The allowance of free revives and the price of a paid one, from the price list.
    void ReadPriceList();
    void ShowTexts();
    float priceX_ = 0.0f;
};
