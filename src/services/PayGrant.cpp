/*
 * Turns a pay entry into changes of the player record. Grant first applies what is special to the
 * entry, such as drivers, flags and bought marks, then GrantGoods walks the entry's configured
 * items and GrantItem books each one. All of them write to the shared PlayerData instance, and no
 * save is called here.
 */
#include "services/PayGrant.h"

#include <algorithm>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/ShopData.h"
#include "engine/Log.h"
#include "platform/LocalClock.h"
#include "progress/PlayerData.h"
#include "services/PayJsonData.h"

namespace {

/// The driver kinds the whole-crew pack adds.
constexpr int kCrewKinds[] = {2, 3, 4, 5};

// Owned drivers are matched by kind, whatever their level, so a kind already raised is not passed
// on again as a level 1 id. With kinds 2 and 4 owned, only 3 and 5 are added.
void GrantCrew(PlayerData& record) {
    record.SetValtBrotherState(true);
    const std::vector<int> owned = record.GetModelState();
    for (int kind : kCrewKinds) {
        const bool has = std::any_of(owned.begin(), owned.end(),
                                     [kind](int id) { return IDTool::GetModelType(id) == kind; });
        if (!has) record.UpdateModelState(IDTool::MakeModelId(kind, 1));
    }
}

void GrantTopLevel(PlayerData& record, int modelId) {
    if (modelId <= 0) modelId = record.GetSelectedModel();
    const std::optional<int> top = ModelData::Instance().Read(&ModelData::GetMaxLevel, modelId);
    // A driver with no known top level leaves before the flag is set, so the record does not note
    // a maximum that was not given.
    if (!top) return;
    record.SetOneKeyToFullLevelGetedState(true);
    record.UpdateModelState(IDTool::MakeModelId(IDTool::GetModelType(modelId), *top));
}

}  // namespace

void PayGrant::GrantItem(ItemType kind, int count) {
    PlayerData& record = PlayerData::Instance();
    // The count is ignored for this kind: an item with count 5 still sets the flag to 1.
    if (kind == ItemType::DoubleCoin) {
        record.SetForeverDoubleCoin(1);
    } else {
        record.AddItemNum(kind, count);
    }
}

void PayGrant::GrantGoods(PayType t) {
    for (const PayJsonData::GiftItem& item : PayJsonData::Instance().GetGiftItems(t))
        GrantItem(item.type, item.count);
}

void PayGrant::Grant(PayType t, int modelId) {
    PlayerData& record = PlayerData::Instance();
    engine::Log::Infof("grant of pay entry {} ({})", static_cast<int>(t), PayTypeName(t));
    switch (t) {
        case PayType::CharactersGift:
            GrantCrew(record);
            break;
        case PayType::OneKey2FullLV:
            GrantTopLevel(record, modelId);
            break;
        case PayType::RemoveAds:
            record.SetRemoveAds(true);
            break;
        case PayType::NewPlayerGift:
            record.SetHuiKuiMiniGiftState(true);
            break;
        case PayType::ChangWanGift: {
            std::vector<int> bought = record.GetHuiKuiBigGiftState();
            const int id = PayJsonData::Instance().GetGiftID(t);
            // Buying the gift again grants its goods again but keeps its id in the list once.
            if (std::find(bought.begin(), bought.end(), id) == bought.end()) bought.push_back(id);
            record.SetHuiKuiBigGiftState(bought);
            break;
        }
        case PayType::MonthCardGift:
            record.SetBool("MonthCardGiftState", {}, true);
            record.SetInt("BuyMonthCardDate", {}, platform::LocalNow().month);
            break;
        default:
            break;
    }
    // Runs for every entry, also after a case above. MultiCoin has no case of its own, so its
    // double coins come from a DoubleCoin item in its goods.
    GrantGoods(t);
}

int PayGrant::ShopSlotCount(int slot) {
    const std::optional<PayType> entry = ShopData::Instance().Read(&ShopData::GetPayJsonType, slot);
    if (!entry) return 0;
    const auto items = PayJsonData::Instance().GetGiftItems(*entry);
    return items.empty() ? 0 : items.front().count;
}
