// Purchases through the desktop's sandbox store: the sheet's three answers, goods granted once per
// paid purchase whatever the store repeats or someone makes up, a purchase interrupted by a crash
// completed at the next start, and what each pay entry grants.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/ShopData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/SandboxStore.h"
#include "services/GoogleIAP.h"
#include "services/PayBuildPayManage.h"
#include "services/PayGrant.h"
#include "services/PayJsonData.h"
#include "support/PayFixture.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "ui/PlatformSetting.h"

namespace {

using Outcome = platform::SandboxStore::Outcome;

// Tests work in three steps: Request() opens the store's sheet, AnswerSheet() settles it, and
// Frames() delivers the answer. Nothing is granted until that frame runs, so the gap between the
// last two steps is where a crash is staged. The store's journal and the saved record both lie in
// files, which is what lets Restart() pick up an unfinished purchase.
class PurchaseTest : public kr_test::PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        // The store goes in before the pay manager is made, so that the start-up query is put to
        // this test's own journal.
        NewStore();
        PayBuildPayManage::Instance();  // as start-up makes it, with the bridge
        Frames(1);                      // the start-up query finds nothing
    }
    /// The store as a new run of the game finds it: its journal read again, no answers in flight.
    void NewStore() {
        // The store is attached before the layer becomes current, so the game does not meet a
        // layer without one. Messages are cleared last: an answer queued by the previous store
        // would have died with its process.
        auto layer = std::make_unique<platform::DesktopNativePlatform>();
        layer->SetStore(std::make_unique<platform::SandboxStore>(dataDir.path() / "SandboxStore.json"));
        platform::NativePlatform::Set(std::move(layer));
        platform::NativeMessages::Clear();
    }
    // Needs a layer with a store in force, as NewStore() leaves it. NewStore() and Restart() put
    // another store in its place, so call this again after them instead of keeping a reference.
    platform::SandboxStore& Store() { return *platform::SandboxStore::Current(); }
    /// The game stops at once and starts again: the record, the store and the bridge come back
    /// from their files.
    void Restart() {
        // No frame runs before the old state is dropped, so an answer still queued is lost, as in
        // a real crash. The record is read back from disk before the new pay manager exists, and
        // the closing frame lets the start-up query complete what the journal holds as paid but
        // not consumed.
        engine::Engine::Reset();
        PayBuildPayManage::ResetInstance();
        PayJsonData::ResetInstance();
        Reload();
        NewStore();
        PayBuildPayManage::Instance();
        Frames(1);
    }
    /// Requests entry t; the answers it got are appended to `answers`.
    void Request(PayType t, std::vector<std::string>& answers) {
        // The callback holds a reference to `answers`, so the vector must outlive the request. It
        // only notes the answer; the goods are granted elsewhere, which is why tests can check the
        // record and the answers separately.
        PayBuildPayManage::Instance().Pay(static_cast<int>(t),
                                          [&answers](const std::string& r) { answers.push_back(r); });
    }
    int Coins() { return Record().GetItemNum(ItemType::Coin); }
    /// What the record has on disk (the record in memory is read again from it).
    int SavedCoins() { return Reload().GetItemNum(ItemType::Coin); }
};

TEST_F(PurchaseTest, ABoughtPackIsAnsweredOnceAndTheStoreForgetsItOnlyAfterTheSave) {
    std::vector<std::string> answers;
    Request(PayType::CoinGift, answers);
    EXPECT_EQ(Store().sheetProduct(), "kartrush.coins.pack");
    EXPECT_EQ(GoogleIAP::Instance()->payingProductId, "kartrush.coins.pack");
    Store().AnswerSheet(Outcome::Bought);
    ASSERT_EQ(Store().purchases().size(), 1u);
    // Consuming too early would lose the goods if the game stopped before the save, because the
    // store would no longer offer the purchase at the next start.
    EXPECT_FALSE(Store().purchases()[0].consumed) << "owned until the goods are saved";
    EXPECT_TRUE(answers.empty()) << "the answer comes on the main thread's next frame";
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"Success"});
    EXPECT_TRUE(Store().purchases()[0].consumed);
    EXPECT_TRUE(GoogleIAP::IsGranted(Store().purchases()[0].token));
    // Further frames would show up a second delivery. The pending index is back at 0 once the
    // request has been answered.
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(PayBuildPayManage::Instance().pendingPayIndex(), 0);
}

TEST_F(PurchaseTest, FailedAndCanceledPaymentsGrantNothingAndStillSaveTheRecord) {
    for (Outcome o : {Outcome::Failed, Outcome::Canceled}) {
        // Fresh for each outcome, so the second pass cannot lean on the first one's answer.
        std::vector<std::string> answers;
        int granted = 0;
        PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::JewelGift), [&](const std::string& r) {
            answers.push_back(r);
            if (r == "Success") ++granted;
        });
        Record().AddItemNum(ItemType::Coin, 5);  // a change the save must keep
        Store().AnswerSheet(o);
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{o == Outcome::Failed ? "Failed" : "Canceled"});
        EXPECT_EQ(granted, 0);
        // A sheet that ends without payment leaves no entry in the journal, so a later start has
        // nothing to complete.
        EXPECT_TRUE(Store().purchases().empty());
        EXPECT_EQ(SavedCoins(), Coins());
    }
}

TEST_F(PurchaseTest, ACrashAfterThePaymentIsCompletedOnceAtTheNextStart) {
    const int coins = Coins();
    std::vector<std::string> answers;
    Request(PayType::CoinGift, answers);
    Store().AnswerSheet(Outcome::Bought);  // paid; the game stops before it hears of it
    // No frame runs between the payment and this restart, so the only trace of the purchase is its
    // unconsumed journal entry. The start-up query finds it and adds the 10000 coins without any
    // callback.
    Restart();
    EXPECT_EQ(Coins(), coins + 10000) << "granted from the grant table";
    EXPECT_EQ(SavedCoins(), coins + 10000);
    EXPECT_TRUE(answers.empty()) << "the old box is gone";
    EXPECT_TRUE(Store().purchases()[0].consumed);
    // The entry is consumed by now, so this start must leave the total at coins + 10000 and not
    // raise it to coins + 20000.
    Restart();
    EXPECT_EQ(Coins(), coins + 10000) << "and only once";
}

TEST_F(PurchaseTest, ACrashAfterTheSaveButBeforeTheStoreHeardBackGrantsNothingMore) {
    const int coins = Coins();
    PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::CoinGift), [](const std::string&) {});
    Store().AnswerSheet(Outcome::Bought);
    // Copies the whole journal while the purchase is paid but not consumed. Written back after the
    // frame, it turns back the store alone: the record keeps its coins while the store still
    // believes the goods are owed.
    const std::string journalBefore = [&] {
        std::ifstream in(Store().journalFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Frames(1);
    EXPECT_EQ(SavedCoins(), coins + 10000);
    // The game stopped before the store wrote that the purchase is consumed.
    std::ofstream(Store().journalFile()) << journalBefore;
    // The query offers the same token again. The game must know from its own saved state that it
    // was granted, add nothing, and still have the store mark it consumed; otherwise it would come
    // back at every start.
    Restart();
    EXPECT_EQ(Coins(), coins + 10000);
    EXPECT_TRUE(Store().purchases()[0].consumed) << "the store is told again";
}

/// Every item count of the record, by kind.
std::map<ItemType, int> Counts(PlayerData& record) {
    std::map<ItemType, int> out;
    // Each snapshot holds the same 19 keys, zero counts included, and Added() relies on that. A
    // kind numbered above 19 would go unnoticed until this bound is raised.
    for (int k = 1; k <= 19; ++k)
        out[static_cast<ItemType>(k)] = record.GetItemNum(static_cast<ItemType>(k));
    return out;
}

/// What changed between two snapshots (kinds that did not change left out).
std::map<ItemType, int> Added(const std::map<ItemType, int>& before, const std::map<ItemType, int>& after) {
    // With before {Coin: 100, Jewel: 5} and after {Coin: 1100, Jewel: 5} the result is {Coin:
    // 1000}. Both maps need the same keys, since at() throws for a kind missing from `before`. A
    // loss shows as a negative number.
    std::map<ItemType, int> out;
    for (const auto& [kind, n] : after)
        if (n != before.at(kind)) out[kind] = n - before.at(kind);
    return out;
}

TEST_F(PurchaseTest, TheRacesPacksGrantTheirEntryWhetherTheBoxWaitsOrThePurchaseIsRecovered) {
    for (PayType t : {PayType::InnerGameGift, PayType::SheildGift}) {
        SCOPED_TRACE(PayTypeName(t));
        // Counts are summed by kind, so an entry listing one kind twice still compares equal to
        // Added(). InnerGameGift, for one, gives {FlyBomb: 5, Coin: 1000}.
        std::map<ItemType, int> table;
        for (const PayJsonData::GiftItem& item : PayJsonData::Instance().GetGiftItems(t))
            table[item.type] += item.count;
        // An empty table would equal an empty difference, and the checks below would pass with
        // nothing granted.
        ASSERT_FALSE(table.empty());

        // Bought while the box waits for the answer.
        std::vector<std::string> answers;
        auto before = Counts(Record());
        Request(t, answers);
        Store().AnswerSheet(Outcome::Bought);
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{"Success"});
        EXPECT_EQ(Added(before, Counts(Record())), table) << "bought";
        // Comparing the whole map also catches goods of a kind the entry does not list. Reloading
        // then shows that the same goods reached the disk.
        EXPECT_EQ(Added(before, Counts(Reload())), table) << "bought, saved";

        // Paid, and the game killed before it heard of it: the next start grants the same.
        before = Counts(Record());
        // `answers` still holds the first purchase's "Success" on purpose: a size of 1 after the
        // restart shows that the lost box was not called.
        Request(t, answers);
        Store().AnswerSheet(Outcome::Bought);
        Restart();
        EXPECT_EQ(Added(before, Counts(Record())), table) << "recovered";
        EXPECT_EQ(Added(before, Counts(Reload())), table) << "recovered, saved";
        EXPECT_EQ(answers.size(), 1u) << "the old box is gone";
        Restart();
        EXPECT_EQ(Added(before, Counts(Record())), table) << "and only once";
    }
}

TEST_F(PurchaseTest, RepeatedMadeUpAndStrayAnswersGrantNothing) {
    const int coins = Coins();
    std::vector<std::string> answers;
    Request(PayType::CoinGift, answers);
    Store().AnswerSheet(Outcome::Bought);
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Coins(), coins + 10000) << "granted once, by the store seam";
    // A copy, because the store's list may change while the token is used again below.
    const platform::SandboxStore::Purchase bought = Store().purchases()[0];
    GoogleIAP* bridge = GoogleIAP::Instance();
    // Builds the JSON text in which a success names its product and its purchase token.
    auto success = [&](const std::string& product, const std::string& token) {
        return nlohmann::json{{"productId", product}, {"purchaseToken", token}}.dump();
    };
    // A request for the same product is left waiting, so any answer wrongly accepted below would
    // have a box to reach and would show in `answers`.
    Request(PayType::CoinGift, answers);
    bridge->JavaCallPaySuccess(success(bought.productId, bought.token));  // the same purchase again
    bridge->JavaCallPaySuccess(success("kartrush.coins.pack", "sbx-made-up"));
    // A real token under a product it was not bought for. The two calls after it try text that is
    // not JSON and an empty token.
    bridge->JavaCallPaySuccess(success("kartrush.gold.bars", bought.token));
    bridge->JavaCallPaySuccess("Success!");
    bridge->JavaCallPaySuccess(success("kartrush.coins.pack", ""));
    EXPECT_EQ(answers.size(), 1u) << "the waiting box heard nothing";
    EXPECT_EQ(Coins(), coins + 10000) << "nothing more granted";
    // A failure for another product, or with no request waiting, is ignored.
    bridge->JavaCallPayFailed(R"({"productId":"kartrush.gems.large"})");
    EXPECT_EQ(answers.size(), 1u);
    // Answers the waiting request directly, taking the count from 1 to 2. The cancel that follows
    // names the right product but finds no request waiting, so the count stays at 2.
    PayBuildPayManage::Instance().CallBack("Canceled");
    bridge->JavaCallPayCanceled(R"({"productId":"kartrush.coins.pack"})");
    EXPECT_EQ(answers.size(), 2u);
    // The return value tells whether the message name is one the bridge handles: the consume
    // notice is, a refund is not.
    EXPECT_TRUE(bridge->OnNativeMessage("JavaCallConsumePurchase", "kartrush.coins.pack"));
    EXPECT_FALSE(bridge->OnNativeMessage("JavaCallRefund", "{}"));
}

TEST_F(PurchaseTest, OnlyTheLastOfTwoRequestsIsAnsweredAndTheFirstPurchaseIsNotLost) {
    std::vector<std::string> first, second;
    Request(PayType::CoinGift, first);
    // The second request replaces both the open sheet and the waiting callback, so `first` stays
    // empty to the end.
    Request(PayType::JewelGift, second);
    EXPECT_EQ(Store().sheetProduct(), "kartrush.gems.large") << "the first sheet made way";
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    Store().AnswerSheet(Outcome::Bought);
    Frames(1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"Success"});
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 150) << "the entry answered is granted";
}

TEST_F(PurchaseTest, AnEntryTheStoreDoesNotSellIsNeverSentAndNeverAnswered) {
    std::vector<std::string> coins, ads;
    Request(PayType::CoinGift, coins);
    Store().AnswerSheet(Outcome::Bought);  // answered only next frame
    // Takes the place of the coin request while that one's success is still queued. The store has
    // no product for this entry, so no sheet opens, yet the request stays pending.
    Request(PayType::RemoveAds, ads);
    EXPECT_EQ(Store().sheetProduct(), "");
    EXPECT_EQ(PayBuildPayManage::Instance().pendingPayIndex(), 1000);
    // Read after the payment but before the frame that delivers it, so the 10000 coins fall
    // between this reading and the last one.
    const int before = Coins();
    Frames(2);
    EXPECT_TRUE(ads.empty()) << "the coin pack's success is no answer to the remove-ads request";
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(Coins(), before + 10000) << "the coin pack is completed from the grant table";
    EXPECT_FALSE(Record().GetRemoveAds());
}

TEST_F(PurchaseTest, AJournalThatCannotBeReadIsKeptAsideAndTheStoreStartsEmpty) {
    const std::filesystem::path journal = dataDir.path() / "SandboxStore.json";
    // Each `make` puts something unusable at the journal's path and needs that path free, which
    // the clean-up at the end of each pass provides.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"not JSON", [&] { std::ofstream(journal) << "{ not json"; }},
        {"a directory", [&] { std::filesystem::create_directory(journal); }},
        // A pipe nobody writes to: a plain read would wait for ever.
        {"a pipe", [&] { ASSERT_EQ(mkfifo(journal.c_str(), 0600), 0); }},
        {"past the size limit",
         [&] {
             // resize_file needs an existing file, so an empty one is made first and then
             // stretched to 8 << 20 = 8388608 bytes. The braces matter: with parentheses the
             // statement would declare a new stream named `journal`.
             std::ofstream{journal};
             std::filesystem::resize_file(journal, 8u << 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        NewStore();
        // The pay manager from SetUp() is still in place and will not set up the replaced store,
        // so the test does it by hand.
        Store().InitIAP(GoogleIAP::ProductIds(), true);
        EXPECT_TRUE(Store().purchases().empty());
        // Exactly one item must have been moved aside. Each is removed once counted, so the next
        // case starts from zero; remove_all also copes with the directory case.
        int setAside = 0;
        for (const auto& f : std::filesystem::directory_iterator(dataDir.path())) {
            if (!f.path().filename().string().starts_with("SandboxStore.json.unreadable-")) continue;
            ++setAside;
            std::filesystem::remove_all(f.path());
        }
        EXPECT_EQ(setAside, 1);
        std::vector<std::string> answers;
        Request(PayType::Jewel20Gift, answers);
        Store().AnswerSheet(Outcome::Bought);
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{"Success"});
        // Removes the journal the purchase has just written, so the next case can put its own
        // object there.
        std::filesystem::remove_all(journal);
    }
}

TEST_F(PurchaseTest, AJournalThisUserMayNotReadIsLeftAloneAndPurchasesWaitUntilItCanBeRead) {
    const int coins = Coins();
    std::vector<std::string> answers;
    Request(PayType::CoinGift, answers);
    Store().AnswerSheet(Outcome::Bought);  // paid; the game stops before it hears of it
    const std::filesystem::path journal = dataDir.path() / "SandboxStore.json";
    // Taken before access is closed, to compare byte for byte afterwards.
    const std::string bytes = kr_test::ReadText(journal);
    // Another account's journal (root's, mode 0600; or closed to this user when not root).
    ASSERT_EQ(::chmod(journal.c_str(), ::geteuid() == 0 ? 0600 : 0), 0);
    // The folder is opened to everyone so that the file's own mode is the only obstacle. The
    // dropped user could move or replace the journal here, which gives the later check that it is
    // untouched its meaning.
    ASSERT_EQ(::chmod(dataDir.path().c_str(), 0777), 0);
    std::vector<std::string> notices;
    platform::SandboxStore::SetPresenter({}, {}, [&](const std::string& text) { notices.push_back(text); });
    {
        // The lower rights last only for this block; the steps after it read the journal and
        // change its mode again.
        kr_test::Unprivileged user;
        if (!user.ok()) GTEST_SKIP() << "cannot drop to an unprivileged user to test a file it may not read";
        NewStore();
        Store().InitIAP(GoogleIAP::ProductIds(), true);
        EXPECT_TRUE(Store().purchases().empty());
        EXPECT_FALSE(Store().journalClosed().empty());
        answers.clear();
        // With the journal closed a payment could not be recorded, so the request is refused with
        // "Failed" before any sheet opens, and the player gets a single notice.
        Request(PayType::JewelGift, answers);
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{"Failed"}) << "no sheet: refused";
        EXPECT_EQ(Store().sheetProduct(), "");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("Purchases are closed"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("cannot be read"), std::string::npos) << notices[0];
        // Asking again while the file is still closed must change nothing; the bytes and the coins
        // are compared after the block.
        Store().QueryPurchases();
        Frames(1);
    }
    EXPECT_EQ(kr_test::ReadText(journal), bytes) << "nothing was written over it";
    EXPECT_EQ(Coins(), coins);
    // Readable again: the purchase it holds is completed, once, and purchases go on.
    ASSERT_EQ(::chmod(journal.c_str(), 0600), 0);
    // The same store reads the journal again on a query, so no restart is needed. It finds the
    // coin pack paid for at the top of the test and grants it, then accepts new purchases.
    Store().QueryPurchases();
    Frames(1);
    EXPECT_EQ(Coins(), coins + 10000);
    EXPECT_TRUE(Store().journalClosed().empty());
    answers.clear();
    Request(PayType::JewelGift, answers);
    Store().AnswerSheet(Outcome::Bought);
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"Success"});
}

// ---- what each entry grants ----

using PayGrantTest = kr_test::PayTest;

// Calls PayGrant directly, with no sheet or answer involved, so a failure here points at the grant
// itself.
TEST_F(PayGrantTest, EveryEntryGrantsItsGoodsAndItsOwnEffect) {
    struct Case {
        PayType t;
        std::vector<std::pair<ItemType, int>> added;
    };
    const Case goods[] = {
        {PayType::CoinGift, {{ItemType::Coin, 10000}}},
        {PayType::JewelGift, {{ItemType::Jewel, 150}}},
        {PayType::Jewel20Gift, {{ItemType::Jewel, 20}}},
        {PayType::PowerGift, {{ItemType::Strength, 10}}},
        {PayType::SheildGift, {{ItemType::ProtectShield, 5}}},
        {PayType::InnerGameGift, {{ItemType::FlyBomb, 5}, {ItemType::Coin, 1000}}},
        {PayType::FreeInnerGameGift, {{ItemType::FlyBomb, 3}}},
        {PayType::FreeEnergy, {{ItemType::Strength, 5}}},
        {PayType::FreeStar, {{ItemType::Coin, 500}, {ItemType::Jewel, 5}}},
        {PayType::RewardsGift3Stars, {{ItemType::Coin, 3000}, {ItemType::Jewel, 10}, {ItemType::SpeedUp, 2}}},
        {PayType::DiscountGift,
         {{ItemType::Coin, 8000}, {ItemType::Jewel, 40}, {ItemType::ProtectShield, 5}}},
    };
    // All cases share one record and its counts pile up: Coin gains 10000, then 1000, 500, 3000
    // and 8000. Hence each case measures the difference from its own starting count. Only the
    // listed kinds are compared.
    for (const Case& c : goods) {
        SCOPED_TRACE(PayTypeName(c.t));
        std::map<ItemType, int> before;
        for (const auto& [kind, n] : c.added)
            before[kind] = Record().GetItemNum(kind);
        PayGrant::Grant(c.t);
        for (const auto& [kind, n] : c.added)
            EXPECT_EQ(Record().GetItemNum(kind) - before[kind], n) << ItemTypeName(kind);
    }

    EXPECT_EQ(Record().GetForeverDoubleCoin(), 0);
    const int doubleCoinItems = Record().GetItemNum(ItemType::DoubleCoin);
    PayGrant::Grant(PayType::MultiCoin);
    EXPECT_EQ(Record().GetForeverDoubleCoin(), 1);
    EXPECT_EQ(Record().GetItemNum(ItemType::DoubleCoin), doubleCoinItems) << "permanent, not a count";

    PayGrant::Grant(PayType::NewPlayerGift);
    EXPECT_TRUE(Record().GetHuiKuiMiniGiftState());
    PayGrant::Grant(PayType::ChangWanGift);
    // Granted twice on purpose: the state must still be {1}, not {1, 1}.
    PayGrant::Grant(PayType::ChangWanGift);
    EXPECT_EQ(Record().GetHuiKuiBigGiftState(), std::vector<int>{1});
    PayGrant::Grant(PayType::MonthCardGift);
    EXPECT_TRUE(Record().GetBool("MonthCardGiftState"));
    PayGrant::Grant(PayType::RemoveAds);
    EXPECT_TRUE(Record().GetRemoveAds());

    // A model number is its kind times 100 plus its level, so 302 is kind 3 at level 2. With kinds
    // 1 and 3 owned, the gift appends 2, 4 and 5 at level 1 and leaves 101 and 302 as they are.
    Record().SetModelState({101, 302});
    PayGrant::Grant(PayType::CharactersGift);
    EXPECT_EQ(Record().GetModelState(), (std::vector<int>{101, 302, 201, 401, 501}))
        << "owned kinds keep their level";
    EXPECT_TRUE(Record().GetValtBrotherState());
    PayGrant::Grant(PayType::OneKey2FullLV, 302);
    // The second argument picks the model to raise. Entry [1] held 302 and becomes 300 plus the
    // highest level of that kind; were that 5, it would read 305.
    EXPECT_EQ(Record().GetModelState()[1], 300 + ModelData::Instance().GetMaxLevel(302));
    EXPECT_TRUE(Record().GetOneKeyToFullLevelGetedState());
}

TEST_F(PayGrantTest, GoodsComeFromTheConfigurationInForceAndAShopSlotShowsItsFirstItem) {
    // Content lists kind*count pairs parted by a bar, so "1*500|2*20" is 500 coins and 20 jewels
    // in place of the usual 10000 coins.
    ASSERT_TRUE(
        PayJsonData::Instance().UpdateJsonData(R"({"Version":"t","CoinGift":{"Content":"1*500|2*20"}})"));
    const int coins = Record().GetItemNum(ItemType::Coin), jewels = Record().GetItemNum(ItemType::Jewel);
    PayGrant::Grant(PayType::CoinGift);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 500);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 20);
    const int slot = *ShopData::Instance().GetIndex(PayType::CoinGift);
    // The slot shows 500, the count of the first pair, though the grant also gives the 20 jewels.
    EXPECT_EQ(PayGrant::ShopSlotCount(slot), 500);
    // The update itself is accepted although "x" is no number. The bad pair only shows at the
    // grant, which then leaves the coins at +500.
    ASSERT_TRUE(PayJsonData::Instance().UpdateJsonData(R"({"Version":"t","CoinGift":{"Content":"1*x"}})"));
    PayGrant::Grant(PayType::CoinGift);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 500) << "goods that do not read grant nothing";
}

}  // namespace

namespace {

TEST_F(PurchaseTest, ThePlatformsPriceListsAndDistributionChangesReachThePayConfiguration) {
    auto* settings = engine::GameObject::Create("PlatformSetting")->AddComponent<PlatformSetting>();
    EXPECT_EQ(PayJsonData::Instance().payVersionName, "LiBaoBai");
    EXPECT_TRUE(settings->OnNativeMessage("UpdatePayVersionData",
                                          R"({"Version":"9","CoinGift":{"Title":"Coins!"}})"));
    EXPECT_EQ(PayJsonData::Instance().GetGiftTitle(PayType::CoinGift), "Coins!");
    // Made just before the bad message, since it records only the lines logged while it exists.
    kr_test::LogCapture log;
    // A list without a Version is refused whole, so the title set by the earlier list stays in
    // force.
    settings->OnNativeMessage("UpdatePayVersionData", R"({"CoinGift":{"Title":"No version"}})");
    EXPECT_TRUE(log.Contains("the price list was refused"));
    EXPECT_EQ(PayJsonData::Instance().GetGiftTitle(PayType::CoinGift), "Coins!");
    // Type "1" switches the configuration's name from LiBaoBai to LiBaoHei, and the hint text
    // setting is on with it.
    EXPECT_TRUE(settings->OnNativeMessage("SetPayVersionType", "1"));
    EXPECT_EQ(PayJsonData::Instance().payVersionName, "LiBaoHei");
    EXPECT_TRUE(PayJsonData::Instance().GetHintTextDependOnBt());
}

}  // namespace
