#pragma once
// The wide analytics catalogue (switched off in this game: its sends only log) and the three
// level notices for the platform.
#include <initializer_list>
#include <string>
#include <string_view>

class CollectInfoEvent {
public:
    enum class EventType {
        SignIn,
        Turnplate,
        ExchangeCode,
        ConvertCenter,
        Shop,
        DailyMission,
        Achievement,
        Complain,
        Activity,
        Pay,
        Pay_Success,
        Pay_Fail,
        Level_,
        Level_Quit,
        Player_WakeUp,
        Player_Upgrade,
        Strength_Buy,
        Dead,
        Gift_5Start,
        Gift_ValtBrother,
        Gift_BuyJewel,
        Gift_Coin,
        Gift_DoubleCoin,
        Gift_LimitTime,
        Gift_Jewel,
        Gift_3Start,
        Gift_Light,
        Gift_NewPlayerGet,
        Gift_OneKeyFullLevel,
        Gift_Reborn,
        Gift_Shield,
        Gift_Strengh,
        Gift_4Star,
        Prop_SpeedUp,
        Prop_Shield,
        Prop_FlyBomb,
        Guide,
        Loading,
        Gift_MonthCardGift,
        Reward_MonthCard,
        CommonGift,
    };

    /// What happened to a gift offer.
    enum class GiftEventType { Activate = 0, Auto = 1, Show = 2, Click = 3, Pay = 4 };

    /// Alternating keys and values. Only logs "Disable SendEvent": the catalogue is not sent anywhere.
    static void SendEvent(EventType type, std::initializer_list<std::string_view> keysAndValues);
    // The catalogue's other sends do nothing at all.
    static void SendEvent(std::string_view /*name*/,
                          std::initializer_list<std::string_view> /*keysAndValues*/) {}
    static void SendGiftEvent(EventType /*type*/, GiftEventType /*state*/,
                              std::initializer_list<std::string_view> /*keysAndValues*/ = {}) {}
    static void SendEventWithCount(EventType /*type*/, std::string_view /*count*/,
                                   std::initializer_list<std::string_view> /*keysAndValues*/ = {}) {}
    /// Level notices; they log and go to the platform's activity (on the desktop, the local
    /// analytics log).
    static void StartLevel(int level);
    static void FinishLevel(int level);
    static void FailLevel(int level);
};
