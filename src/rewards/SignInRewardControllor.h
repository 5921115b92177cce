#pragma once
// The sign-in's reward box: it grants the claimed day's gifts (doubled for a claim paid with a
// video; a new racer is granted once either way) and shows them with a summary line. Closing it
// also closes the sign-in box.
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class PlayerData;

/// One gift of a sign-in day as the player sees and gets it.
struct SignInGift {
    /// Sprite of the gift, and what it is called.
    std::string icon;
    std::string name;
    /// Units granted (1 for a racer).
    int count = 0;
    /// A racer: its model id; 0 for an item gift of `kind`.
    int modelId = 0;
    ItemType kind = ItemType::Coin;
};

/// The gifts of `day` for this record with their amounts times `multiplier` (a racer the player
/// does not own yet counts once; one whose kind is owned gives its fallback reward instead). A
/// reward entry that cannot be read is logged and left out.
std::vector<SignInGift> SignInGifts(int day, int multiplier, const PlayerData& record);

class SignInRewardControllor : public SceneSingletonBase<SignInRewardControllor, UIBoxBase> {
public:
    /// Reward slots the box shows.
    static constexpr int kSlots = 3;

    /// The day shown, and what it granted.
    int index = 0;
    std::vector<SignInGift> gifts;

    UISceneModuleType moduleType() const override { return UISceneModuleType::SignInReward; }
    void Init() override;
    void Hide() override;
    void Back() override { GetOnClick(); }

    /// Grants `day` times `multiplier` into the record and fills the box; open the module after.
    void InitData(int day, int multiplier);
    /// Grants without a box (the gifts granted).
    static std::vector<SignInGift> Grant(int day, int multiplier);
    /// "Congratulations: " followed by each gift's name and amount.
    static std::string Summary(const std::vector<SignInGift>& gifts);
    /// The collect button: both sign-in boxes close.
    void GetOnClick();

private:
    /// The collect button was pressed and the boxes are on their way out.
    bool closing_ = false;
};
