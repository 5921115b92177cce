#pragma once
// What the character screens share: the count on the upgrade badges and paying for one step of a
// character (its summon or its next level) from the player's coins or jewels.
#include <functional>
#include <string>

class ToolController {
public:
    /// How many next steps of this model's kind (its summon when `modelId` is kind x 100, else its
    /// next levels) the player could pay for in a row with the coins and jewels held now.
    static int GetTipCounnt(int modelId);

    /// Pays `price` in `costType` ("Coin", "Jewel"; the cards "ValtMuCard" and "ValtFuCard" cost
    /// nothing yet). With too little of the currency nothing is taken: the player is told why, the
    /// gift offer of that currency opens with `retry` as what it does once bought, and the answer
    /// is false. An unknown currency takes nothing and answers false.
    static bool PayForStep(const std::string& costType, int price, std::function<void()> retry);
    /// The picture of a currency: "coin_icon", "jewel_icon" (cards show the jewel's).
    static std::string CostIcon(const std::string& costType);
};
