#pragma once
// Decides when the game pushes a paid offer at the player on its own. Visits of the main menu, the
// level map and the character screen are counted for this run of the app; at each visit the
// display rules of the offer's pay entry (pay configuration: "Active", "ParameterA",
// "LevelLimitActive", "DateLimitActive", "MinLevelToShow", ...) and the player record decide
// whether it opens now. Other screens ask whether an offer would be due at the next visit.
//
// The common rule, with a = "ParameterA" of the entry: nothing before the tutorial has ended,
// nothing when neither the level limit nor the date limit is on; a = 1: every visit but the first;
// a = 0: the first visit only; otherwise the first visit and every a-th after it (n mod a = 1).
// The distributions without pushed offers (review, free play, the broadcaster's) push nothing.
//
//   // the level map opens:
//   AutoGiftChecker::iEnterLevelSelectTimes(AutoGiftChecker::iEnterLevelSelectTimes() + 1);
#include <functional>

#include "data/PayType.h"

enum class AutomaticGiftName {
    DoubleCoin = 0,         // entry MultiCoin, module DoubleCoin
    OneKeyToFullLevel = 1,  // entry OneKey2FullLV, module OneKeyToFullLevel
    HuiKuiBigGift = 2,      // entry ChangWanGift (the large return gift), the gift offer
    ValtJiaZhu = 3,         // entry CharactersGift (the family pack), module ValtmanFamily
    ValtZhaohuan = 4,       // entry ValtZhaohuan: the main menu's random character
    NewPlayerGift = 5       // entry NewPlayerGift, module NewPlayerGift
};

class AutoGiftChecker {
public:
    /// The pay entry whose display rules govern an offer (MultiCoin for a value that is none).
    static PayType EntryOf(AutomaticGiftName gift);

    /// Is the offer due at the n-th visit of its screen.
    static bool AutoGiftCheck(AutomaticGiftName gift, int n);
    /// Would it be due at the next visit of its screen.
    static bool ForeseeAutoGiftCheck(AutomaticGiftName gift);

    // Visits in this run. The setters take the old count + 1, count the visit and open the offer
    // that is due; in a distribution without pushed offers they do nothing.
    static int iEnterMainInterfaceTimes() { return mainInterfaceTimes_; }
    static void iEnterMainInterfaceTimes(int n);
    static int iEnterLevelSelectTimes() { return levelSelectTimes_; }
    static void iEnterLevelSelectTimes(int n);
    static int iEnterModelUpgradeTimes() { return modelUpgradeTimes_; }
    /// `curModelId`: the driver on the character screen, for the one-step maximum.
    static void iEnterModelUpgradeTimes(int n, int curModelId = 0);

    /// The one-step maximum's box takes the driver it offers for (set by that box).
    static inline std::function<void(int modelId)> PrepareOneKeyToFullLevel;

    /// The distribution pushes no offers.
    static bool IsNoAutoGiftVer();
    /// The main menu shows a random driver the player does not own: the common rule of the
    /// driver's summon entry for the main menu's next visit, from its level on (the main menu
    /// asks once it has counted the visit on show, so never at a run's first visit).
    static bool bIsRandomModel();
    static bool CTypeGiftBagEnabled();
    /// Highest level of a driver for which the one-step maximum is offered.
    static int MaxModelLevelOpenOneKeyToFull();
    /// The one-step maximum may be pushed for this driver: the player owns it, it is below its
    /// top level (the offer never sells what the player has) and not above the level the offer
    /// is pushed up to.
    static bool OneKeyToFullLevelFits(int modelId);
    /// Today's sign-in streak (at most 7) is one of the large return gift's days.
    static bool DateLimitedCheck(PayType t);
    /// The player owns a driver of every kind.
    static bool CheckGetedAllValtmanState();
    static bool CheckHasGetedHuiKuiBigGiftState(int giftId);

    // The levels from which each offer is pushed ("MinLevelToShow" of its entry), read once at
    // the first use.
    static int OpenChangWanGiftLevel();
    static int OpenDoubleCoinLevel();
    static int OpenOneKeyToFullLevel();
    static int OpenValtJiaZhuLevel();
    static int OpenNewPlayerGiftLevel();

    /// Forgets the visits and the levels read (a new run; tests).
    static void Reset();

private:
    static inline int mainInterfaceTimes_ = 0;
    static inline int levelSelectTimes_ = 0;
    static inline int modelUpgradeTimes_ = 0;
};
