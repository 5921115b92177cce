/*
 * Shows a test purchase to the player and hands the choice back to the sandbox store. Install
 * builds the hidden sheet once and registers three callbacks with the store: present a product,
 * dismiss it, show a notice. Present fills in the texts, keeps the store's answer callback and
 * takes the input grab. A button or the Escape key then leads to Choose, which closes the sheet
 * and runs the answer, while Dismiss closes it and drops the answer. open_ guards both, so a late
 * press finds nothing to answer.
 */
#include "ui/SandboxStoreSheet.h"

#include <exception>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "services/GoogleIAP.h"
#include "services/PayJsonData.h"
#include "ui/Notice.h"
#include "ui/PayOfferBox.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

using Outcome = platform::SandboxStore::Outcome;

namespace {

// Layout, design units. The sheet rises from the bottom edge, as a phone's store does, so that
// the offer that asked for it stays in sight above it.
constexpr engine::Vector2 kPanel{900, 370};
// The panel's centre: -360 + 185 + 12 = -163, which puts its lower edge at -348, 12 units above
// -360.
constexpr float kPanelY = -360 + kPanel.y * 0.5f + 12;
constexpr float kProductY = 110, kGoodsY = 62, kPriceY = 6, kNoteY = -50;
// Buy and Cancel, 230 wide, sit at +300 and -300, so their inner edges are at 185 either side. The
// 300-wide fail button reaches 150, which leaves gaps of 35.
constexpr float kButtonsY = -122, kButtonX = 300;
constexpr engine::Vector2 kButton{230, 84};
constexpr engine::Vector2 kFailButton{300, 60};

}  // namespace

SandboxStoreSheet* SandboxStoreSheet::Install(engine::Transform* parent) {
    if (SandboxStoreSheet* existing = Instance.get()) return existing;
    engine::GameObject* root = uikit::Node(parent, "SandboxStoreSheet");
    root->AddComponent<engine::UIPanel>()->sortingOrder = 310;
    engine::Transform* r = root->transform();
    auto* sheet = root->AddComponent<SandboxStoreSheet>();
    auto ref = engine::Ref<SandboxStoreSheet>(sheet);

    engine::UISprite* backdrop = uikit::Sprite(r, "Backdrop", "white", {0, 0}, {6000, 3000});
    backdrop->color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    backdrop->gameObject()->AddComponent<engine::UITouchArea>();  // swallows every touch
    engine::Transform* sheetRoot = uikit::Node(r, "Sheet", {0, kPanelY})->transform();
    engine::Transform* panel = OfferPanel(sheetRoot, kPanel, "Sandbox Store");
    sheet->product_ = uikit::Label(panel, "Product", "", 40, {0, kProductY}, uikit::kTextGold);
    sheet->goods_ = uikit::TextBlock(panel, "Goods", "", 26, {0, kGoodsY}, {820, 40});
    sheet->price_ = uikit::Label(panel, "Price", "", 54, {0, kPriceY});
    uikit::TextBlock(panel, "Note", "Test purchase: no real money moves and nothing is charged.", 24,
                     {0, kNoteY}, {820, 40}, engine::Color(0.72f, 0.8f, 0.95f));
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {kButtonX, kButtonsY}, kButton, "Buy", 38, [ref] {
        if (ref) ref->Choose(Outcome::Bought);
    });
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {-kButtonX, kButtonsY}, kButton, "Cancel", 38, [ref] {
        if (ref) ref->Choose(Outcome::Canceled);
    });
    uikit::Button(panel, "FailBtn", uikit::kRed, {0, kButtonsY}, kFailButton, "Try a failed payment", 22,
                  [ref] {
                      if (ref) ref->Choose(Outcome::Failed);
                  });

    root->SetLayerRecursively(UILayers::kOverlay);
    root->SetActive(false);
    Instance = sheet;
    // The callbacks look Instance up at the time of the call instead of keeping the pointer. With
    // the sheet gone, presenting returns false and dismissing does nothing.
    platform::SandboxStore::SetPresenter(
        [](const std::string& productId, platform::SandboxStore::Answer answer) {
            SandboxStoreSheet* s = Instance.get();
            return s && s->Present(productId, std::move(answer));
        },
        [] {
            if (SandboxStoreSheet* s = Instance.get()) s->Dismiss();
        },
        [](const std::string& text) { ShowNotice(text, 5.0f); });
    return sheet;
}

bool SandboxStoreSheet::Present(const std::string& productId, platform::SandboxStore::Answer answer) {
    // A sheet still open for an earlier product is dismissed first: its answer is dropped without
    // being run, and its grab is released before the new Take.
    if (open_) Dismiss();
    const auto entry = static_cast<PayType>(GoogleIAP::GetPayIndex(productId));
    std::string title = PayJsonData::Instance().GetGiftTitle(entry);
    // An entry without a title shows the raw product id, so the line is not left blank.
    product_->SetText(title.empty() ? productId : title);
    goods_->SetText(OfferGoodsText(entry, ", ", 4));
    price_->SetText("$" + PayUIConfigurator::PriceText(PayUIConfigurator::Price(entry)));
    answer_ = std::move(answer);
    open_ = true;
    gameObject()->SetActive(true);
    grab_.Take();  // only the sheet takes touches and the back key while it is open
    return true;
}

void SandboxStoreSheet::Update() {
    if (open_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Choose(Outcome::Canceled);
}

void SandboxStoreSheet::Close() {
    open_ = false;
    gameObject()->SetActive(false);
    grab_.Release();
}

void SandboxStoreSheet::Choose(Outcome outcome) {
    if (!open_) return;
    Close();
    // The store's own word on the payment, as a phone's store gives it; the goods are the game's.
    if (outcome == Outcome::Bought) ShowNotice("Payment complete (test purchase)");
    if (outcome == Outcome::Failed) ShowNotice("Payment failed: nothing was charged");
    // The answer is moved out and the member cleared before the call, because the callback may
    // present another product. Clearing afterwards would wipe the answer that the new Present had
    // just stored.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(outcome);
}

void SandboxStoreSheet::Dismiss() {
    if (!open_) return;
    Close();
    answer_ = nullptr;
}
