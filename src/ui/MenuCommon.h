#pragma once
// Small things the menu boxes share: their click sounds, whether the scene has a box for a
// module, the distribution in force, and the price pieces of the character buttons.
#include <functional>
#include <string>

#include "engine/Math.h"

#include "data/PayType.h"
#include "ui/PlatformSetting.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace menu {

void PlayClick();
void PlayClose();
/// False, with the reason in a notice and in the log, when the tables cannot carry the race the
/// player is about to start (the endless mode, or `level`, with the racer `model`).
bool RaceCanStart(bool endless, int level, int model);
/// The scene on show has a box for the module (a door to a module without one stays hidden).
bool HasBox(UISceneModuleType t);
/// The distribution's pay version (the default one before start-up made the settings object).
PayVersionItemType PayVersion();

/// A racer lent for the race being started (the briefing's test drive, the tutorial's finale):
/// it is selected with the record's test-drive mark, and the player's own racer is kept aside.
void LendForRace(int modelId);
/// The menu is back after a race: a lent racer goes back, and the player's own is selected again
/// (the one kept aside, else the owned racer of the lent kind, else the first one owned).
void EndLentRace();
/// Shows the coin or the jewel price group under `button` ("CoinType", "JewelType", each with its
/// "CostCount") for a currency and a price; the other group hides.
void SetPriceGroups(engine::Transform* button, const std::string& costType, int price);
/// Builds the two price groups inside a button of width `width`, with its text `text` on the
/// right of the price.
void BuildPriceGroups(engine::Transform* button, float width, const std::string& text);

/// Styles an offer box ("Panel" with its ribbon title, close button, hint and buy button) for
/// its pay entry: the configured title, hint, buy-button text and tap area, close picture, and
/// whether the cancel button shows (told to `setCancelBt`). Empty paths leave those parts out.
void StyleOffer(engine::Transform* box, PayType entry, const std::string& hintPath,
                const std::string& buyPath, const std::function<void(bool)>& setCancelBt);

/// The two panels of the briefing and the character screen. Coming in, each slides from `slide`
/// units beside its place to its place (out-back, on high quality only; else it is put there).
/// Going out, both slide to the box park positions off screen and the box goes inactive.
struct SidePanels {
    engine::Vector3 leftPos, rightPos;
    float leftSlide = -185.0f, rightSlide = 210.0f;
    void Slide(engine::GameObject* box, bool in) const;
};

}  // namespace menu
