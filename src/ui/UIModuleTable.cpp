/*
 * Keeps the fixed settings of the UI modules in one constant table and answers lookups on it. A
 * row's position is its key: ModuleInfo turns the enum value straight into an index, ModuleLayer
 * goes through it to get an object layer, and ModuleFromName works the other way, from a name back
 * to the position. UIModuleManager::OrderFromTable reads the steps and canvases here to decide
 * what a scene creates, in what order and under which parent. Nothing changes the rows at run
 * time, so the lookups can be called in any order.
 */
#include "ui/UIModuleTable.h"

#include <array>

namespace {

// One row per module, in the order of its values.
const std::array<UIModuleInfo, kUISceneModuleTypeCount> kModules{{
    {"MainInterface", 1, Canvas::UICanvas, 0, Canvas::None, EventLayer::UI, MaskType::ImageBG,
     MaskTier::Clear},  // 0 MainInterfaceControllor
    {"LevelSelect", 2, Canvas::UICanvas, 0, Canvas::None, EventLayer::UI, MaskType::ImageBG,
     MaskTier::Clear},  // 1 LevelSelectControllor
    {"PropertyDisplay", 4, Canvas::FirstCanvas, 6, Canvas::FirstCanvas, std::nullopt, MaskType::ImageBG,
     MaskTier::Clear},  // 2 PropertyDisplayControllor
    {"Activity", 8, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 3 ActivityControllor
    {"CharacterDetail", 7, Canvas::FirstCanvas, 12, Canvas::FirstCanvas, EventLayer::SecondDialog,
     MaskType::ImageBG, MaskTier::Tier2},  // 4 CharacterDetailControllor
    {"Shop", 9, Canvas::FirstCanvas, 7, Canvas::FirstCanvas, EventLayer::ThirdDialog, MaskType::ImageBG,
     MaskTier::Tier3},  // 5 ShopControllor
    {"Strength", 11, Canvas::FirstCanvas, 18, Canvas::SecondCanvas, EventLayer::ThirdDialog,
     MaskType::ImageBG, MaskTier::Tier3},  // 6 StrengthControllor
    {"LevelInfo", 6, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 7 LevelInfoControllor
    {"DoubleCoin", 10, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 8 DoubleCoinControllor
    {"Setting", 20, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 9 SettingControllor
    {"ValtmanZhaohuan", 21, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::ImageBG,
     MaskTier::Tier3},  // 10 ValtmanZhaohuanControllor
    {"ExitGame", 22, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 11 ExitGameControllor
    {"LockTip", 37, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 12 LockTipControllor
    {"OneKeyToFullLevel", 23, Canvas::SecondCanvas, 16, Canvas::SecondCanvas, EventLayer::ThirdDialog,
     MaskType::Both, MaskTier::Tier3},  // 13 OneKeyToFullLevelControllor
    {"Complain", 24, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 14 ComplainControllor
    {"Turnplate", 25, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 15 TurnplateControllor
    {"SmashEgg", 26, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 16 SmashEggControllor
    {"ConvertCenter", 27, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 17 ConvertCenterControllor
    {"ExchangeActivity", 28, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog,
     MaskType::ImageBG, MaskTier::Tier2},  // 18 ExchangeActivityControllor
    {"SignIn", 5, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 19 SignInControllor
    {"ValtmanFamily", 33, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 20 ValtmanFamilyControllor
    {"ExchangeCode", 36, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 21 ExchangeCodeControllor
    {"Achievement", 32, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 22 AchievementControllor
    {"DayTask", 0, Canvas::None, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Unchanged},  // 23 none
    {"DailyMission", 34, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 24 DailyMissionControllor
    {"ShopSecondSure", 35, Canvas::SecondCanvas, 17, Canvas::SecondCanvas, EventLayer::FourthDialog,
     MaskType::Both, MaskTier::Tier4},  // 25 ShopSecondSureControllor
    {"PlayerLevel", 0, Canvas::None, 0, Canvas::None, EventLayer::FourthDialog, MaskType::ImageBG,
     MaskTier::Tier4},  // 26 none
    {"LuckyNumbers", 29, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::ImageBG,
     MaskTier::Tier2},  // 27 LuckyNumbersController
    {"GamePlayingActivity", 30, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog,
     MaskType::ImageBG, MaskTier::Tier2},  // 28 GamePlayingActivity
    {"ClearanceRedPaper", 31, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::SecondDialog,
     MaskType::ImageBG, MaskTier::Tier2},  // 29 ClearanceRedPaper
    {"HuaFeiDisplay", 38, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::ImageBG,
     MaskTier::Tier3},  // 30 HuaFeiManager
    {"HistoricHuaFeiDisplay", 39, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog,
     MaskType::ImageBG, MaskTier::Tier3},  // 31 HistoricRecordManager
    {"PhoneNumberInput", 40, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::ImageBG,
     MaskTier::Tier3},  // 32 PhoneNumberInputControllor
    {"GiftPackage", 41, Canvas::ThirdCanvas, 19, Canvas::ThirdCanvas, EventLayer::FourthDialog,
     MaskType::Both, MaskTier::Tier4},  // 33 GiftPackageControllor
    {"SignInReward", 42, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::SecondDialog, MaskType::Both,
     MaskTier::Tier2},  // 34 SignInRewardControllor
    {"ExchangeCodeReward", 43, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 35 ExchangeCodeRewardControllor
    {"TurnplateAward", 44, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 36 TurnplateAwardControllor
    {"DailyMissionReward", 46, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 37 DailyMissionRewardControllor
    {"AwardItemBox", 45, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 38 AwardItemBoxControllor
    {"CommonGift", 48, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 39 CommonGift
    {"CommonGiftAward", 49, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 40 CommonGiftAward
    {"NewPlayerGift", 12, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 41 NewPlayerGiftControllor
    {"ThreeStar", 13, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 42 ThreeStarControllor
    {"FourStar", 14, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 43 FourStarControllor
    {"PassGift", 15, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 44 PassGiftControllor
    {"PassReward", 0, Canvas::None, 0, Canvas::None, std::nullopt, MaskType::BlackBG,
     MaskTier::Unchanged},  // 45 none
    {"DiscountGift", 16, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 46 DiscountGiftControllor
    {"LevelGift", 0, Canvas::None, 13, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 47 LevelGiftControllor
    {"ProtectShield", 0, Canvas::None, 14, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 48 ProtectShieldControllor
    {"MonthCardGift", 18, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 49 MonthCardGiftControllor
    {"MonthCardGiftReward", 19, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 50 MonthCardGiftRewardControllor
    {"GamePlayerUI", 0, Canvas::None, 1, Canvas::UICanvas, EventLayer::UI, MaskType::ImageBG,
     MaskTier::Clear},  // 51 GamePlayerUIControllor
    {"GamePause", 0, Canvas::None, 8, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 52 GamePauseControllor
    {"GameRank", 0, Canvas::None, 9, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 53 GameRankControler
    {"GameReborn", 0, Canvas::None, 10, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Tier1},  // 54 GameRebornControllor
    {"GameEndingScore", 0, Canvas::None, 11, Canvas::FirstCanvas, EventLayer::FirstDialog, MaskType::ImageBG,
     MaskTier::Tier1},  // 55 GameEndingScoreControllor
    {"GamePassedGfit", 47, Canvas::ThirdCanvas, 15, Canvas::SecondCanvas, EventLayer::ThirdDialog,
     MaskType::Both, MaskTier::Tier3},  // 56 GamePassedGfitControllor
    {"HintInGame", 0, Canvas::None, 4, Canvas::UICanvas, EventLayer::Nothing, MaskType::BlackBG,
     MaskTier::Unchanged},  // 57 HintInGameControllor
    {"GameResume", 0, Canvas::None, 5, Canvas::UICanvas, EventLayer::Nothing, MaskType::ImageBG,
     MaskTier::Clear},  // 58 GameResumeControllor
    {"GameSkill", 0, Canvas::None, 2, Canvas::UICanvas, EventLayer::Nothing, MaskType::ImageBG,
     MaskTier::Clear},  // 59 GameSkillControl
    {"UIGuide", 3, Canvas::ThirdCanvas, 3, Canvas::ThirdCanvas, EventLayer::Guide, MaskType::Both,
     MaskTier::Tier4},  // 60 UIGuideControllor
    {"RemoveAds", 17, Canvas::FirstCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::Both,
     MaskTier::Tier3},  // 61 RemoveAdsController
    {"HotSale", 50, Canvas::SecondCanvas, 0, Canvas::None, EventLayer::ThirdDialog, MaskType::BlackBG,
     MaskTier::Unchanged},  // 62 HotSale
    {"FreeStar", 51, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::FirstDialog, MaskType::BlackBG,
     MaskTier::Unchanged},  // 63 FreeStarControllor
    {"FreeEnergy", 52, Canvas::ThirdCanvas, 0, Canvas::None, EventLayer::FourthDialog, MaskType::BlackBG,
     MaskTier::Unchanged},  // 64 FreeEnergyControllor
}};

}  // namespace

// The value is used as an index without a range check, so it must be a real module below
// kUISceneModuleTypeCount. Nothing compares a row with its enum value either: a row inserted or
// moved out of place would give the modules after it another module's name, steps, canvas and
// tier. A new module therefore needs its enum value, the count and its row changed together. An
// extra row does not compile, but a missing one does, and leaves an empty row at the end. The
// reference points into the table itself, so callers may keep it.
const UIModuleInfo& ModuleInfo(UISceneModuleType t) {
    // A row is returned even for a module that neither scene creates. DayTask, PlayerLevel and
    // PassReward have step 0 for both the menu and the race, so OrderFromTable skips them and no
    // box is made from their rows, yet their tier and mask settings can still be read here.
    return kModules[static_cast<size_t>(t)];
}

// Tries the rows in order and turns the position of the first match into the enum value, which
// again relies on the rows following the enum. "Setting" matches at position 9 and gives
// UISceneModuleType::Setting. The names are distinct, so the first match is the only one; a
// duplicate would hide the later row from this lookup. The same names pick the box templates in
// UIModuleManager::CreateUIBox, so a row's name and its template's name have to change together.
std::optional<UISceneModuleType> ModuleFromName(std::string_view name) {
    for (size_t i = 0; i < kModules.size(); ++i) {
        // Compares the characters, not the pointers, and the whole name must match, including
        // case: "setting" or "Set" finds nothing. Names with unusual spelling, such as
        // "GamePassedGfit", have to be passed exactly as the row has them.
        if (name == kModules[i].name) return static_cast<UISceneModuleType>(i);
    }
    // An unknown or empty name ends here, so callers must test the result before using it as a
    // module.
    return std::nullopt;
}

// The layer comes from the module's touch tier and not from its canvas, and the two need not
// agree. Shop sits under FirstCanvas in both scenes, but its tier is ThirdDialog, so its layer is
// 13, for which UILayers::SortingOrderOf gives 70. Strength is under FirstCanvas in the menu and
// SecondCanvas in the race and gets layer 13 in both, since a row has one tier for the two scenes.
// Changing a row's tier thus moves the box to another layer wherever it is created.
int ModuleLayer(UISceneModuleType t) {
    const auto& layer = ModuleInfo(t).eventLayer;
    // The test asks whether the row has a tier at all, not whether the tier is nonzero.
    // PropertyDisplay and PassReward have none and take layer 5 from the fallback. GameSkill has
    // EventLayer::Nothing, whose value is 0 but which still counts as present, so it goes through
    // LayerOf and gets 5 from the default case there. Layer 5 alone therefore does not tell that a
    // module's tier is EventLayer::UI.
    return layer ? UILayers::LayerOf(*layer) : UILayers::kUI;
}
