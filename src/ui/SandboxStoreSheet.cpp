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
#include "services/PayUIConfigurator.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

using Outcome = platform::SandboxStore::Outcome;

namespace {

// Layout, design units.
constexpr engine::Vector2 kPanel{660, 470};
constexpr float kProductY = 120, kGoodsY = 62, kPriceY = 2, kNoteY = -62;
constexpr float kButtonsY = -140, kButtonGap = 130;
constexpr engine::Vector2 kButton{230, 84};
constexpr float kFailY = -215;

std::string GoodsText(PayType t) {
    const PayJsonData& pay = PayJsonData::Instance();
    const auto names = pay.GetGiftItemsNameArr(t);
    const auto counts = pay.GetGiftItemsCountsArr(t);
    std::string out;
    for (size_t i = 0; i < names.size() && i < counts.size() && i < 4; ++i) {
        if (!out.empty()) out += ", ";
        out += std::to_string(counts[i]) + " " + names[i];
    }
    if (names.size() > 4) out += ", ...";
    return out;
}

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
    // Two plates make the sheet opaque: the offer under it does not show through.
    uikit::Sprite(r, "Backing", "kit_panel", {0, 0}, kPanel, true);
    engine::Transform* panel = uikit::Panel(r, kPanel, "Sandbox Store");
    sheet->product_ = uikit::Label(panel, "Product", "", 40, {0, kProductY}, uikit::kTextGold);
    sheet->goods_ = uikit::TextBlock(panel, "Goods", "", 26, {0, kGoodsY}, {580, 60});
    sheet->price_ = uikit::Label(panel, "Price", "", 50, {0, kPriceY});
    uikit::TextBlock(panel, "Note", "Test purchase: no real money moves and nothing is charged.", 24,
                     {0, kNoteY}, {580, 60}, engine::Color(0.72f, 0.8f, 0.95f));
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {kButtonGap, kButtonsY}, kButton, "Buy", 38, [ref] {
        if (ref) ref->Choose(Outcome::Bought);
    });
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {-kButtonGap, kButtonsY}, kButton, "Cancel", 38, [ref] {
        if (ref) ref->Choose(Outcome::Canceled);
    });
    uikit::Button(panel, "FailBtn", uikit::kRed, {0, kFailY}, {320, 50}, "Try a failed payment", 22, [ref] {
        if (ref) ref->Choose(Outcome::Failed);
    });

    root->SetLayerRecursively(UILayers::kOverlay);
    root->SetActive(false);
    Instance = sheet;
    platform::SandboxStore::SetPresenter(
        [](const std::string& productId, platform::SandboxStore::Answer answer) {
            SandboxStoreSheet* s = Instance.get();
            return s && s->Present(productId, std::move(answer));
        },
        [] {
            if (SandboxStoreSheet* s = Instance.get()) s->Dismiss();
        });
    return sheet;
}

bool SandboxStoreSheet::Present(const std::string& productId, platform::SandboxStore::Answer answer) {
    if (open_) Dismiss();
    const auto entry = static_cast<PayType>(GoogleIAP::GetPayIndex(productId));
    std::string title = PayJsonData::Instance().GetGiftTitle(entry);
    product_->SetText(title.empty() ? productId : title);
    goods_->SetText(GoodsText(entry));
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
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(outcome);
}

void SandboxStoreSheet::Dismiss() {
    if (!open_) return;
    Close();
    answer_ = nullptr;
}
