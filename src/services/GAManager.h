#pragma once
// Design events of the game analytics (the event name is a kind followed by a value: "goLevel12")
// and the skill uses of the race in progress. Every call is fire-and-forget.
#include <map>
#include <string>
#include <string_view>

enum class GA_EventType {
    goLevel = 0,
    gamematerials = 1,
    gamevideo = 2,
    gamevideoCom = 3,
    buyRole = 4,
    Gift_Strengh = 5,
    signIn = 6,
    signInVideo = 7,
    GoldEgg = 8,
    GoldEggVideo = 9,
    FortuneWheel = 10,
    FortuneWheelVideo = 11,
    FortuneWheel2Video = 12,
    Gift_Video = 13,
    Gift_Reborn_Video = 14,
    Strength_Buy = 15,
    Strength_Video = 16,
};

class GAManager {
public:
    /// Skill buttons pressed in the race in progress.
    static inline int useShield = 0;
    static inline int useSpeedup = 0;
    static inline int useFlyBomb = 0;

    /// Starts the analytics service (once per run).
    static void Init();
    static bool isInit() { return init_; }
    static void CallEvent(GA_EventType e, std::string_view value);
    /// Before Init the event is only logged.
    static void CallEvent(std::string_view name, std::string_view value);
    /// An event with extra fields, given as "key=value" lines (see PropsStringToDict).
    static void CallEventList(GA_EventType e, std::string_view value, std::string_view fields);
    /// "a=1\nb=2" → {a: 1, b: 2}: one key and value per line around an "=" that is neither first
    /// nor last; the first occurrence of a key wins; other lines are skipped.
    static std::map<std::string, std::string> PropsStringToDict(std::string_view text);

    static void initUseSkill();
    /// 0 shield, 1 speed-up, 2 fly bomb; anything else is ignored.
    static void AddUseSkill(int type);
    /// "useShield=n\nuseSpeedup=n\nuseFlyBomb=n".
    static std::string GetSkill();
    static const char* Name(GA_EventType e);

private:
    static inline bool init_ = false;
};
