#pragma once
// What each pay entry grants on a successful purchase, in one place: the offer boxes call it from
// their "Success" call-back, and the purchase bridge calls it for a paid purchase that no box is
// waiting for any more (one completed after a crash). Every grant goes into the player record; the
// caller saves it.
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
    /// Shop slot (1..n): its count of its kind.
    static void GrantShopSlot(int slot);
    /// The count a shop slot grants: the first item of its entry's goods (0 when it has none).
    static int ShopSlotCount(int slot);
};
