#pragma once
// Decides when the game pushes a paid offer at the player on its own. For now no offer is ever
// due (the pay configuration's display keys are not read yet); the visit counters are kept.
enum class AutomaticGiftName {
    DoubleCoin = 0,
    OneKeyToFullLevel = 1,
    HuiKuiBigGift = 2,
    ValtJiaZhu = 3,
    ValtZhaohuan = 4,
    NewPlayerGift = 5
};

class AutoGiftChecker {
public:
    /// Visits of the character screen, the level map and the main menu in this run of the app.
    static inline int iEnterModelUpgradeTimes = 0;
    static inline int iEnterLevelSelectTimes = 0;
    static inline int iEnterMainInterfaceTimes = 0;

    /// Would the offer be due at the next visit of its screen.
    static bool ForeseeAutoGiftCheck(AutomaticGiftName /*gift*/) { return false; }
};
