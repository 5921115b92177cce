/*
 * Registers the shared sprites first, then the box templates group by group, each through the
 * register function of its own group.
 */
#include "ui/UIBoxTemplates.h"

#include "rewards/SignInBoxes.h"
#include "ui/GiftOffers.h"
#include "ui/MenuBoxes.h"
#include "ui/ProgressBoxes.h"
#include "ui/RaceBoxes.h"
#include "ui/ShopControllor.h"
#include "ui/UIGuideBoxes.h"
#include "ui/UIKit.h"

void RegisterUIBoxes() {
    uikit::RegisterSprites();
    RegisterRaceBoxes();
    RegisterProgressBoxes();
    RegisterShopBoxes();
    RegisterGiftBoxes();
    RegisterMenuBoxes();
    RegisterGuideBoxes();
    RegisterSignInBoxes();
}
