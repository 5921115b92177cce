#pragma once
// The ranking board after a level race: the rows of every racer, shown for 5 s, then the result.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class GameRankControler : public SceneSingletonBase<GameRankControler, UIBoxBase> {
public:
    static constexpr float kShowSeconds = 5.0f;

    struct Row {
        int rank = 0;
        int carId = 0;
        /// Seconds; negative: not finished.
        float useTime = -1.0f;
        bool isPlayer = false;
    };
    std::vector<Row> rows;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameRank; }
    void Show() override;
    void Hide() override;
    /// The rows as the board shows them.
    void Fill();

private:
    engine::Routine CloseLater();
};
