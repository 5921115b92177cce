#pragma once
// The revival offer after a time-out. For now the offer answers itself one frame after it opens:
// declined (the result screen opens) unless `acceptRevival` is set, when the race goes on. The
// prices, the video and the free allowance come with the UI and the shop.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class GameRebornControllor : public SceneSingletonBase<GameRebornControllor, UIBoxBase> {
public:
    /// The player's answer to the next offers (the simulator and tests decide).
    static inline bool acceptRevival = false;

    /// Offers opened in this race.
    int showCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameReborn; }
    void Show() override;
    void Hide() override;
    /// Revival taken.
    void RebornCall();
    /// Offer declined: the result screen opens.
    void CloseOnClick();

private:
    engine::Routine Answer();
};
