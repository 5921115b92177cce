// The shop and its slots, the shop's confirmation, the remove-ads offer and the video boxes:
// their layouts and behaviour.
#include <exception>
#include <string>

#include "audio/AudioManger.h"
#include "data/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/AdManager.h"
#include "services/CollectInfoEvent.h"
#include "services/GAManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayGrant.h"
#include "services/PayJsonData.h"
#include "ui/PayOfferBox.h"
#include "ui/PayUIConfigurator.h"
#include "ui/PlatformSetting.h"
#include "ui/RemoveAdsController.h"
#include "ui/ShopControllor.h"
#include "ui/ShopSecondSureControllor.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"
#include "ui/VideoGiftBoxes.h"

using engine::GameObject;
using engine::Vector2;
using M = UISceneModuleType;

namespace {

// ---- layouts ----

constexpr Vector2 kShopPanel{1000, 520};
// The row of cards sits 10 units below the panel's centre, so the 330-high cards run from -175 to
// 155 inside a panel that reaches 260 either way.
constexpr float kShopItemsY = -10;
constexpr Vector2 kCard{176, 330};
// Card offsets are measured from the card's centre. The picture, 132 high at 82, spans 16 to 148,
// and the buy button, 66 high at -120, ends at -153, 12 units above the card's lower edge at -165.
constexpr Vector2 kCardPicture{0, 82};
constexpr float kCardPictureSize = 132, kCardNameY = -4, kCardKindY = -52, kCardKindSize = 46;
constexpr float kCardBuyY = -120;
constexpr Vector2 kCardBuy{150, 66};
// The count of a kind, and "Permanent", beside the kind's picture.
constexpr float kCountX = 24, kPermanentX = 4, kKindX = -52;

// The same name serves RegisterShopBoxes, which registers the template, and ShopControllor::Init,
// which spawns from it.
constexpr const char* kShopItemTemplate = "ShopItem";

// Builds a card with placeholder texts and icons; ShopItem::Refresh fills it later and finds the
// children by the names given here. Count and Permanent are both built, and Refresh shows one of
// them according to the kind.
GameObject* BuildShopItem(std::string_view name, engine::Transform* parent) {
    GameObject* root = uikit::Node(parent, std::string(name));
    engine::Transform* card =
        uikit::Sprite(root->transform(), "Card", "shop_card", {0, 0}, kCard, true)->transform();
    uikit::Sprite(card, "GiftIcon", "pack_gift", kCardPicture, {kCardPictureSize, kCardPictureSize});
    engine::UILabel* title = uikit::TextBlock(card, "Name", "", 24, {0, kCardNameY}, {kCard.x - 16, 56});
    title->color = uikit::kTextGold;
    uikit::Sprite(card, "KindIcon", "coin_icon", {kKindX, kCardKindY}, {kCardKindSize, kCardKindSize});
    uikit::Label(card, "Count", "", 30, {kCountX, kCardKindY});
    uikit::Label(card, "Permanent", "Permanent", 24, {kPermanentX, kCardKindY},
                 engine::Color(1, 0.85f, 0.4f));
    auto* item = root->AddComponent<ShopItem>();
    // The button holds a Ref and tests it, so a press after the item is gone does nothing.
    uikit::Button(card, "BuyBtn", uikit::kGreen, {0, kCardBuyY}, kCardBuy, "Buy", 30,
                  [ref = engine::Ref<ShopItem>(item)] {
                      if (ref) ref->GetButtonOnClick();
                  });
    return root;
}

// Builds the frame with an empty "Items" node. The cards are spawned into that node by
// ShopControllor::Init, because their number comes from the shop table.
void BuildShop(GameObject* root) {
    engine::Transform* panel = OfferPanel(root->transform(), kShopPanel, "Shop");
    uikit::Node(panel, "Items", {0, kShopItemsY});
    uikit::Label(panel, "Note", "Packs go straight to your garage.", 22, {0, -kShopPanel.y * 0.5f + 28},
                 engine::Color(0.72f, 0.8f, 0.95f));
    auto* shop = root->AddComponent<ShopControllor>();
    uikit::CloseButton(panel, {kShopPanel.x * 0.5f - 24, kShopPanel.y * 0.5f - 24},
                       [ref = engine::Ref<ShopControllor>(shop)] {
                           if (!ref) return;
                           AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
                           ref->Hide();
                       });
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::TopToBottom;
    tween->HideTweenMode = _HideTweenMode::BottomToTop;
}

void BuildRemoveAds(GameObject* root) {
    // Zero item slots: the offer has no goods to list, so the picture carries the message.
    BuildOfferLayout(root, {.panel = {680, 520}, .itemSlots = 0});
    // The pack is a video, struck through.
    if (engine::Transform* pack = uikit::Find(root->transform(), "Panel/Pack")) {
        // Picture is used without a null check, so the layout must give the pack a child of that
        // name.
        uikit::Find(pack, "Picture")
            ->gameObject()
            ->GetComponent<engine::UISprite>()
            ->SetSpriteName("video_icon");
        uikit::Sprite(pack, "Struck", "no_entry", {0, 112}, {200, 200});
    }
    root->AddComponent<RemoveAdsController>();
}

}  // namespace

// ---- a slot ----

void ShopItem::Init(int slot) {
    // The index is stored before the lookup so that Refresh and the purchase event name the right
    // slot even when the lookup throws. In that case payType keeps the value it had and the error
    // is logged.
    index = slot;
    try {
        payType = ShopData::Instance().GetPayJsonType(slot);
    } catch (const std::exception& e) {
        engine::Log::Errorf("shop slot {}: {}", slot, e.what());
    }
    Refresh();
}

void ShopItem::Refresh() {
    engine::Transform* card = uikit::Find(transform(), "Card");
    if (!card) return;
    // These defaults are what a card shows when its row cannot be read: a gift picture and a coin
    // kind. The three reads share one try block, so values read before the throw are kept; if
    // GetItemType fails, both icons are already the table's.
    std::string giftIcon = "pack_gift", kindIcon;
    ItemType kind = ItemType::Coin;
    try {
        const ShopData& shop = ShopData::Instance();
        giftIcon = shop.GetGiftIcon(index);
        kindIcon = shop.GetIconName(index);
        kind = shop.GetItemType(index);
    } catch (const std::exception& e) {
        engine::Log::Errorf("shop slot {}: {}", index, e.what());
    }
    // DoubleCoin is the permanent kind: it has no count, so the kind icon and number give way to
    // the "Permanent" label. Once the record's flag is 1 the card counts as activated, which
    // disables the button and replaces its price.
    const bool permanent = kind == ItemType::DoubleCoin;
    const bool activated = permanent && PlayerData::Instance().GetForeverDoubleCoin() == 1;
    uikit::Find(card, "GiftIcon")->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(giftIcon);
    uikit::SetText(card, "Name", PayJsonData::Instance().GetGiftTitle(payType));
    engine::Transform* kindTransform = uikit::Find(card, "KindIcon");
    kindTransform->gameObject()->SetActive(!permanent);
    // An empty name leaves the sprite as it is instead of setting a blank one.
    if (!kindIcon.empty())
        kindTransform->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(kindIcon);
    uikit::Find(card, "Count")->gameObject()->SetActive(!permanent);
    uikit::SetText(card, "Count", uikit::Thousands(PayGrant::ShopSlotCount(index)));
    uikit::Find(card, "Permanent")->gameObject()->SetActive(permanent);
    engine::UIButton* buy = uikit::FindButton(card, "BuyBtn");
    buy->SetEnabled(!activated);
    // The price reads as on every offer of the entry.
    uikit::SetText(card, "BuyBtn/Label", activated ? "Activated" : PayUIConfigurator::BuyButtonText(payType));
}

// Takes one of two routes. If the Shop entry is marked active and the confirmation box can be had,
// the slot is handed to that box and this method stops. Otherwise, including when there is no
// module manager or the box has another type, the payment starts straight away.
void ShopItem::GetButtonOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Shop, {"Slot", std::to_string(index)});
    if (PayJsonData::Instance().GetIsActivedState(PayType::Shop)) {
        UIModuleManager* m = UIModuleManager::Current();
        auto* sure = m ? dynamic_cast<ShopSecondSureControllor*>(m->GetBox(M::ShopSecondSure)) : nullptr;
        if (sure) {
            // The slot goes in before the box is shown, so its payType already matches the card
            // when it opens.
            sure->InitData(index);
            m->ShowModule(M::ShopSecondSure);
            return;
        }
    }
    // The payment may answer after the card is gone, so the callback checks its Ref first.
    PayBuildPayManage::Instance().Pay(static_cast<int>(payType),
                                      [self = engine::Ref<ShopItem>(this)](const std::string& r) {
                                          if (self) self->PayCallBack(r);
                                      });
}

void ShopItem::PayCallBack(const std::string& result) {
    // Any other result leaves the shop as it was, with no sound and no refresh.
    if (result != "Success") return;
    AudioManger::Instance()->PlaySound(SoundName::CashMachine);
    // The whole row is refreshed, not just this card, because the card texts depend on the
    // player's record as well as on the slot.
    if (ShopControllor::Instance) ShopControllor::Instance->RefreshItems();
}

// ---- the shop ----

void ShopControllor::Init() {
    // Spawns one card per row of the shop table. A table that cannot be read gives zero rows, and
    // a missing "Items" node skips the loop, so the shop then opens without cards. The base Init
    // runs last, when the cards are already in the tree.
    engine::Transform* container = uikit::Find(transform(), "Panel/Items");
    engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
    items.clear();
    int rows = 0;
    try {
        rows = ShopData::Instance().GetDataRow();
    } catch (const std::exception& e) {
        engine::Log::Errorf("shop table: {}", e.what());
    }
    // Slots count from 1 while positions count from 0: slot 1 stands at FirstItemPosX and slot 3
    // two ItemLength further along.
    for (int i = 1; i <= rows && container; ++i) {
        GameObject* go =
            pool.Spawn(kShopItemTemplate, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), container);
        if (!go) break;
        // Position and scale are set again in the container's own space, so a card taken from the
        // pool does not depend on the transform it arrives with.
        go->transform()->SetLocalPosition({FirstItemPosX + ItemLength * static_cast<float>(i - 1), 0, 0});
        go->transform()->SetLocalScale(engine::Vector3(1.0f));
        // The card and its children take the shop's layer, so they are drawn with the box that
        // holds them.
        go->SetLayerRecursively(gameObject()->layer());
        auto* item = go->GetComponent<ShopItem>();
        item->Init(i);
        items.emplace_back(item);
    }
    UIBoxBase::Init();
}

void ShopControllor::Show() {
    open_ = true;
    UIBoxBase::Show();
    // The cards are reread at each opening, since the record may have changed while the shop was
    // closed.
    RefreshItems();
}

void ShopControllor::RefreshItems() {
    for (const auto& item : items)
        if (item) item->Refresh();
}

void ShopControllor::Hide() {
    // A second Hide, for example from the close button after Back, stops here, so the base Hide
    // and HideModule run once per Show.
    if (!open_) return;
    open_ = false;
    UIBoxBase::Hide();
    HideModule();
}

void ShopControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

// ---- the confirmation ----

void ShopSecondSureControllor::InitData(int slot) {
    // Called by the card before the box opens. On a failed lookup payType keeps its earlier value
    // and the error is logged, as in ShopItem::Init.
    index = slot;
    try {
        payType = ShopData::Instance().GetPayJsonType(slot);
    } catch (const std::exception& e) {
        engine::Log::Errorf("shop slot {}: {}", slot, e.what());
    }
}

void ShopSecondSureControllor::OnGranted() {
    // A purchase made through this box does not pass through ShopItem::PayCallBack, so the cards
    // are refreshed from here, provided the shop exists.
    if (ShopControllor::Instance) ShopControllor::Instance->RefreshItems();
}

// ---- remove ads ----

void RemoveAdsController::OnGranted() {
    // The record is saved before the menu is told, so the button is hidden after the save call.
    // The hand-off may be unset, hence the test.
    PlayerData::Instance().SaveData();
    if (onAdsRemoved) onAdsRemoved();
}

// ---- the video boxes ----

std::string VideoGiftBox::IconFor(const std::string& iconName) const {
    // The coin and jewel icons are swapped for coin_2 and jewel_2 in the video boxes; other names
    // pass through unchanged.
    if (iconName == "coin_icon") return "coin_2";
    if (iconName == "jewel_icon") return "jewel_2";
    return iconName;
}

void VideoGiftBox::Show() {
    PayOfferBox::Show();
    CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_4Star,
                                    CollectInfoEvent::GiftEventType::Show);
}

// Watching a video takes the place of paying: nothing is granted here, and the goods come from
// VideoCallBack when the ad manager runs the callback. The Ref covers a box that is gone by the
// time the video ends.
void VideoGiftBox::BuyOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    AdManager::Ins()->ShowRewardedAd([self = engine::Ref<VideoGiftBox>(this)] {
        if (self) self->VideoCallBack();
    });
}

void VideoGiftBox::VideoCallBack() {
    // The grant comes before Hide, so the goods are given while the box is still open.
    PayGrant::Grant(payType);
    Hide();
}

// Restyles the first hint for the pay version, hides the second and leaves the cancel button to
// the base. Without a PlatformSetting the version counts as LiBaoBai, which gives a white face;
// versions other than the two named keep the label's own colours.
void FreeEnergyControllor::SetCancelBt(bool state) {
    const PayVersionItemType version =
        PlatformSetting::Instance ? PlatformSetting::Instance->payVersionType : PayVersionItemType::LiBaoBai;
    if (textHint1 && (version == PayVersionItemType::LiBaoHei || version == PayVersionItemType::LiBaoBai)) {
        // Turns 0 to 255 channels into the engine's 0 to 1 range: 255, 172, 0 becomes about 1,
        // 0.675, 0.
        auto rgba = [](int r, int g, int b, int a) {
            return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        };
        const bool hei = version == PayVersionItemType::LiBaoHei;
        const engine::Color face = hei ? rgba(255, 172, 0, 255) : rgba(255, 255, 255, 255);
        // The colour and both gradient ends get the same value, which makes the face one flat
        // colour.
        textHint1->color = textHint1->gradientTop = textHint1->gradientBottom = face;
        if (textHint1->shadow) textHint1->shadowColor = hei ? rgba(54, 182, 201, 0) : rgba(30, 105, 190, 0);
        if (textHint1->outline)
            textHint1->outlineColor = hei ? rgba(214, 98, 30, 255) : rgba(31, 125, 185, 255);
        // The colours were written straight into the fields, so the label has to be told that it
        // changed.
        textHint1->MarkChanged();
    }
    if (textHint2) textHint2->gameObject()->SetActive(false);
    PayOfferBox::SetCancelBt(state);
}

void FreeStarControllor::Show() {
    VideoGiftBox::Show();
    // Set after the base Show, so that it replaces whatever text the button had by then.
    if (textPayBt) textPayBt->SetText("Watch");
}

void FreeStarControllor::VideoCallBack() {
    // The base call grants the goods and hides the box first; the analytics event follows.
    VideoGiftBox::VideoCallBack();
    GAManager::CallEvent(GA_EventType::Gift_Video, "");
}

// ---- templates ----

void RegisterShopBoxes() {
    // The card goes to the engine's templates, from which the pool spawns it by name, while the
    // boxes are registered under their module types. The confirmation is given no item slots and
    // the two video boxes three each.
    engine::Templates::Register(kShopItemTemplate, BuildShopItem);
    uikit::RegisterBox(M::Shop, BuildShop);
    uikit::RegisterBox(M::ShopSecondSure, [](GameObject* root) {
        BuildOfferLayout(root, {.panel = {660, 520}, .itemSlots = 0});
        root->AddComponent<ShopSecondSureControllor>();
    });
    uikit::RegisterBox(M::RemoveAds, BuildRemoveAds);
    uikit::RegisterBox(M::FreeEnergy, [](GameObject* root) {
        uikit::ScreenDim(root->transform());  // the module keeps the dimming under it
        BuildOfferLayout(root, {.panel = {700, 520}, .itemSlots = 3, .cancelText = "Later"});
        root->AddComponent<FreeEnergyControllor>();
    });
    uikit::RegisterBox(M::FreeStar, [](GameObject* root) {
        uikit::ScreenDim(root->transform());  // the module keeps the dimming under it
        BuildOfferLayout(root, {.panel = {700, 520}, .itemSlots = 3, .cancelText = "Later"});
        root->AddComponent<FreeStarControllor>();
    });
}
