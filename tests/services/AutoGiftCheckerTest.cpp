// The pushed offers: which visit of its screen each offer opens at, and what holds it back.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "rewards/AutoGiftChecker.h"
#include "services/PayJsonData.h"
#include "support/PayFixture.h"
#include "ui/UISceneModuleType.h"

namespace {

using Gift = AutomaticGiftName;

class AutoGiftCheckerTest : public kr_test::PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        // A player past the tutorial, at level 8.
        Record().SetIsUIGuideEndToTrue();
        Record().SetUIGuideToFalse(UIGuideType::LeftRoleGuide);
        Record().SetCurrentChallengeLevel(8);
    }
    /// Changes display keys of the configuration (an update, as the platform sends one).
    void Configure(const std::string& entries) {
        ASSERT_TRUE(PayJsonData::Instance().UpdateJsonData(R"({"Version":"t",)" + entries + "}"));
        AutoGiftChecker::Reset();
    }
    /// The visits 1..8 at which the offer is due.
    std::vector<int> DueVisits(Gift gift) {
        std::vector<int> due;
        for (int n = 1; n <= 8; ++n)
            if (AutoGiftChecker::AutoGiftCheck(gift, n)) due.push_back(n);
        return due;
    }
};

TEST_F(AutoGiftCheckerTest, ParameterASetsTheVisitsAnOfferOpensAt) {
    struct Case {
        const char* a;
        std::vector<int> due;
    };
    // From 2 upwards the parameter is an interval counted from the first visit: 3 gives 1, 4, 7
    // and 2 gives 1, 3, 5, 7. The rest are special cases: 1 means each visit but the first, 0 the
    // first only, and a negative number none.
    for (const Case& c : {Case{"3", {1, 4, 7}}, Case{"1", {2, 3, 4, 5, 6, 7, 8}}, Case{"0", {1}},
                          Case{"2", {1, 3, 5, 7}}, Case{"-2", {}}}) {
        SCOPED_TRACE(c.a);
        Configure(std::string(R"("NewPlayerGift":{"ParameterA":")") + c.a + R"("})");
        EXPECT_EQ(DueVisits(Gift::NewPlayerGift), c.due);
    }
}

TEST_F(AutoGiftCheckerTest, NoOfferWithoutALimitBeforeTheTutorialsEndOrInADistributionWithoutPushedOffers) {
    // Proves that the offer is due with the configuration as loaded, so that the empty lists below
    // come from the one thing changed before each.
    ASSERT_EQ(DueVisits(Gift::NewPlayerGift), (std::vector<int>{1, 4, 7}));
    Configure(R"("NewPlayerGift":{"LevelLimitActive":"false","DateLimitActive":"false"})");
    EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty()) << "neither limit on: never";
    // One limit switched on is enough; the date limit stays off from the change before, and level
    // 8 satisfies the level limit.
    Configure(R"("NewPlayerGift":{"LevelLimitActive":"true"})");
    ASSERT_FALSE(DueVisits(Gift::NewPlayerGift).empty());

    // True means the step is still open, the reverse of what SetUIGuideToFalse stores. It is
    // closed again before the next check, so that only the ended flag holds the offer back there.
    Record().SetBool("UIGuide", "LeftRoleGuide", true);
    EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty()) << "the drivers' tutorial step is still to come";
    Record().SetUIGuideToFalse(UIGuideType::LeftRoleGuide);
    Record().SetProperty("IsUIGuideEnd", false);
    EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty()) << "the tutorial has not ended";
    EXPECT_TRUE(DueVisits(Gift::ValtZhaohuan).empty());
    Record().SetIsUIGuideEndToTrue();

    for (const char* build : {"GuangDian", "ShenHe", "ChangWan", "XiaoMiShenHe"}) {
        SCOPED_TRACE(build);
        Record().SetPayVersionType(build);
        // The build name is stored first and the configuration dropped after it, so that the next
        // use creates it with the new name in the record.
        PayJsonData::ResetInstance();
        AutoGiftChecker::Reset();
        EXPECT_TRUE(AutoGiftChecker::IsNoAutoGiftVer());
        EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty());
        EXPECT_FALSE(AutoGiftChecker::ForeseeAutoGiftCheck(Gift::NewPlayerGift));
        EXPECT_FALSE(AutoGiftChecker::bIsRandomModel());
        // With an argument these functions store the visit count, without one they read it. Here
        // the stored 1 is ignored and both stay at 0.
        AutoGiftChecker::iEnterLevelSelectTimes(1);
        AutoGiftChecker::iEnterMainInterfaceTimes(1);
        EXPECT_EQ(AutoGiftChecker::iEnterLevelSelectTimes(), 0) << "the visits are not even counted";
        EXPECT_EQ(AutoGiftChecker::iEnterMainInterfaceTimes(), 0);
    }
}

TEST_F(AutoGiftCheckerTest, EachOfferHasItsOwnReasonsToStayAway) {
    // The double coins: not once bought, and not below their level.
    ASSERT_FALSE(DueVisits(Gift::DoubleCoin).empty());
    Record().SetForeverDoubleCoin(1);
    EXPECT_TRUE(DueVisits(Gift::DoubleCoin).empty());
    // One level too low, and back to 8 before the next check, so that there the bought pack is the
    // only reason left.
    Record().SetCurrentChallengeLevel(AutoGiftChecker::OpenNewPlayerGiftLevel() - 1);
    EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty()) << "below the starter pack's level";
    Record().SetCurrentChallengeLevel(8);
    Record().SetHuiKuiMiniGiftState(true);
    EXPECT_TRUE(DueVisits(Gift::NewPlayerGift).empty()) << "bought already";

    // The one-step maximum: only while its entry is active and not yet bought.
    ASSERT_FALSE(DueVisits(Gift::OneKeyToFullLevel).empty());
    Record().SetOneKeyToFullLevelGetedState(true);
    EXPECT_TRUE(DueVisits(Gift::OneKeyToFullLevel).empty());
    Record().SetOneKeyToFullLevelGetedState(false);
    // The bought state was taken back just above, so the inactive entry alone must hold the offer
    // off.
    Configure(R"("OneKey2FullLV":{"Active":"false"})");
    EXPECT_TRUE(DueVisits(Gift::OneKeyToFullLevel).empty());

    // The large return gift: on the days of the sign-in streak it names, until bought.
    Record().SetSignInTimes(3);
    EXPECT_FALSE(AutoGiftChecker::DateLimitedCheck(PayType::ChangWanGift));
    EXPECT_TRUE(DueVisits(Gift::HuiKuiBigGift).empty()) << "day 3 is not one of 2, 4, 6, 7";
    Record().SetSignInTimes(12);
    EXPECT_TRUE(AutoGiftChecker::DateLimitedCheck(PayType::ChangWanGift)) << "a long streak counts as day 7";
    EXPECT_EQ(DueVisits(Gift::HuiKuiBigGift), (std::vector<int>{1, 3, 5, 7}));
    // One entry in the list is enough for the gift to count as bought.
    Record().SetHuiKuiBigGiftState({1});
    EXPECT_TRUE(DueVisits(Gift::HuiKuiBigGift).empty());

    // The family pack: never once every kind is owned, nor over the endless-lock tip.
    Record().SetModelState({101});
    ASSERT_FALSE(DueVisits(Gift::ValtJiaZhu).empty());
    GlobalConst::ShowModuleType = UISceneModuleType::LockTip;
    EXPECT_TRUE(DueVisits(Gift::ValtJiaZhu).empty());
    GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    // One model of each of the five kinds is enough; the higher levels of a kind need not be
    // owned.
    Record().SetModelState({101, 201, 301, 401, 501});
    EXPECT_TRUE(AutoGiftChecker::CheckGetedAllValtmanState());
    EXPECT_TRUE(DueVisits(Gift::ValtJiaZhu).empty());
}

TEST_F(AutoGiftCheckerTest, AMainMenuVisitBelowTheFamilyLevelOutsideTheReturnDaysIsNotCounted) {
    Configure(R"("ChangWanGift":{"DateLimitActive":"true"},"CharactersGift":{"LevelLimitActive":"true"})");
    // Just under the family level and on day 3, so neither reason to count a visit holds. Each is
    // then made true alone, to show that one of them is enough.
    Record().SetCurrentChallengeLevel(AutoGiftChecker::OpenValtJiaZhuLevel() - 1);
    Record().SetSignInTimes(3);
    AutoGiftChecker::iEnterMainInterfaceTimes(1);
    EXPECT_EQ(AutoGiftChecker::iEnterMainInterfaceTimes(), 0);
    Record().SetSignInTimes(4);
    AutoGiftChecker::iEnterMainInterfaceTimes(1);
    EXPECT_EQ(AutoGiftChecker::iEnterMainInterfaceTimes(), 1) << "a return-gift day counts";
    Record().SetSignInTimes(3);
    Record().SetCurrentChallengeLevel(AutoGiftChecker::OpenValtJiaZhuLevel());
    // The count is already 1 from the step before, so 2 is stored here: a write that was ignored
    // would leave 1 and be noticed.
    AutoGiftChecker::iEnterMainInterfaceTimes(2);
    EXPECT_EQ(AutoGiftChecker::iEnterMainInterfaceTimes(), 2) << "at the family level it counts";
}

TEST_F(AutoGiftCheckerTest, ForeseeingLooksAtTheNextVisitOfTheOffersScreen) {
    // The starter pack opens at level-map visits 1, 4, 7.
    EXPECT_TRUE(AutoGiftChecker::ForeseeAutoGiftCheck(Gift::NewPlayerGift));
    AutoGiftChecker::iEnterLevelSelectTimes(1);
    EXPECT_FALSE(AutoGiftChecker::ForeseeAutoGiftCheck(Gift::NewPlayerGift)) << "visit 2 is not due";
    AutoGiftChecker::iEnterLevelSelectTimes(3);
    EXPECT_TRUE(AutoGiftChecker::ForeseeAutoGiftCheck(Gift::NewPlayerGift)) << "visit 4 is";
    // Visit 4 is still the next and would be due, so the level alone turns the answer around.
    Record().SetCurrentChallengeLevel(1);
    EXPECT_FALSE(AutoGiftChecker::ForeseeAutoGiftCheck(Gift::NewPlayerGift)) << "below its level";
    Record().SetCurrentChallengeLevel(8);
    // The random driver of the main menu follows entry ValtZhaohuan at main-menu visits.
    EXPECT_TRUE(AutoGiftChecker::bIsRandomModel()) << "visit 1 with a = 2";
    Record().SetCurrentChallengeLevel(2);
    EXPECT_FALSE(AutoGiftChecker::bIsRandomModel()) << "below its level";
    EXPECT_EQ(AutoGiftChecker::MaxModelLevelOpenOneKeyToFull(), 3);
}

}  // namespace
