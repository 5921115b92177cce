// The pay configuration: the shipped copy becomes the encrypted working copy, broken copies and
// wrong values read as absent offers, updates are checked before they change anything, and the
// offers' texts take their prices.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "data/ConvertTool.h"
#include "data/FileTool.h"
#include "data/PayData.h"
#include "data/PayDataCheck.h"
#include "data/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/DesCode.h"
#include "services/PayJsonData.h"
#include "support/PayFixture.h"
#include "support/Unprivileged.h"
#include "ui/PayUIConfigurator.h"
#include "ui/PlatformSetting.h"

namespace {

using nlohmann::json;

// Drives PayJsonData through the files it reads and writes. A test may plant its own working copy
// in the data folder, then fetches the singleton, which loads the configuration when it is first
// made, and checks the getters and the file. Order matters: a planted file or a changed
// distribution name is seen only by an instance made afterwards, so tests prepare first and call
// Pay() or Reload() next.
class PayJsonDataTest : public kr_test::PayTest {
protected:
    PayJsonData& Pay() { return PayJsonData::Instance(); }
    /// A new run of the game reading the configuration again.
    PayJsonData& Reload() {
        // Dropping the instance is what forces a new read; Instance() alone would hand back the
        // one already loaded. Callers go on with the returned reference, since one taken earlier
        // belongs to the dropped instance.
        PayJsonData::ResetInstance();
        return PayJsonData::Instance();
    }
    void WriteWorkingCopy(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a test loads the file. Binary mode keeps the bytes exact, which the later
        // comparison of the file with the text relies on.
        std::ofstream(dataDir.path() / "LiBaoBai", std::ios::binary) << text;
    }
    std::string ReadWorkingCopy() { return FileTool::ReadFile("LiBaoBai", false); }
};

TEST_F(PayJsonDataTest, TheShippedCopyBecomesTheEncryptedWorkingCopy) {
    EXPECT_FALSE(FileTool::IsFileExists("LiBaoBai"));
    // This first access is the step under test: the file is absent on the line before it and
    // present after it.
    PayJsonData& pay = Pay();
    EXPECT_EQ(pay.payVersionName, "LiBaoBai");
    ASSERT_TRUE(FileTool::IsFileExists("LiBaoBai"));
    const std::string stored = ReadWorkingCopy();
    EXPECT_EQ(stored.find("CoinGift"), std::string::npos) << "the working copy is not plain text";
    // Undoing the storage steps in reverse, trim and then decrypt with the game's own password,
    // must give JSON equal to the loaded original. Comparing parsed values rather than text leaves
    // spacing and key order out of it.
    auto plain = DesCode::DecryptDES(ConvertTool::Trim(stored), DesCode::PassWord());
    ASSERT_TRUE(plain);
    EXPECT_EQ(json::parse(*plain), pay.originalJsonData);

    EXPECT_TRUE(pay.GetIsActivedState(PayType::CoinGift));
    EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Bag of Coins");
    // Kinds and counts come back as two parallel arrays, so position ties them together: kind 1
    // goes with 2000, kind 2 with 30, and kinds 5, 6 and 7 with 3 each.
    EXPECT_EQ(pay.GetGiftItemsTypeArr(PayType::NewPlayerGift), (std::vector<int>{1, 2, 5, 6, 7}));
    EXPECT_EQ(pay.GetGiftItemsCountsArr(PayType::NewPlayerGift), (std::vector<int>{2000, 30, 3, 3, 3}));
    EXPECT_EQ(pay.GetGiftItemsIconArr(PayType::ChangWanGift),
              (std::vector<std::string>{"coin_icon", "jewel_icon", "strength_icon"}));
    // A price has the same kind*count form as goods; kind 2 is jewels, so a rebirth costs 10 of
    // them.
    EXPECT_EQ(pay.GetPropsCostType(PayType::Reborn), 2);
    EXPECT_EQ(pay.GetPropsCostCount(PayType::Reborn), 10);
    EXPECT_TRUE(pay.GetJsonCtrlBt());
    EXPECT_EQ(pay.GetFreeRebornTimes(), 1);
    EXPECT_EQ(pay.GetSignInDaysToShow(PayType::ChangWanGift), (std::vector<int>{2, 4, 6, 7}));
    EXPECT_FALSE(pay.GetIsActivedState(PayType::RemoveAds));

    // A later run reads the working copy, not the shipped one.
    ASSERT_TRUE(pay.UpdateJsonData(R"({"Version":"2","CoinGift":{"Title":"Sack of Coins"}})"));
    EXPECT_EQ(Reload().GetGiftTitle(PayType::CoinGift), "Sack of Coins");
}

TEST_F(PayJsonDataTest, AWorkingCopyInPlainJsonIsReadAndOneLackingNewEntriesIsCompleted) {
    // The planted copy has one offer with two keys, so the checks can tell three cases apart: a
    // key it has, a key missing from an entry it has, and an entry missing altogether.
    WriteWorkingCopy(R"({"Version":"old","CoinGift":{"Active":"true","Title":"Old Coins"}})");
    PayJsonData& pay = Pay();
    EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Old Coins");
    EXPECT_EQ(pay.GetVersion(), "old");
    // Completion works inside an entry too. CoinGift exists here without Content, so the shipped
    // goods fill that gap while the old title stays.
    EXPECT_EQ(pay.GetGiftItemsCountsArr(PayType::CoinGift), std::vector<int>{10000})
        << "a key the working copy lacks comes from the shipped copy";
    EXPECT_EQ(pay.GetGiftTitle(PayType::JewelGift), "Chest of Jewels");
}

TEST_F(PayJsonDataTest, ADamagedWorkingCopyIsSetAsideAndTheShippedOneTakesItsPlace) {
    const std::string otherPassword = *DesCode::EncryptDES(R"({"CoinGift":{"Active":"true"}})", "0ther0ne");
    const std::filesystem::path copy = dataDir.path() / "LiBaoBai";
    std::vector<std::pair<std::string, std::function<void()>>> damaged;
    for (const std::string& text : {std::string(""), std::string("not json at all"), otherPassword,
                                    std::string("[1,2,3]"), std::string("\"text\""), std::string("{\"a\":")})
        damaged.emplace_back(text, [this, text] { WriteWorkingCopy(text); });
    damaged.emplace_back("a directory", [&] { std::filesystem::create_directories(copy / "inside"); });
    damaged.emplace_back("a pipe", [&] { ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0); });
    for (const auto& [what, make] : damaged) {
        SCOPED_TRACE(what);
        for (const auto& f : std::filesystem::directory_iterator(dataDir.path()))
            if (f.path().filename().string().starts_with("LiBaoBai")) std::filesystem::remove_all(f.path());
        make();
        PayJsonData& pay = Reload();
        EXPECT_TRUE(pay.GetIsActivedState(PayType::CoinGift));
        EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Bag of Coins");
        // The damaged copy is kept beside; a sound working copy of the shipped one stands in its place.
        int setAside = 0;
        for (const auto& f : std::filesystem::directory_iterator(dataDir.path()))
            setAside += f.path().filename().string().starts_with("LiBaoBai.unreadable-");
        EXPECT_EQ(setAside, 1);
        EXPECT_EQ(Reload().GetGiftTitle(PayType::CoinGift), "Bag of Coins");
        EXPECT_TRUE(std::filesystem::is_regular_file(copy));
    }
}

TEST_F(PayJsonDataTest, AWorkingCopyThisUserMayNotReadIsLeftAloneAndNotWrittenOver) {
    const std::string mine = R"({"Version":"mine","CoinGift":{"Title":"Mine"}})";
    WriteWorkingCopy(mine);
    ASSERT_EQ(::chmod((dataDir.path() / "LiBaoBai").c_str(), 0), 0);
    ASSERT_EQ(::chmod(dataDir.path().c_str(), 0777), 0);
    Record();  // the record and the device's password are read before, as the game does
    DesCode::PassWord();
    {
        kr_test::ReadableResources resources({PayJsonData::ResourcePath("LiBaoBai")});
        ASSERT_EQ(resources.missing(), "");
        kr_test::Unprivileged user;
        if (!user.ok()) GTEST_SKIP() << "cannot drop to an unprivileged user to test a file it may not read";
        PayJsonData& pay = Reload();
        EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Bag of Coins") << "the shipped copy serves";
        EXPECT_TRUE(pay.UpdateJsonData(R"({"Version":"3","JewelGift":{"Title":"Gems"}})"));
        EXPECT_EQ(pay.GetGiftTitle(PayType::JewelGift), "Gems") << "in force for this run";
        EXPECT_FALSE(pay.SaveData());
    }
    ASSERT_EQ(::chmod((dataDir.path() / "LiBaoBai").c_str(), 0600), 0);
    EXPECT_EQ(ReadWorkingCopy(), mine);
}

TEST_F(PayJsonDataTest, ValuesOfTheWrongFormReadAsAbsent) {
    WriteWorkingCopy(R"({
        "CoinGift": {"Active": 5, "Title": {"a": 1}, "Content": "1*abc", "Hint1Color": "300|0|0|255",
                     "Hint1FontSize": "big", "NowBuyOnClickArea": "0*80", "PropsCost": "2*-4"},
        "JewelGift": {"Active": "yes", "Content": "99*5"},
        "PowerGift": {"Content": "3*-10", "Hint2FontSize": "1e9", "CloseBtScale": "400",
                      "NowBuyOnClickArea": "30000*88"},
        "Jewel20Gift": {"Content": "2*20|2*20*2", "ParameterA": "1.5", "SignInDaysToShow": "1|x"},
        "JsonCtrlBt": "true",
        "FreeRebornTimes": {"FreeRebornTimes": "99999999"}
    })");
    PayJsonData& pay = Pay();
    EXPECT_FALSE(pay.GetIsActivedState(PayType::CoinGift));
    EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "");
    EXPECT_FALSE(pay.GetHintText1Color(PayType::CoinGift));
    EXPECT_EQ(pay.GetHint1FontSize(PayType::CoinGift), 0.0f);
    EXPECT_FALSE(pay.GetNowBuyOnClickArea(PayType::CoinGift));
    EXPECT_FALSE(pay.GetPropsCost(PayType::CoinGift));
    EXPECT_FALSE(pay.GetIsActivedState(PayType::JewelGift));
    // Sizes no screen holds read as not configured.
    EXPECT_EQ(pay.GetHint2FontSize(PayType::PowerGift), 0.0f);
    EXPECT_EQ(pay.GetCloseBtScale(PayType::PowerGift), 0.0f);
    EXPECT_FALSE(pay.GetNowBuyOnClickArea(PayType::PowerGift));
    for (PayType t : {PayType::CoinGift, PayType::JewelGift, PayType::PowerGift, PayType::Jewel20Gift})
        EXPECT_TRUE(pay.GetGiftItems(t).empty()) << PayTypeName(t) << ": no goods rather than some";
    EXPECT_EQ(pay.GetParameterA(PayType::Jewel20Gift), 0);
    EXPECT_TRUE(pay.GetSignInDaysToShow(PayType::Jewel20Gift).empty());
    EXPECT_TRUE(pay.GetJsonCtrlBt()) << "a switch that is not an object takes the shipped one";
    EXPECT_EQ(pay.GetFreeRebornTimes(), 1000);
}

TEST_F(PayJsonDataTest, AnUpdateChangesOnlyTheValuesItNamesAndIsSaved) {
    PayJsonData& pay = Pay();
    kr_test::LogCapture log;
    // The update mixes forms on purpose: Active is a JSON false where the configuration otherwise
    // uses the strings "true" and "false", and NewOffer is an entry with no matching PayType. Both
    // must be accepted.
    ASSERT_TRUE(pay.UpdateJsonData(R"({
        "Version": "LiBaoBai-2.0",
        "CoinGift": {"Content": "1*12000", "Active": false},
        "JsonCtrlBt": {"JsonCtrlBt": "false"},
        "NewOffer": {"Title": "Later"}
    })"));
    EXPECT_EQ(pay.GetVersion(), "LiBaoBai-2.0");
    EXPECT_EQ(pay.GetGiftItemsCountsArr(PayType::CoinGift), std::vector<int>{12000});
    EXPECT_FALSE(pay.GetIsActivedState(PayType::CoinGift));
    EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Bag of Coins") << "values not named stay";
    EXPECT_FALSE(pay.GetJsonCtrlBt());
    EXPECT_EQ(pay.GetGiftTitle(PayType::JewelGift), "Chest of Jewels");
    // From here the values come from the saved file, which shows that the update reached the disk
    // and not just the instance in memory.
    PayJsonData& again = Reload();
    EXPECT_EQ(again.GetGiftItemsCountsArr(PayType::CoinGift), std::vector<int>{12000});
    // An entry the game does not know is stored as it came, not filtered out. If it were missing,
    // the lookup would give null and the check would fail without throwing.
    EXPECT_EQ(again.jsonData["NewOffer"]["Title"], "Later");
}

TEST_F(PayJsonDataTest, UpdatesThatFailTheirChecksChangeNothing) {
    PayJsonData& pay = Pay();
    const json before = pay.jsonData;
    const std::string stored = ReadWorkingCopy();
    struct Case {
        const char* update;
        const char* logged;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"not json", ""},
        {"[1,2]", ""},
        {"{}", ""},
        {R"({"CoinGift":{"Title":"No version"}})", "no Version field"},
        {R"({"Version":2,"CoinGift":{"Title":"x"}})", "Version: malformed entry"},
        {R"({"Version":"2","CoinGift":"x"})", "CoinGift: malformed entry"},
        {R"({"Version":"2","CoinGift":{"Title":{"nested":1}}})", "CoinGift: malformed entry"},
        {R"({"Version":"2","CoinGift":{"Content":null}})", "CoinGift: malformed entry"},
        {R"({"Version":"2","JewelGift":{"Title":"ok"},"CoinGift":[1]})", "CoinGift: malformed entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        kr_test::LogCapture log;
        EXPECT_FALSE(pay.UpdateJsonData(c.update));
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_EQ(pay.jsonData, before);
        EXPECT_EQ(ReadWorkingCopy(), stored);
    }
}

TEST_F(PayJsonDataTest, AnUpdateOverAnUnreadableWorkingCopyStartsFromTheShippedOneAndKeepsTheOldFile) {
    WriteWorkingCopy("garbage");
    PayJsonData& pay = Pay();
    ASSERT_EQ(pay.GetGiftTitle(PayType::JewelGift), "Chest of Jewels");
    ASSERT_TRUE(pay.UpdateJsonData(R"({"Version":"3","JewelGift":{"Title":"Gems"}})"));
    EXPECT_EQ(pay.GetGiftTitle(PayType::JewelGift), "Gems");
    EXPECT_EQ(pay.GetGiftTitle(PayType::CoinGift), "Bag of Coins");
    int setAside = 0;
    for (const auto& f : std::filesystem::directory_iterator(dataDir.path()))
        setAside += f.path().filename().string().starts_with("LiBaoBai.unreadable-");
    EXPECT_EQ(setAside, 1);
}

TEST_F(PayJsonDataTest, ADistributionNameThatIsNoNameReadsNothing) {
    // The distribution name doubles as a file name, so one that climbs out of the folder must not
    // be used. It is set before Pay() because the instance takes its name when it is made.
    Record().SetPayVersionType("../PlayerData");
    PayJsonData& pay = Pay();
    EXPECT_TRUE(pay.jsonData.empty());
    // This update is well formed and has a version, so the refusal can come only from the
    // distribution name.
    EXPECT_FALSE(pay.UpdateJsonData(R"({"Version":"1","CoinGift":{"Active":"true"}})"));
    EXPECT_FALSE(pay.GetIsActivedState(PayType::CoinGift));
    // This name is acceptable as a file name but nothing is shipped under it, which is a different
    // road to the same empty configuration.
    Record().SetPayVersionType("NoSuchBuild");
    EXPECT_TRUE(Reload().jsonData.empty()) << "no shipped copy: no offers";
}

TEST_F(PayJsonDataTest, EveryDistributionShipsAConfigurationWithAPriceForEveryEntry) {
    for (const char* name :
         {"LiBaoBai", "LiBaoHei", "ShenHe", "ChangWan", "XiaoMiShenHe", "XiaoMiTuiGuang", "GuangDian"}) {
        SCOPED_TRACE(name);
        Record().SetPayVersionType(name);
        PayJsonData& pay = Reload();
        EXPECT_EQ(pay.payVersionName, name);
        EXPECT_FALSE(pay.jsonData.empty());
        // Walks the whole name table, so a pay type added there without an entry in each of these
        // distributions fails here, with the entry's name in the message.
        for (const auto& [t, entry] : kPayTypeNames.members) {
            EXPECT_TRUE(pay.jsonData.contains(entry)) << entry;
            EXPECT_EQ(PayData::Instance().GetPayTypeStr(t), entry);
        }
    }
    EXPECT_EQ(ShopData::Instance().GetIndex(PayType::CoinGift), 3);
    // An entry that has no place in the shop gives an empty optional, so callers must check before
    // using the slot number.
    EXPECT_EQ(ShopData::Instance().GetIndex(PayType::InnerGameGift), std::nullopt);
}

// ---- styling an offer ----

class PayUIConfigTest : public PayJsonDataTest {
protected:
    // Builds a bare offer box: five labels, a close button and a buy area under one root. Labels
    // start empty at size 20, so the texts and the size 41 checked later can come only from the
    // styling.
    void SetUp() override {
        PayJsonDataTest::SetUp();
        root = engine::GameObject::Create("Offer");
        auto label = [&](const char* name) {
            auto* l =
                engine::GameObject::Create(name, root->transform())->AddComponent<engine::UILabel>("", 20.0f);
            l->outline = true;
            return l;
        };
        parts.textHint1 = label("Hint1");
        parts.textHint2 = label("Hint2");
        parts.textDesc1 = label("Desc1");
        parts.textDesc2 = label("Desc2");
        parts.textPayBt = label("PayBt");
        parts.imageCloseBt =
            engine::GameObject::Create("Close", root->transform())->AddComponent<engine::UISprite>("circle");
        parts.buyBtArea =
            engine::GameObject::Create("Buy", root->transform())->AddComponent<engine::UITouchArea>();
    }
    void TearDown() override {
        // Only the test of the button text makes a PlatformSetting. It is destroyed at once,
        // because ButtonText() finds it without being handed it and would let it affect later
        // tests.
        if (settings) engine::GameObject::DestroyImmediate(settings->gameObject());
        PayJsonDataTest::TearDown();
    }
    engine::GameObject* root = nullptr;
    PayUIConfigurator::Parts parts;
    PlatformSetting* settings = nullptr;
};

TEST_F(PayUIConfigTest, TheButtonShowsThePriceAndTheHintsTheirStyle) {
    // The update is laid over the shipped JewelGift entry, so whatever is not named here, such as
    // the button text and the second description, still comes from there.
    ASSERT_TRUE(Pay().UpdateJsonData(R"({"Version":"t","JewelGift":{
        "HintText1":"Now ￥ only","Hint1Color":"255|0|0|255","Hint1OutlineColor":"0|0|255|255",
        "Hint1FontSize":"41","HintText2Active":"false","DescText1":"More","DescText1Active":"true",
        "CloseBtSprite":"kit_close","CloseBtScale":"0.5","NowBuyOnClickArea":"280*90","ShowCancelBt":"true"}})"));
    bool cancelShown = false;
    PayUIConfigurator::PayUIConfig(PayType::JewelGift, parts, [&](bool show) { cancelShown = show; });
    EXPECT_EQ(PayUIConfigurator::Price(PayType::JewelGift), 6.0f);
    // The configured button text is "$￥", and the price takes the place of the sign: 6.0 is
    // written as 6, giving "$6". The hint below is filled the same way.
    EXPECT_EQ(parts.textPayBt->text(), "$6");
    EXPECT_EQ(parts.textHint1->text(), "Now 6 only");
    EXPECT_EQ(parts.textHint1->fontSize(), 41.0f);
    // Colour parts run from 0 to 255 in the configuration and from 0 to 1 in the engine, so
    // "255|0|0|255" becomes (1, 0, 0, 1).
    EXPECT_EQ(parts.textHint1->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(parts.textHint1->outlineColor, engine::Color(0, 0, 1, 1));
    EXPECT_FALSE(parts.textHint2->gameObject()->activeSelf());
    EXPECT_TRUE(parts.textDesc1->gameObject()->activeSelf());
    EXPECT_EQ(parts.textDesc1->text(), "More");
    EXPECT_FALSE(parts.textDesc2->gameObject()->activeSelf());
    EXPECT_EQ(parts.imageCloseBt->spriteName(), "kit_close");
    EXPECT_EQ(parts.imageCloseBt->transform()->localScale(), engine::Vector3(0.5f));
    EXPECT_EQ(parts.buyBtArea->size, engine::Vector2(280, 90));
    EXPECT_TRUE(cancelShown);
}

TEST_F(PayUIConfigTest, TheButtonTextComesFromTheTableThePlatformOrTheConfiguration) {
    // A whole price loses its decimals and a fractional one keeps them. WithPrice() replaces each
    // sign in a text, not just the first.
    EXPECT_EQ(PayUIConfigurator::PriceText(6.0f), "6");
    EXPECT_EQ(PayUIConfigurator::PriceText(0.99f), "0.99");
    EXPECT_EQ(PayUIConfigurator::WithPrice("￥ and ￥", 2.5f), "2.5 and 2.5");

    // ButtonText() returns the text with the price sign still in it; PayUIConfig() fills it in
    // later. No PlatformSetting exists yet, so the configuration decides.
    EXPECT_EQ(PayUIConfigurator::ButtonText(PayType::JewelGift), "$￥") << "the configuration drives it";
    settings = engine::GameObject::Create("PlatformSetting")->AddComponent<PlatformSetting>();
    settings->payButtonText = "Get it";
    EXPECT_EQ(PayUIConfigurator::ButtonText(PayType::JewelGift), "Get it");
    // "0" is the platform's way of giving no text, so the choice falls back to the configuration
    // instead of showing a zero.
    settings->payButtonText = "0";
    EXPECT_EQ(PayUIConfigurator::ButtonText(PayType::JewelGift), "$￥");
    settings->payButtonText = "Get it";
    settings->payVersionType = PayVersionItemType::ShenHe;
    EXPECT_EQ(PayUIConfigurator::ButtonText(PayType::JewelGift), "$￥") << "not in the review build";

    ASSERT_TRUE(Pay().UpdateJsonData(R"({"Version":"t","JsonCtrlBt":{"JsonCtrlBt":"false"},
                                         "HintTextDependOnBt":{"HintTextDependOnBt":"true"}})"));
    // With JsonCtrlBt off, the configuration no longer supplies the button text and the pay table
    // does.
    EXPECT_EQ(PayUIConfigurator::ButtonText(PayType::JewelGift), "Buy") << "the pay table's name";
    PayUIConfigurator::PayUIConfig(PayType::JewelGift, parts);
    // HintTextDependOnBt puts the button text, in quotes and with no space after it, in front of
    // the hint, so the hint follows whatever the button says.
    EXPECT_EQ(parts.textHint1->text(), "\"Buy\"150 jewels for drivers and power-ups");
}

}  // namespace

namespace {

TEST(PayDataCheckTest, TheShippedOffersAreSoundAndABrokenConfigurationIsNamedFaultByFault) {
    EXPECT_TRUE(CheckPayData().empty());
    // Starting from a shipped configuration that has no faults of its own means that every fault
    // reported below was planted here.
    json config = json::parse(*engine::Resources::LoadText(PayJsonData::ResourcePath("LiBaoBai")));
    // Removing a whole entry must give one fault for the entry, not one for each key it would have
    // held; the final count depends on that.
    config.erase("FreeStar");
    config["CoinGift"]["Content"] = "1*lots";
    config["CoinGift"]["Active"] = "maybe";
    config["JewelGift"]["Hint1Color"] = "1|2|3";
    config["Reborn"]["PropsCost"] = "";
    config.erase("Version");
    const std::vector<std::string> faults = PayJsonData::CheckConfiguration(config);
    for (const char* f :
         {"FreeStar: no entry", "CoinGift.Content: not items \"kind*count\"",
          "CoinGift.Active: not \"true\" or \"false\"", "JewelGift.Hint1Color: not a colour \"r|g|b|a\"",
          "Reborn.PropsCost: no item price \"kind*count\"", "Version: missing"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), f), faults.end()) << f;
    // The search above ignores order and would miss extra reports. The count closes that gap: six
    // changes, six faults.
    EXPECT_EQ(faults.size(), 6u);
}

}  // namespace
