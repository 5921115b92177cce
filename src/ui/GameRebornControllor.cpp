/*
 * Offers the player a revive and carries it out: free, paid with coins or jewels, or earned by
 * watching a rewarded ad. Show settles which of these applies and the texts follow from it; the
 * button then leads to Reborn, which takes the payment. Every successful path ends in RebornCall,
 * which closes the box, records the revive and tells GameController. Closing the box instead
 * declines the revive, so the race gets exactly one of the two answers from a box that is open.
 */
#include "ui/GameRebornControllor.h"

#include <exception>
#include <optional>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/PayType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "race/GameController.h"
#include "services/AdManager.h"
#include "services/CollectInfoEvent.h"
#include "services/GAManager.h"
#include "services/PayJsonData.h"
#include "ui/GiftPackageControllor.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

namespace {

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

const char* CostIcon(ItemType kind) {
    return kind == ItemType::Coin ? "coin_icon" : "jewel_icon";
}

}  // namespace

void GameRebornControllor::Show() {
    UIBoxBase::Show();
    transform()->SetPosition(engine::Vector3(0.0f));
    const float s = uikit::FitScale({640, 520});
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
    ++showCount;
    // Read first, because both the free test below and the texts depend on the price list.
    ReadPriceList();
    PlayerData& record = PlayerData::Instance();
    // The tutorial's revive: free, with the finger on the button; done once revived.
    isGuideReborn = record.GetUIGuideState(UIGuideType::GameRebornGuide);
    const bool levelMode = !record.IsWuJinGameMode();
    // Any one of three grounds makes the revive free: allowance left, an early level, or the
    // tutorial. With an allowance of 2 and 1 used, 1 < 2 holds and the revive is free.
    bIsFreeReborn = record.GetFreeRebornTimes() < freeRevives ||
                    (levelMode && record.GetSelectedLevel() < kFreeBelowLevel) || isGuideReborn;
    // The tutorial's overlay points at the free revive with its own hand; the box's finger stays
    // for a free revive the tutorial does not cover.
    bool guided = false;
    if (isGuideReborn) {
        if (UIGuideControllor* guide = UIGuideControllor::Instance.get()) {
            guide->Show(UIGuideType::GameRebornGuide);
            // The overlay may not have opened, or may be at another step; then the box's own
            // finger is still needed.
            guided = guide->isOpen && guide->curStep == UIGuideType::GameRebornGuide;
        }
    }
    // Set before ShowTexts, which animates the finger only if it is already active.
    SetShown(fingerGuideGO, bIsFreeReborn && !guided);
    ShowTexts();
    RefreshTipsNum();
}

void GameRebornControllor::ReadPriceList() {
    const PayJsonData& pay = PayJsonData::Instance();
    freeRevives = pay.GetFreeRebornTimes();
    const std::optional<PayJsonData::GiftItem> cost = pay.GetPropsCost(PayType::Reborn);
    // Without a positive item cost the revive falls back to the rewarded ad. The kind and cost
    // then keep their old values, so they mean something only while withItems is true.
    paid.withItems = pay.GetUsePropsState(PayType::Reborn) && cost && cost->count > 0;
    if (paid.withItems) {
        paid.costKind = cost->type;
        paid.cost = cost->count;
    }
}

void GameRebornControllor::ShowTexts() {
    // The price list's texts: the free revive's entry, or the paid revive's.
    const bool items = paid.withItems && !bIsFreeReborn;
    PayUIConfigurator::Parts parts;
    parts.textHint1 = hintText1;
    parts.textHint2 = hintText2;
    parts.textPayBt = priceText;
    PayUIConfigurator::PayUIConfig(bIsFreeReborn ? PayType::FreeReborn : PayType::Reborn, parts);
    if (imageCostType) {
        imageCostType->gameObject()->SetActive(!bIsFreeReborn);
        imageCostType->SetSpriteName(items ? CostIcon(paid.costKind) : "video_icon");
    }
    if (priceText) {
        // A revive paid with items names its price beside the currency's picture.
        if (items) priceText->SetText(priceText->text() + "  " + uikit::Thousands(paid.cost));
        // Without a cost icon the text takes the middle of the button.
        const engine::Vector3& at = priceText->transform()->localPosition();
        // Remembers the layout's x before a free revive moves the text to 0, so that a later paid
        // one can restore it. Zero doubles as "not read yet".
        if (priceX_ == 0.0f) priceX_ = at.x;
        priceText->transform()->SetLocalPosition(engine::Vector3(bIsFreeReborn ? 0.0f : priceX_, at.y, at.z));
    }
    if (fingerGuideGO && fingerGuideGO->activeSelf()) {
        engine::Transform* t = fingerGuideGO->transform();
        // The sway loops forever, so the previous one is ended and the finger reset; otherwise a
        // second showing would stack another on top.
        engine::Tweens::KillTarget(t);
        t->SetLocalPosition(engine::Vector3(kFingerX, 0.0f, 0.0f));
        engine::Tweens::LocalMove(t, engine::Vector3(kFingerX + 20.0f, 0.0f, 0.0f), 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetIgnorePauseAll(true);
    }
}

// Counts how many upgrades in a row the player's coins would pay for, working on a copy of the
// balance so that nothing is spent. With 1000 coins and costs of 300, 500 and 400, the balance
// falls to 700, then 200, and the count stops at 2.
void GameRebornControllor::RefreshTipsNum() {
    const PlayerData& record = PlayerData::Instance();
    const int model = record.GetSelectedModel();
    // The top level starts equal to the current one, so if the model's data cannot be read the box
    // treats the model as fully upgraded and offers no garage.
    int level = IDTool::GetModelLevel(model), maxLevel = level, count = 0;
    std::string name;
    try {
        const ModelData& models = ModelData::Instance();
        maxLevel = models.GetMaxLevel(model);
        name = models.GetName(model);
        int coins = record.GetItemNum(ItemType::Coin);
        for (int l = level; l < maxLevel; ++l) {
            // The cost is looked up under the level being reached: type 2 going from level 3 to 4
            // reads entry 204.
            const int cost = models.GetUpgradeCost(IDTool::GetModelType(model) * 100 + l + 1);
            if (coins < cost) break;
            coins -= cost;
            ++count;
        }
    } catch (const std::exception& e) {
        engine::Log::Errorf("upgrades of model {}: {}", model, e.what());
    }
    const bool atTop = level >= maxLevel;
    SetShown(goUpgradeDesc, !atTop);
    SetShown(goManjiDesc, atTop);
    SetShown(goTips, count > 0);
    if (textTipsNum) textTipsNum->SetText(std::to_string(count));
    if (upgradeText) {
        upgradeText->SetText(count > 0 ? "Your coins pay for " + std::to_string(count) +
                                             (count == 1 ? " upgrade of " : " upgrades of ") + name
                                       : "Upgrade " + name + " to race faster");
    }
    // The garage opens only where this scene has the character screen.
    const UIModuleManager* boxes = UIModuleManager::Current();
    const bool garage = !atTop && boxes && boxes->GetBox(UISceneModuleType::CharacterDetail);
    SetShown(upgradeBtnGO, garage);
    if (upgradeText) {
        upgradeText->transform()->SetLocalPosition(engine::Vector3(garage ? kUpgradeTextX : 0.0f, 0, 0));
        upgradeText->size.x = garage ? kUpgradeTextBesideButton : kUpgradeTextAlone;
    }
}

void GameRebornControllor::Hide() {
    gameObject()->SetActive(false);
    transform()->SetLocalPosition(GlobalConst::LeftHidePos);
    // Both reviving and declining pass through here, so the sound does not play on after the box
    // closes.
    AudioManger::Instance()->StopSound(SoundName::ValtmanDeath);
    HideModule();
}

void GameRebornControllor::RebornBtnOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Reborn();
}

// Kept apart from the click handler because the gift offer calls it again after a purchase,
// without a click.
void GameRebornControllor::Reborn() {
    // The offer's callback can arrive once the box is closed; nothing may be charged then.
    if (!gameObject()->activeSelf()) return;
    if (bIsFreeReborn) {
        RebornCall("Success");
        return;
    }
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Reborn, {"State", "Click"});
    // The callbacks below may run after this call has returned, so they test this reference before
    // using the box.
    auto self = engine::Ref<GameRebornControllor>(this);
    if (!paid.withItems) {
        AdManager::Ins()->ShowRewardedAd([self] {
            if (self) self->VideoReborn();
        });
        return;
    }
    PlayerData& record = PlayerData::Instance();
    if (record.GetItemNum(paid.costKind) >= paid.cost) {
        record.ReduceItemNum(paid.costKind, paid.cost);
        RebornCall("Success");
        return;
    }
    const bool coins = paid.costKind == ItemType::Coin;
    CollectInfoEvent::SendEvent(
        coins ? CollectInfoEvent::EventType::Gift_Coin : CollectInfoEvent::EventType::Gift_Jewel,
        {"State", "Auto"});
    // Nothing has been deducted at this point. The callback starts over and checks the balance
    // anew, so a purchase that is still too small brings the offer back.
    if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get()) {
        offer->Show(
            coins ? PayType::CoinGift : PayType::JewelGift,
            [self] {
                if (self) self->Reborn();
            },
            false);
    }
}

void GameRebornControllor::VideoReborn() {
    GAManager::CallEvent(GA_EventType::Gift_Reborn_Video, "");
    RebornCall("Success");
}

void GameRebornControllor::RebornCall(const std::string& result) {
    if (result != "Success" || !gameObject()->activeSelf()) return;
    // Hiding first makes the box inactive, so a repeated success call fails the test above and
    // cannot revive twice.
    Hide();
    PlayerData& record = PlayerData::Instance();
    // Cleared only on a successful revive; closing the box leaves the tutorial for the next time.
    if (isGuideReborn) record.SetUIGuideToFalse(UIGuideType::GameRebornGuide);
    // Only a revive that was free through the allowance uses it up. One given by the tutorial or
    // by an early level leaves the count alone.
    if (bIsFreeReborn && !isGuideReborn &&
        (record.IsWuJinGameMode() || record.GetSelectedLevel() >= kFreeBelowLevel))
        record.AddFreeRebornTimes();
    if (GameController::Instance) GameController::Instance->Reborn();
    // The flag still holds what Show decided, so this reports both item and ad revives.
    if (!bIsFreeReborn)
        CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Reborn, {"State", "Pay"});
}

void GameRebornControllor::CloseOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
    // The race is over: its result follows.
    if (GameController::Instance) GameController::Instance->DeclineRevival();
}

void GameRebornControllor::UpgradeOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    ShowModule(UISceneModuleType::CharacterDetail);
}
