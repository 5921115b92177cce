#pragma once
// What every offer box shares: a pay entry shown with its title, its goods (a row of item icons
// with counts, or one pack picture with a count), the hints and descriptions of the pay
// configuration, a buy button, a close button and, where the distribution wants one, a cancel
// button. Showing styles it for the distribution (PayUIConfigurator); the buy button asks the
// store for the entry, whose "Success" grants the entry (the store seam calls PayGrant, even when
// the box is gone by then); then the box closes.
// Boxes that trade a video for goods override BuyOnClick.
//
// Layout: BuildOfferLayout makes the parts under a box root at the paths below, in the 1280 x 720
// design space; each box's builder gives its size and what it shows.
//   Panel/Title/Text  Panel/Items/Item<i>/{Icon,Count}  Panel/Pack/{Picture,Kind,Count}
//   Panel/Hint1  Panel/Hint2  Panel/Desc1  Panel/Desc2  Panel/BuyBtn/Label  Panel/CloseBtn
//   Panel/CancelBtn  Panel/Countdown
#include <functional>
#include <string>
#include <vector>

#include "data/PayType.h"
#include "engine/Math.h"
#include "services/CollectInfoEvent.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

struct OfferLayout {
    engine::Vector2 panel{780, 540};
    /// Item icons in the goods row; 0 shows one pack picture with a count instead.
    int itemSlots = 5;
    /// A line for a countdown above the buy button.
    bool countdown = false;
    /// Text of the cancel button.
    std::string cancelText = "No thanks";
};

/// A panel (uikit::Panel) on a second plate, so that the box under it does not show through the
/// prices and goods.
engine::Transform* OfferPanel(engine::Transform* parent, engine::Vector2 size, const std::string& title);
/// Makes an offer's parts under `root` and gives it the offers' animation.
void BuildOfferLayout(engine::GameObject* root, const OfferLayout& layout);
/// The offers' animation: the box grows in and shrinks away.
void AddOfferTween(engine::GameObject* root);
/// An entry's goods in words ("2,000 Coins", one item after another with `separator` between),
/// at most `most` items, then ", ...".
std::string OfferGoodsText(PayType t, const std::string& separator, size_t most = 99);

class PayOfferBox : public UIBoxBase {
public:
    /// The entry on offer.
    PayType payType = PayType::CoinGift;
    /// The analytics catalogue's name of this offer.
    CollectInfoEvent::EventType eventType = CollectInfoEvent::EventType::Pay;

    // The parts, found by Init (any may be missing).
    engine::UILabel* titleText = nullptr;
    engine::UILabel *textHint1 = nullptr, *textHint2 = nullptr;
    engine::UILabel *textDesc1 = nullptr, *textDesc2 = nullptr;
    engine::UILabel* textPayBt = nullptr;
    engine::UISprite* imageCloseBt = nullptr;
    engine::UIButton* buyBtn = nullptr;
    engine::UIButton* cancelBtn = nullptr;
    engine::UILabel* countdownText = nullptr;
    /// The goods row: one picture and one count per item slot.
    std::vector<engine::UISprite*> iconSpriteArr;
    std::vector<engine::UILabel*> countTextArr;
    /// The pack picture, the picture of the kind it grants and its count.
    engine::UISprite* packPicture = nullptr;
    engine::UISprite* packKind = nullptr;
    engine::UILabel* packCount = nullptr;

    void Init() override;
    void Show() override;
    /// Base hide (the animation) and the manager told; nothing when the box is not open.
    void Hide() override;
    bool isOpen() const { return open_; }
    /// The back key: like the cancel button.
    void Back() override;

    /// Fills the title and the goods from the pay configuration and styles the box.
    virtual void Refresh();
    virtual void BuyOnClick();
    /// The store's answer for this box's request.
    virtual void PayCallBack(const std::string& result);
    void CloseOnClick();
    void CancelOnClick();
    /// Shows the cancel button (and makes room for it) or hides it.
    virtual void SetCancelBt(bool state);

protected:
    /// The driver a one-step maximum raises (0: the selected one), for the grant of a success.
    virtual int GrantModel() const { return 0; }
    /// After a successful purchase's goods were granted and the box began to close.
    virtual void OnGranted() {}
    /// The picture for a goods item's icon name (the video boxes use the big coin and jewel).
    virtual std::string IconFor(const std::string& iconName) const { return iconName; }
    /// Fills the goods row from the entry's goods.
    void FillItems(PayType t);
    /// Fills the pack picture of the entry's shop slot and the count it grants.
    void FillPack(PayType t);

private:
    engine::Vector3 buyHome_{0.0f};
    bool open_ = false;
};
