// The gift offers' boxes: their layouts (one row each) and the hot sale.
#include <string>

#include "audio/AudioManger.h"
#include "data/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "ui/GiftOffers.h"
#include "ui/GiftPackageControllor.h"
#include "ui/OfferSprites.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIKit.h"

using engine::GameObject;
using engine::Vector2;
using M = UISceneModuleType;

namespace {

// ---- the hot sale's layout ----

constexpr Vector2 kHotSalePanel{960, 540};
// Centre to centre: cards 280 wide leave 20 between them, and three of them reach from -440 to
// 440, inside the panel's -480 to 480.
constexpr float kCardGap = 300;
constexpr Vector2 kCard{280, 400};
constexpr float kCardY = -20;

// Has to match the node names BuildHotSale gives, since Refresh finds the cards by this path and
// skips one it cannot find. Card 2 is "Panel/Cards/Card2".
std::string CardPath(int card) {
    return "Panel/Cards/Card" + std::to_string(card);
}

// Makes the cards with empty texts and a default picture; Refresh fills them each time the box
// shows. Renaming a child here means renaming it there too.
void BuildHotSale(GameObject* root) {
    uikit::ScreenDim(root->transform());
    engine::Transform* panel = OfferPanel(root->transform(), kHotSalePanel, "Hot Sale");
    engine::Transform* cards = uikit::Node(panel, "Cards", {0, kCardY})->transform();
    auto* box = root->AddComponent<HotSale>();
    // The buttons hold this Ref and test it before use, so a click that outlives the box does
    // nothing.
    auto ref = engine::Ref<HotSale>(box);
    for (int i = 0; i < static_cast<int>(HotSale::kEntries.size()); ++i) {
        // Cards 0, 1 and 2 land at x -300, 0 and 300. The 1.0f centres exactly three entries;
        // another number of kEntries needs another offset.
        engine::Transform* card = uikit::Sprite(cards, "Card" + std::to_string(i), "shop_card",
                                                {kCardGap * (i - 1.0f), 0}, kCard, true)
                                      ->transform();
        uikit::Label(card, "Title", "", 28, {0, 165}, uikit::kTextGold);
        uikit::Sprite(card, "Picture", "pack_gift", {0, 85}, {120, 120});
        uikit::TextBlock(card, "Goods", "", 24, {0, -22}, {250, 100});
        uikit::TextBlock(card, "Hint", "", 20, {0, -98}, {250, 44}, engine::Color(1, 0.8f, 0.55f));
        uikit::Button(card, "BuyBtn", uikit::kGreen, {0, -160}, {200, 70}, "Buy", 32, [ref, i] {
            if (ref) ref->BuyOnClick(i);
        });
    }
    uikit::CloseButton(panel, {kHotSalePanel.x * 0.5f - 24, kHotSalePanel.y * 0.5f - 24}, [ref] {
        if (!ref) return;
        AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
        ref->Hide();
    });
    AddOfferTween(root);
}

// Registers a builder that lays out the offer and then adds the Box component. The layout is
// captured by value, so the builder can run after the caller's temporary is gone.
template <typename Box>
void RegisterOffer(M module, OfferLayout layout) {
    uikit::RegisterBox(module, [layout](GameObject* root) {
        BuildOfferLayout(root, layout);
        root->AddComponent<Box>();
    });
}

}  // namespace

// ---- the hot sale ----

void HotSale::Init() {
    UIBoxBase::Init();
}

void HotSale::Show() {
    open_ = true;
    UIBoxBase::Show();
    Refresh();
    CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_LimitTime,
                                    CollectInfoEvent::GiftEventType::Show);
}

// Called by Show and again after a successful purchase, so that an entry whose state or price text
// has changed shows it at once.
void HotSale::Refresh() {
    const PayJsonData& pay = PayJsonData::Instance();
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
        const PayType t = kEntries[i];
        engine::Transform* card = uikit::Find(transform(), CardPath(i));
        if (!card) continue;
        // A hidden card keeps its place: the others do not move up, and its texts are filled all
        // the same.
        card->gameObject()->SetActive(pay.GetIsActivedState(t));
        uikit::SetText(card, "Title", pay.GetGiftTitle(t));
        uikit::SetText(card, "Goods", OfferGoodsText(t, "\n"));
        uikit::SetText(card, "Hint", pay.GetHintText1(t));
        uikit::SetText(card, "BuyBtn/Label", PayUIConfigurator::BuyButtonText(t));
        // Stays the picture when the entry has no shop slot or the lookup throws, so a missing
        // icon does not keep the remaining cards from being filled.
        std::string picture = "pack_gift";
        try {
            if (auto slot = ShopData::Instance().GetIndex(t))
                picture = ShopData::Instance().GetGiftIcon(*slot);
        } catch (const std::exception&) {
        }
        if (engine::Transform* p = uikit::Find(card, "Picture"))
            p->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(picture);
    }
}

void HotSale::BuyOnClick(int card) {
    if (card < 0 || card >= static_cast<int>(kEntries.size())) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    const PayType t = kEntries[card];
    // The answer may come after the box is gone: the sound plays regardless, but the cards are
    // refreshed only if the box still exists. Any answer other than "Success" leaves everything as
    // it was.
    PayBuildPayManage::Instance().Pay(static_cast<int>(t),
                                      [self = engine::Ref<HotSale>(this)](const std::string& r) {
                                          if (r != "Success") return;
                                          AudioManger::Instance()->PlaySound(SoundName::CashMachine);
                                          if (self) self->Refresh();
                                      });
}

void HotSale::Hide() {
    // Makes Hide act once per Show; a repeated call returns before it reaches HideModule again.
    if (!open_) return;
    open_ = false;
    UIBoxBase::Hide();
    HideModule();
}

void HotSale::Back() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

// ---- templates ----

void RegisterGiftBoxes() {
    RegisterOfferSprites();
    RegisterOffer<GiftPackageControllor>(M::GiftPackage,
                                         {.panel = {720, 540}, .itemSlots = 0, .countdown = true});
    // An empty layout keeps OfferLayout's defaults; the other rows replace only the fields they
    // name.
    RegisterOffer<NewPlayerGiftControllor>(M::NewPlayerGift, {});
    RegisterOffer<DoubleCoinControllor>(M::DoubleCoin, {.panel = {720, 540}, .itemSlots = 0});
    RegisterOffer<ThreeStarControllor>(M::ThreeStar, {.itemSlots = 3});
    RegisterOffer<FourStarControllor>(M::FourStar, {.itemSlots = 3});
    RegisterOffer<PassGiftControllor>(M::PassGift, {.itemSlots = 3});
    RegisterOffer<DiscountGiftControllor>(M::DiscountGift, {.itemSlots = 3});
    RegisterOffer<MonthCardGiftControllor>(M::MonthCardGift, {.panel = {720, 540}, .itemSlots = 0});
    RegisterOffer<StrengthControllor>(M::Strength, {.panel = {720, 540}, .itemSlots = 0});
    // Registered directly because BuildHotSale adds its own component and needs no OfferLayout.
    uikit::RegisterBox(M::HotSale, BuildHotSale);
}
