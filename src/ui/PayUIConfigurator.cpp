/*
 * Applies one pay entry's look to labels and sprites that a box hands over, holding no state of
 * its own. The main routine reads the price and the button text once, then feeds both into the
 * button and the hints, so all of them show the same amount. The price mark stays in the texts
 * until the last step, where it is swapped for the number. A failed pay table lookup is logged and
 * replaced by a zero price or an empty text, so styling goes on.
 */
#include "ui/PayUIConfigurator.h"

#include <fmt/format.h>

#include <exception>

#include "data/PayData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/PayJsonData.h"
#include "ui/PlatformSetting.h"

namespace {

constexpr std::string_view kPriceMark = "￥";

struct HintStyle {
    bool active;
    std::string text;
    float fontSize;
    std::optional<engine::Color> color, shadow, outline;
};

// Text and style are set on a hidden label too. A font size of 0 or less, or a colour without a
// value, keeps what the label already has.
void ApplyHint(engine::UILabel* label, const HintStyle& s, float price) {
    if (!label) return;
    label->gameObject()->SetActive(s.active);
    if (s.fontSize > 0.0f) label->SetFontSize(s.fontSize);
    if (s.color) {
        // Both gradient ends get the same colour, so no earlier gradient shows through.
        label->color = *s.color;
        label->gradientTop = *s.color;
        label->gradientBottom = *s.color;
    }
    if (s.shadow && label->shadow) label->shadowColor = *s.shadow;
    if (s.outline && label->outline) label->outlineColor = *s.outline;
    label->SetText(PayUIConfigurator::WithPrice(s.text, price));
    // The colours above are plain field writes, so the label has to be told that it changed.
    label->MarkChanged();
}

void ApplyDesc(engine::UILabel* label, bool active, const std::string& text) {
    if (!label) return;
    label->gameObject()->SetActive(active);
    label->SetText(text);
}

}  // namespace

float PayUIConfigurator::Price(PayType t) {
    try {
        return PayData::Instance().GetCost(t);
    } catch (const std::exception& e) {
        engine::Log::Errorf("pay table: no price for entry {}: {}", static_cast<int>(t), e.what());
        return 0.0f;
    }
}

std::string PayUIConfigurator::PriceText(float price) {
    return fmt::format("{}", price);
}

// Only the source text is searched, never the inserted price. With price 6, "Buy ￥ now" becomes
// "Buy 6 now"; a text without the mark comes back unchanged.
std::string PayUIConfigurator::WithPrice(std::string_view text, float price) {
    const std::string p = PriceText(price);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(kPriceMark, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start)).append(p);
        // The mark takes several bytes in UTF-8, so the search resumes after its whole length.
        start = at + kPriceMark.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string PayUIConfigurator::ButtonText(PayType t) {
    const PayJsonData& pay = PayJsonData::Instance();
    if (!pay.GetJsonCtrlBt()) {
        try {
            return PayData::Instance().GetPayBtName(t);
        } catch (const std::exception& e) {
            engine::Log::Errorf("pay table: {}", e.what());
            return {};
        }
    }
    if (const PlatformSetting* settings = PlatformSetting::Instance.get()) {
        const std::string& platformText = settings->payButtonText;
        // An empty text or "0" means the platform gave none, and the configuration's text is used
        // instead.
        if (settings->payVersionType != PayVersionItemType::ShenHe && !platformText.empty() &&
            platformText != "0")
            return platformText;
    }
    return pay.GetButtonText(t);
}

void PayUIConfigurator::PayUIConfig(PayType t, const Parts& parts,
                                    const std::function<void(bool)>& setCancelBt) {
    const PayJsonData& pay = PayJsonData::Instance();
    const float price = Price(t);
    const std::string button = ButtonText(t);
    std::string hint1 = pay.GetHintText1(t);
    // The button text goes in with its mark unreplaced; ApplyHint fills in the price later.
    if (pay.GetHintTextDependOnBt()) hint1 = "\"" + button + "\"" + hint1;

    if (parts.textPayBt) parts.textPayBt->SetText(WithPrice(button, price));
    ApplyDesc(parts.textDesc1, pay.GetDescText1ActiveState(t), pay.GetDescText1(t));
    ApplyDesc(parts.textDesc2, pay.GetDescText2ActiveState(t), pay.GetDescText2(t));
    ApplyHint(parts.textHint1,
              {pay.GetHintText1ActiveState(t), hint1, pay.GetHint1FontSize(t), pay.GetHintText1Color(t),
               pay.GetHintText1ShadowColor(t), pay.GetHintText1OutlineColor(t)},
              price);
    ApplyHint(parts.textHint2,
              {pay.GetHintText2ActiveState(t), pay.GetHintText2(t), pay.GetHint2FontSize(t),
               pay.GetHintText2Color(t), pay.GetHintText2ShadowColor(t), pay.GetHintText2OutlineColor(t)},
              price);
    if (parts.imageCloseBt) {
        if (std::string sprite = pay.GetCloseBtSprite(t); !sprite.empty())
            parts.imageCloseBt->SetSpriteName(sprite);
        // A scale of 0 would make the button vanish, so it counts as not configured.
        if (float scale = pay.GetCloseBtScale(t); scale > 0.0f)
            parts.imageCloseBt->transform()->SetLocalScale(engine::Vector3(scale));
    }
    if (parts.buyBtArea) {
        if (auto area = pay.GetNowBuyOnClickArea(t)) parts.buyBtArea->size = {area->x, area->y};
    }
    if (setCancelBt) setCancelBt(pay.GetNeedShowCancelBt(t));
}
