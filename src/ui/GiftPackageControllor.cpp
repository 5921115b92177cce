/*
 * Opens one pay entry as an offer, optionally against a countdown, and hands control back to the
 * caller's handler once the goods are granted. Show stores the entry and the handler before it
 * opens the box and starts CountDown; the routine ends in BuyOnClick for the free entry and in
 * Hide for the others. Hide also decides whether the race goes on.
 */
#include "ui/GiftPackageControllor.h"

#include <cmath>

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UILabel.h"
#include "race/GameController.h"
#include "services/PayGrant.h"
#include "ui/GameUIManager.h"
#include "ui/UIModuleManager.h"

void GiftPackageControllor::Show(PayType type, GiftBuyEventHandler onGiftHandler, bool countDown) {
    payType = type;
    onGift = std::move(onGiftHandler);
    showCountDown = countDown;
    // The countdown of an earlier offer would otherwise run on and close or take the new one.
    StopCoroutine("CountDown");
    if (UIModuleManager* m = UIModuleManager::Current(); m && m->GetBox(moduleType()) == this) {
        m->ShowModule(moduleType());
    } else {
        PayOfferBox::Show();  // a box outside a manager (tests)
    }
    if (countdownText) countdownText->gameObject()->SetActive(showCountDown);
    if (showCountDown) StartCoroutine(CountDown(), "CountDown");
}

engine::Routine GiftPackageControllor::CountDown() {
    // Rounded up, so 9.2 s left reads 10 and 0.3 s reads 1; the text does not reach 0 while the
    // offer stands.
    float left = countDownSeconds;
    const bool free = payType == PayType::FreeInnerGameGift;
    while (left > 0.0f) {
        if (countdownText)
            countdownText->SetText((free ? "Yours in " : "Offer ends in ") +
                                   std::to_string(static_cast<int>(std::ceil(left))));
        co_await engine::NextFrame();
        left -= engine::Time::frameDeltaTime();
    }
    if (free) {
        BuyOnClick();
    } else {
        Hide();
    }
}

void GiftPackageControllor::BuyOnClick() {
    if (payType != PayType::FreeInnerGameGift) {
        PayOfferBox::BuyOnClick();
        return;
    }
    // Free: no store, granted as on a success.
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    PayGrant::Grant(payType);
    PayCallBack("Success");
}

void GiftPackageControllor::OnGranted() {
    // The box has closed already, so that a retry may open it again.
    GiftBuyEventHandler handler = std::move(onGift);
    // Cleared before the handler runs: a handler that calls Show again sets a new onGift, which
    // must not be wiped afterwards.
    onGift = nullptr;
    if (handler) handler();
}

void GiftPackageControllor::Hide() {
    if (!isOpen()) return;
    StopCoroutine("CountDown");
    PayOfferBox::Hide();
    // Back over the race itself (the HUD or the skill bar): the race goes on.
    if (GameUIManager* race = GameUIManager::Instance.get(); race && UIModuleManager::Current() == race) {
        // Read after the box has closed, so it names what lies beneath. Over another box the race
        // is not resumed from here.
        const UISceneModuleType under = race->curBoxType;
        if ((under == UISceneModuleType::GamePlayerUI || under == UISceneModuleType::GameSkill) &&
            GameController::Instance)
            GameController::Instance->ResumeGame();
    }
}
