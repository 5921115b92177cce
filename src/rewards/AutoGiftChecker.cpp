/*
 * Decides when an offer may pop up by itself as the player enters the main interface, the level
 * selection or the model upgrade, and shows it. Each entry method takes the visit count n, stores
 * it and passes it to AutoGiftCheck, which applies the offer's own conditions and then the rule
 * shared by all offers. ForeseeAutoGiftCheck and bIsRandomModel ask about the coming visit by
 * using the stored count plus one, so they depend on the entry methods having run. The minimum
 * levels are read once and kept until Reset.
 */
#include "rewards/AutoGiftChecker.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"
#include "services/CollectInfoEvent.h"
#include "services/PayJsonData.h"
#include "ui/GiftPackageControllor.h"
#include "ui/PlatformSetting.h"
#include "ui/UIModuleManager.h"

namespace {

using Gift = AutomaticGiftName;

/// "MinLevelToShow" of each offer's entry, as read at the checker's first use.
struct Levels {
    // The order of these fields must match the initialiser list in Thresholds, which fills them by
    // position; a swap would compile and mix up the offers' levels.
    int changWanGift, doubleCoin, oneKeyToFull, valtJiaZhu, newPlayerGift;
};

// Keeping the value in an optional lets Reset empty it, so that the next use reads the
// configuration again.
std::optional<Levels>& LevelsSlot() {
    static std::optional<Levels> levels;
    return levels;
}

// The reference points into the slot that Reset empties, so use it at once and do not keep it. The
// Open...Level methods return plain numbers for that reason or not, and are fine to store.
const Levels& Thresholds() {
    auto& slot = LevelsSlot();
    if (!slot) {
        const PayJsonData& pay = PayJsonData::Instance();
        slot = Levels{pay.GetMinLevelToShow(PayType::ChangWanGift), pay.GetMinLevelToShow(PayType::MultiCoin),
                      pay.GetMinLevelToShow(PayType::OneKey2FullLV),
                      pay.GetMinLevelToShow(PayType::CharactersGift),
                      pay.GetMinLevelToShow(PayType::NewPlayerGift)};
    }
    return *slot;
}

PlayerData& Record() {
    return PlayerData::Instance();
}

int Level() {
    return Record().GetCurrentChallengeLevel();
}

/// The tutorial's step that introduces the drivers is still to come.
bool DriverGuidePending() {
    return Record().GetUIGuideState(UIGuideType::LeftRoleGuide);
}

/// Below the entry's level while its level limit is on.
bool BelowLevel(PayType t, int level) {
    // With the level limit off, the player's level does not block the offer here.
    return Level() < level && PayJsonData::Instance().GetLevelLimitActive(t);
}

/// The rule every offer shares, with a = "ParameterA" of its entry.
bool CommonRule(PayType t, int n) {
    const PayJsonData& pay = PayJsonData::Instance();
    if (!Record().GetIsUIGuideEnd()) return false;
    // An entry with neither a level limit nor a date limit active does not pop up at all.
    if (!pay.GetLevelLimitActive(t) && !pay.GetDateLimitActive(t)) return false;
    const int a = pay.GetParameterA(t);
    // Handled apart because n % 1 is 0 and would never equal 1: here every visit but the first
    // qualifies.
    if (a == 1) return n != 1;
    // Only the first visit qualifies; the case also keeps 0 out of the modulo below.
    if (a == 0) return n == 1;
    if (a < 0) return false;  // a configuration fault: never
    // With a = 3 the offer comes on visits 1, 4, 7 and so on.
    return n % a == 1;
}

void ShowModule(UISceneModuleType t) {
    // Without a current module manager the request is dropped.
    if (UIModuleManager* m = UIModuleManager::Current()) m->ShowModule(t);
}

void PushedEvent(CollectInfoEvent::EventType e) {
    CollectInfoEvent::SendEvent(e, {"State", "自动弹出", "Level", std::to_string(Level())});
}

}  // namespace

// The offer's name and its configuration entry differ in places, so look up the configuration
// through this mapping. An unlisted value reads as the double coin offer, as in AutoGiftCheck's
// default case.
PayType AutoGiftChecker::EntryOf(AutomaticGiftName gift) {
    switch (gift) {
        case Gift::OneKeyToFullLevel:
            return PayType::OneKey2FullLV;
        case Gift::HuiKuiBigGift:
            return PayType::ChangWanGift;
        case Gift::ValtJiaZhu:
            return PayType::CharactersGift;
        case Gift::ValtZhaohuan:
            return PayType::ValtZhaohuan;
        case Gift::NewPlayerGift:
            return PayType::NewPlayerGift;
        case Gift::DoubleCoin:
        default:
            return PayType::MultiCoin;
    }
}

int AutoGiftChecker::OpenChangWanGiftLevel() {
    return Thresholds().changWanGift;
}
int AutoGiftChecker::OpenDoubleCoinLevel() {
    return Thresholds().doubleCoin;
}
int AutoGiftChecker::OpenOneKeyToFullLevel() {
    return Thresholds().oneKeyToFull;
}
int AutoGiftChecker::OpenValtJiaZhuLevel() {
    return Thresholds().valtJiaZhu;
}
int AutoGiftChecker::OpenNewPlayerGiftLevel() {
    return Thresholds().newPlayerGift;
}

// Clears the cached levels along with the visit counts, so a changed configuration takes effect at
// the next check.
void AutoGiftChecker::Reset() {
    LevelsSlot().reset();
    mainInterfaceTimes_ = levelSelectTimes_ = modelUpgradeTimes_ = 0;
}

// The platform settings decide while they exist; otherwise the version type in the player's record
// is parsed and compared with the four versions that show no automatic offers.
bool AutoGiftChecker::IsNoAutoGiftVer() {
    if (const PlatformSetting* settings = PlatformSetting::Instance.get()) return settings->IsNoAotuGiftVer();
    const auto v = PlatformSetting::ParsePayVersion(Record().GetPayVersionType());
    return v == PayVersionItemType::ShenHe || v == PayVersionItemType::ChangWan ||
           v == PayVersionItemType::XiaoMiShenHe || v == PayVersionItemType::GuangDian;
}

bool AutoGiftChecker::DateLimitedCheck(PayType /*t*/) {
    // The large return gift's days decide, whatever entry asks.
    const std::vector<int> days = PayJsonData::Instance().GetSignInDaysToShow(PayType::ChangWanGift);
    // Streaks above 7 count as 7, so a configured day 7 also matches a streak of 12.
    const int streak = std::min(Record().GetSignInTimes(), 7);
    return std::find(days.begin(), days.end(), streak) != days.end();
}

bool AutoGiftChecker::CheckHasGetedHuiKuiBigGiftState(int giftId) {
    const std::vector<int> bought = Record().GetHuiKuiBigGiftState();
    return std::find(bought.begin(), bought.end(), giftId) != bought.end();
}

bool AutoGiftChecker::CheckGetedAllValtmanState() {
    int kinds = 0;
    try {
        kinds = ModelData::Instance().GetUseModelDataCount();
    } catch (const std::exception& e) {
        engine::Log::Errorf("model table: {}", e.what());
        // If the table cannot be read, the player counts as not owning every driver, so the family
        // offer is not ruled out by this check.
        return false;
    }
    // Model ids are reduced to their kinds, and the set counts a kind once however many of its ids
    // are owned: 101 and 105 are both kind 1.
    std::set<int> owned;
    for (int id : Record().GetModelState())
        owned.insert(IDTool::GetModelType(id));
    // Kinds are taken to be numbered from 1 to the count without gaps; a gap would make this false
    // forever.
    for (int kind = 1; kind <= kinds; ++kind)
        if (!owned.count(kind)) return false;
    return true;
}

// Runs from the general to the particular: first the version, then the conditions of the offer
// itself, and last the rule on the visit count n. It changes no counters, so it can be asked
// repeatedly.
bool AutoGiftChecker::AutoGiftCheck(AutomaticGiftName gift, int n) {
    if (IsNoAutoGiftVer()) return false;
    const PayType t = EntryOf(gift);
    const PayJsonData& pay = PayJsonData::Instance();
    PlayerData& record = Record();
    switch (gift) {
        case Gift::OneKeyToFullLevel:
            if (!pay.GetIsActivedState(t) || record.GetOneKeyToFullLevelGetedState()) return false;
            if (BelowLevel(t, OpenOneKeyToFullLevel())) return false;
            break;
        case Gift::HuiKuiBigGift:
            // The gift id comes from the configuration, so an entry given a new id can be offered
            // again to a player who bought the earlier one.
            if (!pay.GetIsActivedState(t) || CheckHasGetedHuiKuiBigGiftState(pay.GetGiftID(t))) return false;
            if (BelowLevel(t, OpenChangWanGiftLevel())) return false;
            // The sign-in days matter only while the entry's date limit is on.
            if (!DateLimitedCheck(t) && pay.GetDateLimitActive(t)) return false;
            break;
        case Gift::ValtJiaZhu:
            // The family offer stays back while the shown module is the lock tip, and once a
            // driver of each kind is owned.
            if (GlobalConst::ShowModuleType == UISceneModuleType::LockTip || CheckGetedAllValtmanState())
                return false;
            if (BelowLevel(t, OpenValtJiaZhuLevel())) return false;
            break;
        // No conditions of its own: only the version check and the common rule apply.
        case Gift::ValtZhaohuan:
            break;
        case Gift::NewPlayerGift:
            if (DriverGuidePending() || record.GetHuiKuiMiniGiftState()) return false;
            if (BelowLevel(t, OpenNewPlayerGiftLevel())) return false;
            break;
        case Gift::DoubleCoin:
        default:
            // Held back until the driver guide is done, and for good once the permanent double
            // coins are owned.
            if (DriverGuidePending() || record.GetForeverDoubleCoin() == 1) return false;
            if (BelowLevel(t, OpenDoubleCoinLevel())) return false;
            break;
    }
    return CommonRule(t, n);
}

// Answers whether the next visit would bring the offer, without showing it or counting a visit.
// With 3 level selection visits stored it asks for n = 4, which passes the common rule when a = 3.
// The level tests here apply even when the entry's level limit is off, which is stricter than
// BelowLevel.
bool AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName gift) {
    if (IsNoAutoGiftVer()) return false;
    const int level = Level();
    int n = 0;
    switch (gift) {
        case Gift::DoubleCoin:
            if (level < OpenDoubleCoinLevel()) return false;
            n = levelSelectTimes_ + 1;
            break;
        case Gift::NewPlayerGift:
            if (level < OpenNewPlayerGiftLevel()) return false;
            n = levelSelectTimes_ + 1;
            break;
        case Gift::OneKeyToFullLevel:
            if (level < OpenOneKeyToFullLevel()) return false;
            n = modelUpgradeTimes_ + 1;
            break;
        case Gift::HuiKuiBigGift:
            if (level < OpenChangWanGiftLevel()) return false;
            n = mainInterfaceTimes_ + 1;
            break;
        default:
            break;
    }
    return AutoGiftCheck(gift, n);
}

void AutoGiftChecker::iEnterMainInterfaceTimes(int n) {
    if (IsNoAutoGiftVer()) return;
    const PayJsonData& pay = PayJsonData::Instance();
    // Below the family pack's level, with both limits on and a streak outside the return gift's
    // days, the visit does not count.
    if (Level() < OpenValtJiaZhuLevel() && pay.GetLevelLimitActive(PayType::CharactersGift) &&
        pay.GetDateLimitActive(PayType::ChangWanGift) && !DateLimitedCheck(PayType::ChangWanGift))
        return;
    // Stored only for visits that count; bIsRandomModel and ForeseeAutoGiftCheck build on this
    // number.
    mainInterfaceTimes_ = n;
    // The family offer goes first and the return gift is tried only if it fails, so one visit
    // opens at most one of them.
    if (AutoGiftCheck(Gift::ValtJiaZhu, n)) {
        ShowModule(UISceneModuleType::ValtmanFamily);
        PushedEvent(CollectInfoEvent::EventType::Gift_ValtBrother);
    } else if (AutoGiftCheck(Gift::HuiKuiBigGift, n)) {
        if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get())
            offer->Show(PayType::ChangWanGift, nullptr, false);
        PushedEvent(CollectInfoEvent::EventType::Gift_LimitTime);
    }
}

void AutoGiftChecker::iEnterLevelSelectTimes(int n) {
    if (IsNoAutoGiftVer()) return;
    // Stored before the level test, so visits below the level still move the count on.
    levelSelectTimes_ = n;
    // This test guards both offers: below the new player gift's level the double coin offer is not
    // tried either.
    if (Level() < OpenNewPlayerGiftLevel()) return;
    if (AutoGiftCheck(Gift::NewPlayerGift, n)) {
        ShowModule(UISceneModuleType::NewPlayerGift);
        PushedEvent(CollectInfoEvent::EventType::Gift_NewPlayerGet);
    } else if (Level() >= OpenDoubleCoinLevel() && AutoGiftCheck(Gift::DoubleCoin, n)) {
        ShowModule(UISceneModuleType::DoubleCoin);
        PushedEvent(CollectInfoEvent::EventType::Gift_DoubleCoin);
    }
}

void AutoGiftChecker::iEnterModelUpgradeTimes(int n, int curModelId) {
    // Unlike the level selection, visits below the offer's level leave the stored count as it was.
    if (IsNoAutoGiftVer() || Level() < OpenOneKeyToFullLevel()) return;
    modelUpgradeTimes_ = n;
    if (!AutoGiftCheck(Gift::OneKeyToFullLevel, n) || !OneKeyToFullLevelFits(curModelId)) return;
    // The hook, if set, gets the model id before the module opens, so whatever it prepares is in
    // place by then.
    if (PrepareOneKeyToFullLevel) PrepareOneKeyToFullLevel(curModelId);
    ShowModule(UISceneModuleType::OneKeyToFullLevel);
    PushedEvent(CollectInfoEvent::EventType::Gift_OneKeyFullLevel);
}

bool AutoGiftChecker::bIsRandomModel() {
    if (IsNoAutoGiftVer()) return false;
    const PayJsonData& pay = PayJsonData::Instance();
    // The level is read from the configuration directly, since this entry is not among the cached
    // levels.
    if (pay.GetLevelLimitActive(PayType::ValtZhaohuan) &&
        Level() < pay.GetMinLevelToShow(PayType::ValtZhaohuan))
        return false;
    return CommonRule(PayType::ValtZhaohuan, mainInterfaceTimes_ + 1);
}

bool AutoGiftChecker::CTypeGiftBagEnabled() {
    const PlatformSetting* settings = PlatformSetting::Instance.get();
    // Without platform settings the answer is no, as the bag type cannot be checked.
    return !IsNoAutoGiftVer() && settings && settings->IsCTypeBag() && !Record().GetCTypeBagState();
}

int AutoGiftChecker::MaxModelLevelOpenOneKeyToFull() {
    return PayJsonData::Instance().GetMaxRoleLevelToShow(PayType::OneKey2FullLV);
}

bool AutoGiftChecker::OneKeyToFullLevelFits(int modelId) {
    const std::vector<int> owned = Record().GetModelState();
    if (std::find(owned.begin(), owned.end(), modelId) == owned.end()) return false;
    const int level = IDTool::GetModelLevel(modelId);
    // Starting at the model's own level makes the final test fail if the table cannot be read, so
    // no offer is made on unknown data.
    int top = level;
    try {
        top = ModelData::Instance().GetMaxLevel(modelId);
    } catch (const std::exception& e) {
        engine::Log::Errorf("model table: {}", e.what());
    }
    // A model at level 3 with a top of 10 fits when the configured maximum is 5; at level 6 it
    // does not, and at its top level there is nothing left to fill.
    return level < top && level <= MaxModelLevelOpenOneKeyToFull();
}
