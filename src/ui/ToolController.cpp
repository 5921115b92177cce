/*
 * Works out how many steps of a character the player can afford, and takes the payment for a
 * single step. Counting spends local copies of the balances, so the record stays untouched; paying
 * checks the balance in the record first and reduces it only when it covers the price.
 */
#include "ui/ToolController.h"

#include <exception>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/PayType.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"
#include "ui/GiftPackageControllor.h"
#include "ui/Notice.h"

int ToolController::GetTipCounnt(int modelId) {
    ModelData& models = ModelData::Instance();
    const PlayerData& record = PlayerData::Instance();
    int coins = record.GetItemNum(ItemType::Coin);
    int jewels = record.GetItemNum(ItemType::Jewel);
    int count = 0;
    try {
        const int kind = IDTool::GetModelType(modelId);
        const int top = models.GetMaxLevel(modelId);
        for (int level = IDTool::GetModelLevel(modelId); level < top; ++level) {
            // The step to level + 1 is priced on that level's row (level 1's is the summon).
            const int row = IDTool::MakeModelId(kind, level + 1);
            const std::string& type = models.GetUpgradeCostType(row);
            const int price = models.GetUpgradeCost(row);
            // The reference makes each step draw on what earlier steps left in that currency. With
            // 200 coins and prices 100 and 150, the first leaves 100, the second stops the loop,
            // and the count is 1.
            int& purse = type == "Coin" ? coins : jewels;
            if (purse < price) break;
            purse -= price;
            ++count;
        }
    } catch (const std::exception& e) {
        // An exception ends the count early; the steps counted before it are still returned.
        engine::Log::Errorf("upgrade tips of model {}: {}", modelId, e.what());
    }
    return count;
}

bool ToolController::PayForStep(const std::string& costType, int price, std::function<void()> retry) {
    PlayerData& record = PlayerData::Instance();
    if (costType == "ValtMuCard" || costType == "ValtFuCard") return true;
    const bool coin = costType == "Coin";
    if (!coin && costType != "Jewel") {
        engine::Log::Errorf("unknown currency \"{}\": nothing bought", costType);
        return false;
    }
    const ItemType item = coin ? ItemType::Coin : ItemType::Jewel;
    if (record.GetItemNum(item) < price) {
        ShowNotice(coin ? "Not enough coins" : "Not enough jewels");
        // False may not be the end of the purchase: the offer takes over `retry`. With no offer
        // box present, the notice is all the player gets.
        if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get())
            offer->Show(coin ? PayType::CoinGift : PayType::JewelGift, std::move(retry), false);
        return false;
    }
    record.ReduceItemNum(item, price);
    return true;
}

std::string ToolController::CostIcon(const std::string& costType) {
    return costType == "Coin" ? "coin_icon" : "jewel_icon";
}
