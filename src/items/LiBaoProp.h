#pragma once
// The in-race gift box: laid only in levels that offer the in-race gift, at most one shown per
// race, never in endless mode. The player driving into it pauses the race and the race flow
// offers the gift (GameController::GiftBoxEvent); taking it brings a wave of fly bombs.
#include <vector>

#include "items/ItemBase.h"

class LiBaoProp : public PropsBase {
public:
    /// A gift box was already shown in this race (the race start clears it).
    static inline bool isShow = false;
    /// Degrees per second the gift models turn about the vertical axis (180 in 2 s).
    static constexpr float kSpinSpeed = 90.0f;

    /// The gift models that spin.
    std::vector<engine::Ref<engine::Transform>> modelArray;

    void Init() override;
    void GetItem(PropControl* propCon) override;
    void Update() override;
    /// The offer was taken: the player gets a fly bomb wave.
    static void Complete();

private:
    bool spinning_ = false;
};
