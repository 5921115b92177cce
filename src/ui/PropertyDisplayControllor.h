#pragma once
// The currency bar (coins, jewels, energy) at the top of the menus and of some race dialogs. It
// is opened and closed apart from the chain of boxes: showing it changes neither the current
// module nor the touch tier nor the dimming. It follows the top box to that box's layer, so it
// stays tappable above the level briefing, the character screen and the shop.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class PropertyDisplayControllor : public SceneSingletonBase<PropertyDisplayControllor, UIBoxBase> {
public:
    UISceneModuleType moduleType() const override { return UISceneModuleType::PropertyDisplay; }
    void Show() override;
    /// Hides the bar; unlike other boxes it does not report to the manager.
    void Hide() override;

    /// The module `changed` just opened or closed: when it is one of the boxes the bar serves,
    /// the bar moves to the layer of the module now current.
    static void FollowTopBox(UISceneModuleType changed);
    /// The layer for a current module; -1 leaves the bar where it is.
    static int LayerFor(UISceneModuleType current);
};
