// The distribution settings: what their creation reads from the record, every message of the
// platform layer and its effect, the arguments they refuse, and the views that the distributions
// without promotions turn off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "engine/ui/UILabel.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/NativePlatform.h"
#include "support/RecordFixture.h"
#include "support/RecordingNativePlatform.h"
#include "support/UIDriver.h"
#include "ui/AboutBox.h"
#include "ui/PlatformSetting.h"
#include "ui/PublicSceneObject.h"

namespace {

using PV = PayVersionItemType;

// Every test here starts from the base fixture's record with a recording platform layer in place.
// Values a test wants read at creation go into the record first, then Make builds the setting
// object, and from then on Send drives it by messages. Messages find their target by the object
// name "PlatformSetting", so Make has to come before the first Send.
class PlatformSettingTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // A layer that sends nothing unasked (the desktop's sends its distribution at start).
        platform::NativePlatform::Set(std::make_unique<kr_test::RecordingNativePlatform>());
    }
    // Create hands back the standing object if there is one. A second call therefore reads the
    // record again only after the first object has been destroyed.
    PlatformSetting& Make() {
        PlatformSetting* s = PlatformSetting::Create();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    /// Sends one message the way the platform layer does and lets the next frame deliver it.
    void Send(const std::string& method, const std::string& arg) {
        // Post only queues the message, and its true says nothing about whether a target exists or
        // accepts it. A failure here leaves Send alone, not the test that called it.
        ASSERT_TRUE(platform::NativeMessages::Post("PlatformSetting", method, arg));
        // Delivery happens inside the frame, so effects and log lines can be checked as soon as
        // Send returns.
        engine::Engine::Frame(1.0f / 30.0f);
    }
};

// The record is filled before Make because the names and flags are read during creation. The
// second half destroys the object to make creation run once more.
TEST_F(PlatformSettingTest, ItsCreationReadsTheDistributionFromTheRecord) {
    Record().SetPlatformType("LianTong");
    Record().SetChannelType("SDK");
    Record().SetPayVersionType("XiaoMiTuiGuang");
    // A and C are set while B is left alone, so a flag read from its neighbour's entry would show
    // up below.
    Record().SetIsATypeBagState(true);
    Record().SetIsCTypeBagState(true);
    Record().SetPlayFingerGuideState(false);
    PlatformSetting& s = Make();
    EXPECT_EQ(s.gameObject()->name(), "PlatformSetting");
    EXPECT_EQ(s.platformType, PlatformItemType::LianTong);
    EXPECT_EQ(s.channelType, ChannelItemType::SDK);
    EXPECT_EQ(s.payVersionType, PV::XiaoMiTuiGuang);
    EXPECT_TRUE(s.isATypeBag && !s.isBTypeBag && s.isCTypeBag && !s.playFingerGuide);
    // Nothing above stores these, so this line and the next three pin the values that a new object
    // starts with.
    EXPECT_FALSE(s.showMoreGame || s.showAboutInfo || s.isOpenCommonGiftType);
    EXPECT_EQ(s.telephoneNumber, "-");
    EXPECT_EQ(s.appName, "Kart Rush");
    EXPECT_EQ(s.commonGiftType, 4);
    EXPECT_EQ(PlatformSetting::Create(), &s) << "one per run";

    // An unknown stored name falls back to the plain distribution, and says so.
    engine::GameObject::DestroyImmediate(s.gameObject());
    // With the first object destroyed, the next Make creates a new one and reads this name. The
    // reference s must not be used from here on.
    Record().SetPayVersionType("Nonsense");
    // The capture opens before Make, since the complaint is logged during creation.
    kr_test::LogCapture log;
    EXPECT_EQ(Make().payVersionType, PV::LiBaoBai);
    EXPECT_TRUE(log.Contains("pay version \"Nonsense\""));
}

// The table runs in order on one object and one record, so a case may rely on the one before it.
// Pay version 3 lowers the endless level to 1 and "+1" must bring it back to 8; likewise the music
// is switched off and then on again.
TEST_F(PlatformSettingTest, EveryMessageHasItsEffect) {
    PlatformSetting& s = Make();
    PlayerData& r = Record();
    struct Case {
        const char* method;
        const char* arg;
        // Evaluated after delivery, against the live object and record captured by reference.
        // Where a setting is also stored, the check asks for both the field and the record's copy.
        std::function<bool()> holds;
    } cases[] = {
        {"SetATypeBagState", "True", [&] { return s.isATypeBag && r.GetIsATypeBagState(); }},
        {"SetBTypeBagState", " true ", [&] { return s.isBTypeBag && r.GetIsBTypeBagState(); }},
        {"SetCTypeBagState", "TRUE", [&] { return s.isCTypeBag && r.GetIsCTypeBagState(); }},
        {"SetPlayBreathingEffectState", "false",
         [&] { return !s.playBreathingEffect && !r.GetPlayBreathingEffectState(); }},
        {"SetPlayFingerGuideState", "false",
         [&] { return !s.playFingerGuide && !r.GetPlayFingerGuideState(); }},
        {"SetPlatformType", "2",
         [&] { return s.platformType == PlatformItemType::LianTong && r.GetPlatformType() == "LianTong"; }},
        {"SetChannelType", "0",
         [&] { return s.channelType == ChannelItemType::SDK && r.GetChannelType() == "SDK"; }},
        {"SetPayVersionType", "3",
         [&] {
             // Number 3 has to arrive as the member ChangWan and be stored by its name, not its
             // number, because creation reads names.
             return s.payVersionType == PV::ChangWan && r.GetPayVersionType() == "ChangWan" &&
                    GlobalConst::UnlockWujinLevel == 1;
         }},
        {"SetPayVersionType", "+1",
         [&] { return s.payVersionType == PV::LiBaoHei && GlobalConst::UnlockWujinLevel == 8; }},
        {"SetShowMoreGame", "true", [&] { return s.showMoreGame; }},
        {"SetShowAboutInfo", "true", [&] { return s.showAboutInfo; }},
        {"SetTelephoneNumber", "400-123-4567", [&] { return s.telephoneNumber == "400-123-4567"; }},
        {"SetOpenActivity", "true", [&] { return s.isOpenActivity; }},
        {"SetOpenExchangeActivity", "true", [&] { return s.isOpenExchangeActivity; }},
        {"SetOpenSmashEgg", "true", [&] { return s.isOpenSmashEgg; }},
        {"SetOpenLuckyNumbersActivity", "true", [&] { return s.isOpenLuckyNumbersActivity; }},
        {"SetOpenClearanceRedPaper", "true", [&] { return s.isOpenClearanceRedPaper; }},
        {"SetPayButtonText", "Get it", [&] { return s.payButtonText == "Get it"; }},
        {"SetIsShowComplainBtn", "true", [&] { return s.isShowComplainBtn; }},
        {"SetIsShowedMonthCardGift", "true",
         [&] { return s.isShowedMonthCardGift && r.GetIsShowedMonthCardGift(); }},
        {"SetMonthCardGiftAutoRenewState", "true",
         [&] { return s.monthCardGiftAutoRenew && r.GetMonthCardGiftAutoRenewState(); }},
        {"SetOpenCommonGiftType", "true", [&] { return s.isOpenCommonGiftType; }},
        {"SetCommonGift", "7", [&] { return s.commonGiftType == 7; }},
        {"SetPayVersionEnable", "true", [&] { return r.GetPayVersionEnable(); }},
        {"SetGameMusicEnable", "false",
         [&] {
             // One message governs both volumes, so a change to only one of them fails.
             return AudioManger::Instance()->MusicVolume() == 0.0f &&
                    AudioManger::Instance()->SoundVolume() == 0.0f;
         }},
        {"SetGameMusicEnable", "true",
         [&] {
             return AudioManger::Instance()->MusicVolume() == 1.0f &&
                    AudioManger::Instance()->SoundVolume() == 1.0f;
         }},
    };
    for (const Case& c : cases) {
        kr_test::LogCapture log;
        Send(c.method, c.arg);
        EXPECT_TRUE(c.holds()) << c.method << "(" << c.arg << ")";
        // The argument is logged as received, before trimming: " true " gives "SetBTypeBagState :
        // true " with its blanks kept.
        EXPECT_TRUE(log.Contains(std::string(c.method) + " : " + c.arg))
            << "each message logs its name and value";
    }

    // The free-play activity starts over when switched.
    r.SetProperty("GamePlayingActivity", "Stage", 3);
    // Together with the stage of 3 this gives the switch something to clear. Without them the 0
    // and false expected below might be mere initial values.
    r.SetProperty("GamePlayingActivity", "Achievie", true);
    Send("SetOpenGamePlayingActivity", "true");
    EXPECT_TRUE(s.isOpenGamePlayingActivity);
    EXPECT_EQ(r.GetInt("GamePlayingActivity", "Stage"), 0);
    EXPECT_FALSE(r.GetBool("GamePlayingActivity", "Achievie"));

    // A new price list goes to the pay configuration.
    std::string received;
    // The handler takes the place of the pay configuration and copies the text into a string of
    // its own, since a string_view does not keep its characters alive.
    PlatformSetting::UpdatePayVersionDataHandler = [&](std::string_view json) {
        received = json;
        return true;
    };
    Send("UpdatePayVersionData", "{\"Version\":2}");
    EXPECT_EQ(received, "{\"Version\":2}");
}

// Refusal has to be complete: neither the fields nor the stored record may move, and the log must
// say so for each argument.
TEST_F(PlatformSettingTest, ArgumentsThatDoNotParseChangeNothing) {
    PlatformSetting& s = Make();
    // A full copy taken after Make, so that anything creation itself writes is already part of the
    // comparison.
    const nlohmann::json recordBefore = Record().Contents();
    const PlatformItemType platformBefore = s.platformType;
    const ChannelItemType channelBefore = s.channelType;
    const PV payBefore = s.payVersionType;
    const int giftBefore = s.commonGiftType;
    // The list probes the edges of each kind. Flags take only the whole word true or false, so
    // "1", "t" and "truee" fail. Numbers must be whole decimals in the range of their setting: pay
    // versions run from 0 to 6, so 7 is one too many, 99999999999 does not fit 32 bits, and "1.5"
    // and "0x2" must not be read up to the first odd character.
    const std::pair<const char*, const char*> bad[] = {
        {"SetATypeBagState", "yes"},
        {"SetATypeBagState", ""},
        {"SetShowMoreGame", "1"},
        {"SetPlatformType", "3"},
        {"SetPlatformType", "-1"},
        {"SetChannelType", "1.5"},
        {"SetChannelType", "one"},
        {"SetPayVersionType", "7"},
        {"SetPayVersionType", "99999999999"},
        {"SetPayVersionType", "0x2"},
        {"SetCommonGift", "-2"},
        {"SetPayVersionEnable", "truee"},
        {"SetIsShowedMonthCardGift", "t"},
        {"SetGameMusicEnable", "\xff\xfe"},
    };
    for (const auto& [method, arg] : bad) {
        kr_test::LogCapture log;
        Send(method, arg);
        EXPECT_TRUE(log.Contains("nothing changed")) << method << "(" << arg << ")";
    }
    // Comparing the whole record also catches a write to some entry other than the one the message
    // was for.
    EXPECT_EQ(Record().Contents(), recordBefore);
    EXPECT_EQ(s.platformType, platformBefore);
    EXPECT_EQ(s.channelType, channelBefore);
    EXPECT_EQ(s.payVersionType, payBefore);
    EXPECT_EQ(s.commonGiftType, giftBefore);
    EXPECT_FALSE(s.isATypeBag || s.showMoreGame || s.isShowedMonthCardGift);

    // A message it does not know, and one for an object that does not exist.
    kr_test::LogCapture log;
    // The object is found here but has no such method, which is reported differently from a
    // missing object.
    Send("SetSomethingElse", "true");
    EXPECT_TRUE(log.Contains("does not know it"));
    // Posted directly because Send always addresses "PlatformSetting". The post still succeeds, as
    // the name is looked up only on delivery, hence the frame that follows.
    ASSERT_TRUE(platform::NativeMessages::Post("NoSuchObject", "SetATypeBagState", "true"));
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(log.Contains("no object of that name"));
    EXPECT_EQ(Record().Contents(), recordBefore);
}

// The views combine a raw flag with the pay version. Walking through all versions with the flags
// left on shows that the version alone decides what the views return.
TEST_F(PlatformSettingTest, DistributionsWithoutPromotionsReadEveryPromotionAsOff) {
    PlatformSetting& s = Make();
    // With every raw flag on, a view that reads off can only have been turned off by the version.
    s.isATypeBag = s.isBTypeBag = s.isCTypeBag = s.playBreathingEffect = s.playFingerGuide = true;
    s.isShowedMonthCardGift = s.monthCardGiftAutoRenew = true;
    // The numbers 0 to 6 are all that the message accepts. Casting the same number ties the
    // message's numbering to the order of the enum's members.
    for (int v = 0; v <= 6; ++v) {
        const auto pay = static_cast<PV>(v);
        Send("SetPayVersionType", std::to_string(v));
        const bool none =
            pay == PV::ShenHe || pay == PV::ChangWan || pay == PV::XiaoMiShenHe || pay == PV::GuangDian;
        const bool shown = !none;
        EXPECT_EQ(s.IsNoAotuGiftVer(), none) << v;
        for (bool view : {s.IsATypeBag(), s.IsBTypeBag(), s.IsCTypeBag(), s.PlayBreathingEffect(),
                          s.PlayFingerGuide(), s.IsShowedMonthCardGift(), s.MonthCardGiftAutoRenew()})
            EXPECT_EQ(view, shown) << v;
        // This is not the same set as above: XiaoMiShenHe turns the promotions off but keeps the
        // endless mode at level 8. ChangWan, number 3, does both, so its views read false and the
        // level is 1.
        const bool endlessOpen = pay == PV::ShenHe || pay == PV::ChangWan || pay == PV::GuangDian;
        EXPECT_EQ(GlobalConst::UnlockWujinLevel, endlessOpen ? 1 : 8) << v;
    }
    // The review build's pay buttons read "0" whatever it is sent.
    Send("SetPayVersionType", "2");
    // The version must be set first, because it decides what becomes of the text. Under LiBaoHei
    // the same message keeps the text it is given.
    Send("SetPayButtonText", "Buy now");
    EXPECT_EQ(s.payButtonText, "0");
    // The broadcaster's build keeps the purse full.
    Send("SetPayVersionType", "6");
    // An amount of 500 is written under this version, and the count must still read 9999999.
    Record().SetItemNum(ItemType::Coin, 500);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 9999999);
}

// A distribution is written either as platform, channel and pay version, or as a pay version
// alone. The result is empty for anything else.
TEST_F(PlatformSettingTest, DistributionsAreNamedByTheirMembers) {
    using D = PlatformSetting::Distribution;
    // The blanks around SDK are there to show that each part is trimmed.
    const auto full = PlatformSetting::ParseDistribution("DianXin, SDK ,GuangDian");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->platform, PlatformItemType::DianXin);
    EXPECT_EQ(full->channel, ChannelItemType::SDK);
    EXPECT_EQ(full->payVersion, PV::GuangDian);
    // A single name is taken as the pay version, and the other two parts keep the defaults of an
    // empty Distribution.
    const auto pay = PlatformSetting::ParseDistribution("ChangWan");
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->platform, D{}.platform);
    EXPECT_EQ(pay->channel, ChannelItemType::Default);
    EXPECT_EQ(pay->payVersion, PV::ChangWan);
    // Refused are an empty text, an unknown name, two parts, four parts and names in the wrong
    // case.
    for (const char* bad :
         {"", "Nope", "YiDong,Default", "YiDong,Default,LiBaoBai,x", "yidong,default,libaobai"})
        EXPECT_FALSE(PlatformSetting::ParseDistribution(bad)) << bad;
}

}  // namespace

namespace {

TEST_F(PlatformSettingTest, TheAboutPageOpensOverEverythingAndTakesTheBackKey) {
    // This replaces the fixture's recording layer with the desktop one, whose hook opens the real
    // page. The hook's flag chooses between the two titles checked below.
    platform::NativePlatform::Set(std::make_unique<platform::DesktopNativePlatform>(
        platform::DesktopNativePlatform::StartMessages{},
        platform::DesktopNativePlatform::Hooks{{}, [](bool moreGames) { AboutBox::Open(moreGames); }}));
    int backs = 0;
    // Registered before the page opens, so the counter lies beneath it and sees only the presses
    // that the page lets through.
    PublicSceneObject::Instance()->AddAndroidBackKeyEvent([&] { ++backs; });
    kr_test::UIDriver ui;
    // A static call, so no setting object has to be made first.
    PlatformSetting::OnAboutInfo();
    ui.Frames(1);
    ASSERT_TRUE(AboutBox::IsOpen());
    EXPECT_EQ(
        engine::GameObject::Find("AboutBox/Page/Panel/Title/Text")->GetComponent<engine::UILabel>()->text(),
        "About");
    ui.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(AboutBox::IsOpen());
    EXPECT_EQ(backs, 0) << "the key that closed the page does not reach the box below";
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(backs, 1);

    // The same page comes up through the same hook, now with the flag set; only the title tells
    // the two apart.
    PlatformSetting::OnMoreGame();
    ui.Frames(1);
    ASSERT_TRUE(AboutBox::IsOpen());
    EXPECT_EQ(
        engine::GameObject::Find("AboutBox/Page/Panel/Title/Text")->GetComponent<engine::UILabel>()->text(),
        "More games");
    // The tap goes by position, not by object, so moving the button in the layout means changing
    // this point too.
    ui.TapAt({0, -180});  // the OK button
    EXPECT_FALSE(AboutBox::IsOpen());
}

}  // namespace
