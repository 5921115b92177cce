#include "ui/GiftPackageControllor.h"

#include "race/GameController.h"
#include "ui/GameUIManager.h"

void GiftPackageControllor::Show(PayType type, std::function<void()> onGiftHandler, bool countDown) {
    payType = type;
    onGift = std::move(onGiftHandler);
    showCountDown = countDown;
    ++showCount;
    UIBoxBase::Show();
    StopCoroutine("Answer");
    StartCoroutine(Answer(), "Answer");
}

engine::Routine GiftPackageControllor::Answer() {
    co_await engine::NextFrame();
    const bool taken = payType == PayType::FreeInnerGameGift || acceptOffer;
    std::function<void()> grant = std::move(onGift);
    onGift = nullptr;
    Hide();
    if (GameController::Instance) GameController::Instance->ResumeGame();
    if (taken) {
        ++grantCount;
        if (grant) grant();
    }
}

void GiftPackageControllor::Hide() {
    HideNow();
}
