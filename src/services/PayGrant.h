#pragma once
// What each pay entry grants, in one place, and the one way goods of an entry are granted: the
// store seam (PayBuildPayManage) calls Grant on every "Success" (a shop slot with or without its
// confirmation, every offer, the race's packs), the purchase bridge for a paid purchase that no
// request waits for any more (one completed after a crash), and the free and video boxes when
// they give their entry. Every grant goes into the player record; the caller saves it.
//
//   entry                      grant
//   MultiCoin (2)              the permanent double coins
//   CharactersGift (11)        every driver kind 2..5 the player lacks, at level 1
//   OneKey2FullLV (12)         the given (or selected) driver's kind at its top level
//   NewPlayerGift (1)          its goods; the starter pack is bought
//   ChangWanGift (17)          its goods; its gift id counts as bought
//   MonthCardGift (16)         its goods; the month card is on from this month
//   RemoveAds (1000)           the remove-ads flag
//   every other entry          its goods (the pay configuration's "Content")
// A goods item of kind DoubleCoin is the permanent double coins, never a count.
#include "data/ItemType.h"
#include "data/PayType.h"

class PayGrant {
public:
    /// Grants entry t. `modelId` is the driver of the one-step maximum (0: the selected one).
    static void Grant(PayType t, int modelId = 0);
    /// Every item of the entry's goods.
    static void GrantGoods(PayType t);
    /// One item: a count of a kind, or the permanent double coins.
    static void GrantItem(ItemType kind, int count);
    /// The count a shop slot grants: the first item of its entry's goods (0 when it has none).
    static int ShopSlotCount(int slot);
};
