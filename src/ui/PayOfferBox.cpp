/*
 * Builds the common offer box and runs it from opening to purchase. BuildOfferLayout creates named
 * nodes, Init collects them by the same names, and Show has Refresh fill them from the pay
 * configuration and the shop table. BuyOnClick hands the purchase to the pay manager with a
 * callback, and a "Success" result leads through PayCallBack to Hide and then OnGranted. The close
 * button, the cancel button and Back also end in Hide, where open_ keeps the box from being closed
 * twice.
 */
#include "ui/PayOfferBox.h"

#include <exception>

#include "audio/AudioManger.h"
#include "data/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/CollectInfoEvent.h"
#include "services/PayBuildPayManage.h"
#include "services/PayGrant.h"
#include "services/PayJsonData.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

using engine::Vector2;

namespace {

// Layout of an offer, design units from the panel's centre (y up).
constexpr float kItemsY = 95, kItemSize = 112, kItemGap = 132;
// The kind icon overlaps the lower right corner of the pack picture: the picture reaches x 95 and
// down to y 17, the icon covers x 46 to 110 and y 20 to 84.
constexpr Vector2 kPackPicture{0, 112}, kPackKind{78, 52}, kPackCount{0, 10};
constexpr float kPackSize = 190, kPackKindSize = 64;
// The pack's count, and the smaller size of a line of several goods.
constexpr float kPackCountSize = 44, kPackGoodsSize = 27;
constexpr float kHint1Y = -30, kHint2Y = -68, kDesc1Y = -100, kDesc2Y = -126, kCountdownY = -152;
// The buy button is 88 high, so it reaches down to -249. A panel 520 high ends at -260, which
// leaves 11 units; a lower panel would need other offsets.
constexpr float kButtonsY = -205;
constexpr Vector2 kBuySize{300, 88}, kCancelSize{220, 72};
// With both buttons shown, cancel covers x -310 to -90 and buy -10 to 290, so 80 units lie between
// them.
constexpr float kBuyBesideCancelX = 140, kCancelX = -200;
constexpr float kTextWidthMargin = 80;

}  // namespace

engine::Transform* OfferPanel(engine::Transform* parent, engine::Vector2 size, const std::string& title) {
    // The backing is a sibling of the panel, not a child, so lookups under "Panel" do not meet it.
    uikit::Sprite(parent, "Backing", "kit_panel", {0, 0}, size, true);
    return uikit::Panel(parent, size, title);
}

void BuildOfferLayout(engine::GameObject* root, const OfferLayout& layout) {
    engine::Transform* panel = OfferPanel(root->transform(), layout.panel, "Offer");
    const float textWidth = layout.panel.x - kTextWidthMargin;
    if (layout.itemSlots > 0) {
        engine::Transform* items = uikit::Node(panel, "Items", {0, kItemsY})->transform();
        // Centres the row on x 0: three slots start at -132 and stand at -132, 0 and 132.
        const float first = -kItemGap * static_cast<float>(layout.itemSlots - 1) * 0.5f;
        for (int i = 0; i < layout.itemSlots; ++i)
            uikit::ItemIcon(items, "Item" + std::to_string(i), {first + kItemGap * static_cast<float>(i), 0},
                            "coin_icon", "", kItemSize);
    } else {
        // Made only for layouts without item slots, so a box has either the Items row or the Pack,
        // and the fill method of the other one returns at once.
        engine::Transform* pack = uikit::Node(panel, "Pack")->transform();
        uikit::Sprite(pack, "Picture", "pack_gift", kPackPicture, {kPackSize, kPackSize});
        uikit::Sprite(pack, "Kind", "coin_icon", kPackKind, {kPackKindSize, kPackKindSize});
        uikit::Label(pack, "Count", "", kPackCountSize, kPackCount, uikit::kTextGold);
    }
    uikit::TextBlock(panel, "Hint1", "", 30, {0, kHint1Y}, {textWidth, 40}, uikit::kTextGold);
    uikit::TextBlock(panel, "Hint2", "", 24, {0, kHint2Y}, {textWidth, 34});
    uikit::TextBlock(panel, "Desc1", "", 22, {0, kDesc1Y}, {textWidth, 28},
                     engine::Color(0.78f, 0.85f, 1.0f));
    uikit::TextBlock(panel, "Desc2", "", 22, {0, kDesc2Y}, {textWidth, 28},
                     engine::Color(0.78f, 0.85f, 1.0f));
    if (layout.countdown)
        uikit::Label(panel, "Countdown", "", 26, {0, kCountdownY}, engine::Color(1, 0.75f, 0.6f));
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {0, kButtonsY}, kBuySize, "Buy", 40);
    // Shown where the distribution asks for it (SetCancelBt).
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {kCancelX, kButtonsY}, kCancelSize, layout.cancelText, 30)
        ->gameObject()
        ->SetActive(false);
    uikit::CloseButton(panel, {layout.panel.x * 0.5f - 24, layout.panel.y * 0.5f - 24});
    AddOfferTween(root);
}

std::string OfferGoodsText(PayType t, const std::string& separator, size_t most) {
    const PayJsonData& pay = PayJsonData::Instance();
    const auto names = pay.GetGiftItemsNameArr(t);
    const auto counts = pay.GetGiftItemsCountsArr(t);
    std::string out;
    // Stops at the shorter of the two lists and at `most`. With separator ", " and `most` 2, the
    // goods 500 Coins, 5 Gems and 1 Shield give "500 Coins, 5 Gems, ...".
    for (size_t i = 0; i < names.size() && i < counts.size() && i < most; ++i)
        out += (i ? separator : "") + uikit::Thousands(counts[i]) + " " + names[i];
    if (names.size() > most) out += ", ...";
    return out;
}

void AddOfferTween(engine::GameObject* root) {
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    tween->ShowDuration = 0.25f;
    tween->HideDuration = 0.2f;
}

// ---- the box ----

void PayOfferBox::Init() {
    engine::Transform* root = transform();
    titleText = uikit::FindLabel(root, "Panel/Title/Text");
    textHint1 = uikit::FindLabel(root, "Panel/Hint1");
    textHint2 = uikit::FindLabel(root, "Panel/Hint2");
    textDesc1 = uikit::FindLabel(root, "Panel/Desc1");
    textDesc2 = uikit::FindLabel(root, "Panel/Desc2");
    textPayBt = uikit::FindLabel(root, "Panel/BuyBtn/Label");
    countdownText = uikit::FindLabel(root, "Panel/Countdown");
    buyBtn = uikit::FindButton(root, "Panel/BuyBtn");
    cancelBtn = uikit::FindButton(root, "Panel/CancelBtn");
    if (engine::Transform* close = uikit::Find(root, "Panel/CloseBtn")) {
        imageCloseBt = close->gameObject()->GetComponent<engine::UISprite>();
        // The handlers hold a Ref and test it at the click, so one that outlives the box does
        // nothing.
        if (auto* b = close->gameObject()->GetComponent<engine::UIButton>())
            b->AddOnClick([ref = engine::Ref<PayOfferBox>(this)] {
                if (ref) ref->CloseOnClick();
            });
    }
    auto self = engine::Ref<PayOfferBox>(this);
    if (buyBtn) {
        // The built place is kept here, before SetCancelBt first moves the button, so that it can
        // go back when cancel hides.
        buyHome_ = buyBtn->transform()->localPosition();
        buyBtn->AddOnClick([self] {
            if (self) self->BuyOnClick();
        });
    }
    if (cancelBtn)
        cancelBtn->AddOnClick([self] {
            if (self) self->CancelOnClick();
        });
    // Emptied first, so a repeated Init does not list the slots twice.
    iconSpriteArr.clear();
    countTextArr.clear();
    // The search ends at the first missing number, so slots must be named Item0, Item1 and so on
    // without a gap. A pack layout has none, which leaves both lists empty.
    for (int i = 0;; ++i) {
        engine::Transform* slot = uikit::Find(root, "Panel/Items/Item" + std::to_string(i));
        if (!slot) break;
        iconSpriteArr.push_back(uikit::Find(slot, "Icon")->gameObject()->GetComponent<engine::UISprite>());
        // Pushed even when no label is found, so that both lists keep the same index for a slot;
        // FillItems tests each label for null.
        countTextArr.push_back(uikit::FindLabel(slot, "Count"));
    }
    if (engine::Transform* pack = uikit::Find(root, "Panel/Pack")) {
        packPicture = uikit::Find(pack, "Picture")->gameObject()->GetComponent<engine::UISprite>();
        packKind = uikit::Find(pack, "Kind")->gameObject()->GetComponent<engine::UISprite>();
        packCount = uikit::FindLabel(pack, "Count");
    }
    UIBoxBase::Init();
}

void PayOfferBox::Show() {
    // Set before the rest, because Hide does nothing while open_ is false.
    open_ = true;
    UIBoxBase::Show();
    // Refresh is virtual, so a derived box fills in its own parts here too.
    Refresh();
    CollectInfoEvent::SendGiftEvent(eventType, CollectInfoEvent::GiftEventType::Show);
}

void PayOfferBox::Refresh() {
    const PayJsonData& pay = PayJsonData::Instance();
    uikit::SetPanelTitle(uikit::Find(transform(), "Panel"), pay.GetGiftTitle(payType));
    FillItems(payType);
    FillPack(payType);
    // The configuration also decides whether cancel shows. It reports that through the callback,
    // and SetCancelBt then places the buy button to suit.
    PayUIConfigurator::PayUIConfig(payType,
                                   {textHint1, textHint2, textDesc1, textDesc2, textPayBt, imageCloseBt,
                                    buyBtn ? buyBtn->GetComponent<engine::UITouchArea>() : nullptr},
                                   [self = engine::Ref<PayOfferBox>(this)](bool show) {
                                       if (self) self->SetCancelBt(show);
                                   });
}

void PayOfferBox::FillItems(PayType t) {
    if (iconSpriteArr.empty()) return;
    const PayJsonData& pay = PayJsonData::Instance();
    const std::vector<std::string> icons = pay.GetGiftItemsIconArr(t);
    const std::vector<int> counts = pay.GetGiftItemsCountsArr(t);
    // Goods beyond the built slots are left out, and slots beyond the goods are hidden.
    const size_t shown = std::min(icons.size(), iconSpriteArr.size());
    for (size_t i = 0; i < iconSpriteArr.size(); ++i) {
        // The slot is the icon's parent, so switching it off hides the icon and the count
        // together.
        engine::GameObject* slot = iconSpriteArr[i]->transform()->parent()->gameObject();
        slot->SetActive(i < shown);
        if (i >= shown) continue;
        iconSpriteArr[i]->SetSpriteName(IconFor(icons[i]));
        if (countTextArr[i]) countTextArr[i]->SetText("X" + uikit::Thousands(counts[i]));
    }
    // The row stays centred on the items shown.
    const float gap = iconSpriteArr.size() > 1
                          ? iconSpriteArr[1]->transform()->parent()->localPosition().x -
                                iconSpriteArr[0]->transform()->parent()->localPosition().x
                          : 0.0f;
    for (size_t i = 0; i < shown; ++i) {
        engine::Transform* slot = iconSpriteArr[i]->transform()->parent();
        const engine::Vector3 p = slot->localPosition();
        slot->SetLocalPosition(
            {gap * (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f), p.y, p.z});
    }
}

void PayOfferBox::FillPack(PayType t) {
    if (!packPicture) return;
    std::string picture = "pack_gift", kind;
    int count = 0;
    bool permanent = false;
    // A failure in the shop table is only logged. The offer still opens with whatever was read
    // before it, or with the gift picture and the pay configuration's goods when no kind was read.
    try {
        const ShopData& shop = ShopData::Instance();
        if (auto slot = shop.GetIndex(t)) {
            picture = shop.GetGiftIcon(*slot);
            kind = shop.GetIconName(*slot);
            count = PayGrant::ShopSlotCount(*slot);
            // Double coins are a lasting effect, so the text below says "Permanent" in place of a
            // number.
            permanent = shop.GetItemType(*slot) == ItemType::DoubleCoin;
        }
    } catch (const std::exception& e) {
        engine::Log::Errorf("shop table: {}", e.what());
    }
    std::string countText;
    if (kind.empty()) {
        // Not sold in the shop: its goods, the first one's picture on the pack.
        const PayJsonData& pay = PayJsonData::Instance();
        const auto icons = pay.GetGiftItemsIconArr(t);
        const auto counts = pay.GetGiftItemsCountsArr(t);
        if (!icons.empty()) {
            kind = icons[0];
            count = counts[0];
        }
        // Several goods become one line, such as "500 Coins  +  3 Gems". A single good leaves
        // countText empty and is written below as a count, such as "X500".
        if (icons.size() > 1) countText = OfferGoodsText(t, "  +  ");
    }
    packPicture->SetSpriteName(picture);
    if (packKind) {
        // With neither a shop slot nor any goods there is no kind, and the small icon hides.
        packKind->gameObject()->SetActive(!kind.empty());
        if (!kind.empty()) packKind->SetSpriteName(kind);
    }
    // A line of goods wins over "Permanent", and that over the count; a count of 0 shows no text.
    if (countText.empty())
        countText = permanent ? "Permanent" : count > 0 ? "X" + uikit::Thousands(count) : "";
    if (packCount) {
        // "Permanent" has 9 characters and keeps size 44, while "500 Coins  +  3 Gems" has 20 and
        // drops to 27.
        packCount->SetFontSize(countText.size() > 12 ? kPackGoodsSize : kPackCountSize);
        packCount->SetText(countText);
    }
}

void PayOfferBox::SetCancelBt(bool state) {
    if (cancelBtn) cancelBtn->gameObject()->SetActive(state);
    // Only x changes when making room for cancel; without it the button returns to the place Init
    // kept, whatever the layout was.
    if (buyBtn)
        buyBtn->transform()->SetLocalPosition(
            state ? engine::Vector3(kBuyBesideCancelX, buyHome_.y, buyHome_.z) : buyHome_);
}

void PayOfferBox::BuyOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    CollectInfoEvent::SendGiftEvent(eventType, CollectInfoEvent::GiftEventType::Click);
    // Copied because the result may come after this box has been given another entry; the callback
    // compares the copy with the current payType.
    const PayType t = payType;
    PayBuildPayManage::Instance().Pay(
        static_cast<int>(t),
        [t, self = engine::Ref<PayOfferBox>(this)](const std::string& result) {
            // A paid purchase is reported even when the box is gone, then under the general Pay
            // event type.
            if (result == "Success")
                CollectInfoEvent::SendGiftEvent(self ? self->eventType : CollectInfoEvent::EventType::Pay,
                                                CollectInfoEvent::GiftEventType::Pay);
            // A result for a destroyed box, or for an entry it no longer offers, does not close it
            // or call OnGranted.
            if (self && self->payType == t) self->PayCallBack(result);
        },
        GrantModel());
}

void PayOfferBox::PayCallBack(const std::string& result) {
    if (result != "Success") return;  // the offer stays open
    AudioManger::Instance()->PlaySound(SoundName::CashMachine);
    // The box closes before OnGranted runs. If the player closed it while the purchase was under
    // way, Hide returns at once and OnGranted still runs.
    Hide();
    OnGranted();
}

void PayOfferBox::CloseOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}

void PayOfferBox::CancelOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

void PayOfferBox::Back() {
    // The back key takes the cancel path, with its sound, even where the cancel button is hidden.
    CancelOnClick();
}

void PayOfferBox::Hide() {
    // Several paths can ask for closing, such as a close click followed by a late "Success"; only
    // the first after a Show has an effect.
    if (!open_) return;
    // Cleared before the calls below, so a Hide that comes back from one of them ends at the test
    // above.
    open_ = false;
    UIBoxBase::Hide();
    HideModule();
}
