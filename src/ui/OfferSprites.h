#pragma once
// The pictures of the offers: the packs of the shop and the gift offers (a gift box in the
// colour of what it holds: pack_coins, pack_gems_small, pack_gems_large, pack_energy,
// pack_doublecoin, pack_gift), the shop's slot card (shop_card) and a red "no" sign (no_entry).
void RegisterOfferSprites();
