#pragma once
// Styles an offer box for this distribution from its pay entry: the buy button's text (from the
// pay table, the platform's pay-button text or the configuration), the hints and descriptions
// (shown or not, texts, sizes, colours), the close button's picture and scale, the buy button's
// tap area, and whether the box shows a cancel button. "￥" in a text stands for the price.
//
//   PayUIConfigurator::PayUIConfig(PayType::SheildGift, {hint1, hint2, desc1, desc2, buyText, closeImage,
//                                  buyArea}, [this](bool show) { cancelBtn->SetActive(show); });
#include <functional>
#include <string>
#include <string_view>

#include "data/PayType.h"

namespace engine {
class UILabel;
class UISprite;
class UITouchArea;
}  // namespace engine

class PayUIConfigurator {
public:
    /// The parts of a box that the configuration styles; any may be null.
    struct Parts {
        engine::UILabel* textHint1 = nullptr;
        engine::UILabel* textHint2 = nullptr;
        engine::UILabel* textDesc1 = nullptr;
        engine::UILabel* textDesc2 = nullptr;
        engine::UILabel* textPayBt = nullptr;
        engine::UISprite* imageCloseBt = nullptr;
        engine::UITouchArea* buyBtArea = nullptr;
    };

    static void PayUIConfig(PayType t, const Parts& parts,
                            const std::function<void(bool show)>& setCancelBt = {});

    /// The entry's price from the pay table (0, logged, when the table lacks it).
    static float Price(PayType t);
    /// A price as a plain number: 6 → "6", 0.99 → "0.99".
    static std::string PriceText(float price);
    /// `text` with every "￥" replaced by the price.
    static std::string WithPrice(std::string_view text, float price);
    /// The buy button's text before the price goes in.
    static std::string ButtonText(PayType t);
    /// The buy button's text with the price in it ("$6"): every box that sells an entry, the
    /// shop's slots too, reads its price this way.
    static std::string BuyButtonText(PayType t) { return WithPrice(ButtonText(t), Price(t)); }
};
