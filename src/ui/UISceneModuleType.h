/*
 * Names the screens and dialogs as plain consecutive values from 0, so a value can also serve as
 * an index.
 */
#pragma once
// Every screen and dialog ("box") of the game; a box's template is named like its value.
enum class UISceneModuleType {
    MainInterface, LevelSelect, PropertyDisplay, Activity, CharacterDetail, Shop, Strength, LevelInfo, DoubleCoin,
    Setting, ValtmanZhaohuan, ExitGame, LockTip, OneKeyToFullLevel, Complain, Turnplate, SmashEgg, ConvertCenter,
    ExchangeActivity, SignIn, ValtmanFamily, ExchangeCode, Achievement, DayTask, DailyMission, ShopSecondSure,
    PlayerLevel, LuckyNumbers, GamePlayingActivity, ClearanceRedPaper, HuaFeiDisplay, HistoricHuaFeiDisplay,
    PhoneNumberInput, GiftPackage, SignInReward, ExchangeCodeReward, TurnplateAward, DailyMissionReward,
    AwardItemBox, CommonGift, CommonGiftAward, NewPlayerGift, ThreeStar, FourStar, PassGift, PassReward,
    DiscountGift, LevelGift, ProtectShield, MonthCardGift, MonthCardGiftReward, GamePlayerUI, GamePause, GameRank,
    GameReborn, GameEndingScore, GamePassedGfit, HintInGame, GameResume, GameSkill, UIGuide, RemoveAds, HotSale,
    FreeStar, FreeEnergy,
};
// Kept by hand: it must equal the number of values above. The last one, FreeEnergy, is 64, which
// makes 65; adding or removing a value means changing this count as well.
inline constexpr int kUISceneModuleTypeCount = 65;
