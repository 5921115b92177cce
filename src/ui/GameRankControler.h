#pragma once
// The ranking board after a level race: a row per racer sliding in one after another, shown while
// the race flow's board of places lasts (5 s); then the result screen takes over. Finishers are ordered by
// their time; racers still on the road follow in the order of the road. In the elimination race the racers at
// or ahead of the player share the player's time and the others were eliminated.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class GameRankItem;
namespace engine {
class Transform;
class UISprite;
}  // namespace engine

class GameRankControler : public SceneSingletonBase<GameRankControler, UIBoxBase> {
public:
    /// Rows slide in from this x, each this many seconds after the one above.
    static constexpr float kRowStartX = 600.0f;
    static constexpr float kRowDelay = 0.15f;
    static constexpr float kRowSlideSeconds = 0.3f;

    struct Row {
        int rank = 0;
        int carId = 0;
        /// Seconds; negative: not finished.
        float useTime = -1.0f;
        bool isPlayer = false;
    };
    std::vector<Row> rows;
    /// The row widgets, the panel they sit on and its title (set by the layout).
    std::vector<GameRankItem*> itemList;
    engine::UISprite* panel = nullptr;
    engine::Transform* title = nullptr;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameRank; }
    void Show() override;
    void Hide() override;
    /// The rows as the board shows them.
    void Fill();
};
