#pragma once
// The star-gift box: after the star reveal of a result that raised the level's best stars, it
// shows what the new star tiers gave (the result has already added it to the record). Closing it
// hands the screen back to the result.
#include <functional>
#include <utility>
#include <vector>

#include "data/ItemType.h"
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class GamePassedGfitControllor : public SceneSingletonBase<GamePassedGfitControllor, UIBoxBase> {
public:
    /// Gift kinds the box shows at most.
    static constexpr int kSlots = 4;

    /// The gifts shown, summed by kind, in the order they came.
    std::vector<std::pair<ItemType, int>> gifts;
    /// Runs once when the box closes.
    std::function<void()> onClose;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GamePassedGfit; }
    void Init() override;
    /// Fills the box; call before opening its module.
    void SetGifts(const std::vector<std::pair<ItemType, int>>& granted, std::function<void()> closed);
    void Show() override;
    void Hide() override;
    void Back() override;
};
