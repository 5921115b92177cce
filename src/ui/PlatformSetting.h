#pragma once
// The settings of this distribution of the game (which carrier, channel and pay version it was
// built for, which promotions and activities are on), kept for the whole run on the object
// "PlatformSetting", where the native platform layer sends its messages. Made once at the first
// start, when it reads the distribution values stored in the player record; the layer's messages
// change them later (and store some in the record).
//
//   if (PlatformSetting::Instance && PlatformSetting::Instance->IsNoAotuGiftVer()) ...
//   PlatformSetting::OnAboutInfo();  // the settings box's "about" button
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "platform/NativePlatform.h"

/// The three mobile carriers.
enum class PlatformItemType { YiDong = 0, DianXin = 1, LianTong = 2 };
/// SDK: the platform closes the game (the main menu's back key calls "OnExitGame"); Default: the
/// game asks itself.
enum class ChannelItemType { SDK = 0, Default = 1 };
enum class PayVersionItemType {
    LiBaoBai = 0,        // gift offers with plain prices
    LiBaoHei = 1,        // gift offers styled to push
    ShenHe = 2,          // the store's review build: no promotions, no pushed offers
    ChangWan = 3,        // free play: no promotions, no pushed offers
    XiaoMiShenHe = 4,    // one store's review build
    XiaoMiTuiGuang = 5,  // one store's promotion build
    GuangDian = 6,       // the broadcaster's build: purses kept full
};

class PlatformSetting : public SceneSingletonBase<PlatformSetting>, public platform::NativeMessageReceiver {
public:
    static constexpr const char* kObjectName = "PlatformSetting";
    static constexpr const char* kTemplateName = "UIScene/PlatformSetting";
    /// The common gift offered until a message chooses another.
    static constexpr int kDefaultCommonGift = 4;
    /// The game's display name (a build setting).
    static const char* AppName();

    // Promotions (their views below read false in the distributions without promotions).
    bool isATypeBag = false, isBTypeBag = false, isCTypeBag = false;
    bool playBreathingEffect = false, playFingerGuide = false;
    PlatformItemType platformType = PlatformItemType::YiDong;
    ChannelItemType channelType = ChannelItemType::Default;
    PayVersionItemType payVersionType = PayVersionItemType::LiBaoBai;
    /// The settings box shows its more-games and about buttons.
    bool showMoreGame = false, showAboutInfo = false;
    std::string telephoneNumber = "-";
    std::string appName;
    // Activity switches.
    bool isOpenActivity = false, isOpenExchangeActivity = false, isOpenSmashEgg = false;
    bool isOpenLuckyNumbersActivity = false, isOpenClearanceRedPaper = false,
         isOpenGamePlayingActivity = false;
    /// Text of the pay buttons when the pay configuration asks for it ("0" in the review build).
    std::string payButtonText;
    bool isShowComplainBtn = false, isShowedMonthCardGift = false, monthCardGiftAutoRenew = false;
    bool isOpenCommonGiftType = false;
    /// The common gift on offer, by number.
    int commonGiftType = kDefaultCommonGift;

    // ---- read-only views ----
    bool IsATypeBag() const { return Promoted(isATypeBag); }
    bool IsBTypeBag() const { return Promoted(isBTypeBag); }
    bool IsCTypeBag() const { return Promoted(isCTypeBag); }
    bool PlayBreathingEffect() const { return Promoted(playBreathingEffect); }
    bool PlayFingerGuide() const { return Promoted(playFingerGuide); }
    bool IsShowedMonthCardGift() const { return Promoted(isShowedMonthCardGift); }
    bool MonthCardGiftAutoRenew() const { return Promoted(monthCardGiftAutoRenew); }
    /// The distribution pushes no gift offers and shows no promotions: review, free play,
    /// one store's review and the broadcaster's builds.
    bool IsNoAotuGiftVer() const;

    // ---- what the game asks of the platform layer ----
    /// Main menu back key in the SDK channel: the platform closes the game.
    static void OnExitGame();
    /// The settings box's more-games and about buttons.
    static void OnMoreGame();
    static void OnAboutInfo();
    /// A JSON text describing the device.
    static std::string GetPhoneInfoJsonData();

    /// Creates the object from its template, kept across scenes, and reads the record (the first
    /// use of the player record). Once per run; later calls return the existing one.
    static PlatformSetting* Create();

    /// One message of the platform layer. Logs its name and value; an argument that does not parse
    /// (or names no member) is logged and changes nothing. False for a name it does not know.
    bool OnNativeMessage(std::string_view method, std::string_view arg) override;
    /// The names of the messages it takes.
    static std::vector<std::string_view> MessageNames();
    /// A new price list for the pay configuration (JSON text), and the distribution's pay
    /// version changed (the pay configuration loads the new one's): the pay configuration's own
    /// unless set before the object is made.
    static inline std::function<bool(std::string_view json)> UpdatePayVersionDataHandler;
    static inline std::function<void()> PayVersionChangedHandler;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- names of the kinds, as the record stores them ----
    static const char* Name(PlatformItemType t);
    static const char* Name(ChannelItemType t);
    static const char* Name(PayVersionItemType t);
    static std::optional<PlatformItemType> ParsePlatform(std::string_view name);
    static std::optional<ChannelItemType> ParseChannel(std::string_view name);
    static std::optional<PayVersionItemType> ParsePayVersion(std::string_view name);
    /// A distribution: "PLATFORM,CHANNEL,PAYVERSION" by member names ("YiDong,Default,LiBaoBai"),
    /// or a pay version alone (the others then as in `base`).
    struct Distribution {
        PlatformItemType platform = PlatformItemType::YiDong;
        ChannelItemType channel = ChannelItemType::Default;
        PayVersionItemType payVersion = PayVersionItemType::LiBaoBai;
    };
    static std::optional<Distribution> ParseDistribution(std::string_view text, Distribution base);
    static std::optional<Distribution> ParseDistribution(std::string_view text);
    /// The level from which the endless mode is open in a distribution.
    static int UnlockWujinLevelOf(PayVersionItemType v);

    // The message argument forms: "true"/"false" in any letter case, and a decimal int, each with
    // blanks around allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);

private:
    bool Promoted(bool flag) const { return !NoPromotions(payVersionType) && flag; }
    static bool NoPromotions(PayVersionItemType v);
    void ReadRecord();
    void SetPayVersion(PayVersionItemType v);
};
