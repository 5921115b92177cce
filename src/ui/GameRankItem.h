#pragma once
// One row of the ranking board: the place, the racer's portrait and name, and the time, or what
// became of a racer that did not finish; the player's own row is lit.
#include "engine/Component.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class GameRankItem : public engine::Component {
public:
    // Set by the layout.
    engine::UILabel* rankIndexText = nullptr;
    engine::UILabel* nameText = nullptr;
    engine::UILabel* timeText = nullptr;
    engine::UILabel* unFinishText = nullptr;
    engine::UISprite* iconSprite = nullptr;
    engine::GameObject* particleGO = nullptr;
    int carId = 0;

    /// `useTime` in seconds; negative: the racer did not finish (in the elimination race: it was
    /// eliminated).
    void SetData(int rank, int carId, float useTime, bool isPlayer, bool eliminationRace);
};
