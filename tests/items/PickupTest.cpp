// Pick-ups: coins and the coin multiplier, eggs, fixed and random boxes (with the box's reset held
// by a pause and the draw from the rates), speed pads, the gift box, tutorial markers, and the
// magnet's flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemWorld.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "items/CarParticleControl.h"
#include "items/CoinProp.h"
#include "items/ColorEggProp.h"
#include "items/CommonProp.h"
#include "items/DropItemManage.h"
#include "items/GuideItem.h"
#include "items/LiBaoProp.h"
#include "items/PropControl.h"
#include "items/RandomProp.h"
#include "items/SceneParticleController.h"
#include "items/SpeedUpProp.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"
#include "race/RoadPathManager.h"
#include "support/TableFixture.h"

namespace {

using items_test::ItemTest;

// Fixture with a player's car and an opponent's car standing still at the start of the track.
// Pick-ups are placed 400 along it by default, far from both, so a test decides who collects by
// calling GetItem with that car's PropControl, or with null for no collector. Tests about driving
// or the magnet pass a nearer spot.
class PickupTest : public ItemTest {
protected:
    // The order matters: the base set-up comes first, then Build makes the world, and the cars
    // join it last.
    void SetUp() override {
        ItemTest::SetUp();
        Build();
        player = AddCar(CarType::PlayerCar, 0, 0);
        opponent = AddCar(CarType::OpponentCar, 0, 9);
        // Parked cars can't run into a pick-up while a test lets time pass; a test that wants
        // driving sets isRunning again.
        player->isRunning = opponent->isRunning = false;
    }
    /// A pick-up from the item pool, readied like the spawner does, at track distance `len`.
    template <typename T>
    T* Spawn(const std::string& name, float len = 400.0f, float offset = 0.0f) {
        // T must be the component that the object called `name` carries, since the result of
        // GetComponent is used unchecked.
        engine::GameObject* go = engine::PoolManager::Pools("ItemPool").Spawn(name);
        const engine::Vector3 p = RoadPathManager::Instance->GetPointByLen(len, offset);
        go->transform()->SetPosition(p);
        auto* item = go->GetComponent<T>();
        // Eggs and gift boxes may come out of Spawn already hidden, so a test sets the level, the
        // mode and the egg activity before it calls Spawn. Fields of the item itself, such as
        // propId or curStep, are set afterwards.
        item->Init();
        return item;
    }

    CarMove* player = nullptr;
    CarMove* opponent = nullptr;
};

TEST_F(PickupTest, CoinsPayThePlayerTimesTheMultiplierAndOpponentsNothing) {
    // With the multiplier at 2, a big coin worth 5 pays 5 x 2 = 10. droppedCoinCount rises by one
    // for the pick-up, whatever its worth.
    data->curMulti = 2;
    auto* big = Spawn<CoinProp>("BigCoinProp");
    // The effect count is compared with this starting value, so requests made earlier don't
    // matter.
    const int effects = fx->requestCount;
    big->GetItem(Prop(player));
    EXPECT_FALSE(big->gameObject()->activeSelf());
    EXPECT_EQ(data->GetCurCoin(), 10) << "a big coin is worth 5";
    EXPECT_EQ(drops->droppedCoinCount, 1);
    EXPECT_EQ(fx->requestCount, effects + 1);

    auto* small = Spawn<CoinProp>("CoinProp");
    small->GetItem(Prop(opponent));
    EXPECT_FALSE(small->gameObject()->activeSelf()) << "an opponent hides it";
    EXPECT_EQ(fx->requestCount, effects + 2) << "and shows the sparkle";
    EXPECT_EQ(data->GetCurCoin(), 10);
    EXPECT_EQ(drops->droppedCoinCount, 1);

    auto* third = Spawn<CoinProp>("CoinProp");
    // A null collector is also what a magnet flight passes when it arrives, so this rule decides
    // how such a flight ends for a coin.
    third->GetItem(nullptr);
    EXPECT_TRUE(third->gameObject()->activeSelf()) << "without a collector nothing happens";
}

// 100 steps of 0.02 s are 2 s. At the default speed of 30 the car covers about 60, well past the
// coin at 30, and its trigger has to do the collecting because GetItem isn't called here.
TEST_F(PickupTest, DrivingIntoACoinCollectsIt) {
    auto* coin = Spawn<CoinProp>("CoinProp", 30.0f, 0.0f);
    player->isRunning = true;
    Steps(100);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(data->GetCurCoin(), 1);
    // The collector still remembers the pick-up after the coin has been hidden.
    EXPECT_EQ(Prop(player)->item, coin);
}

TEST_F(PickupTest, EggsShowWithTheActivityAndCountWhoeverCollects) {
    RaceSetup& race = RaceSetup::Current();
    race.colorEggs = true;
    // A chance of 1 takes the luck out of whether the egg shows.
    race.colorEggChance = 1.0f;
    auto* egg = Spawn<ColorEggProp>("ColorEggProp");
    EXPECT_TRUE(egg->gameObject()->activeSelf());
    egg->GetItem(Prop(opponent));
    EXPECT_EQ(data->curEggCount, 1);
    EXPECT_EQ(drops->lastBanner, "Egg treasure");
    auto* second = Spawn<ColorEggProp>("ColorEggProp");
    // Eggs differ from coins here: a coin ignores a null collector, while an egg is counted all
    // the same.
    second->GetItem(nullptr);
    EXPECT_EQ(data->curEggCount, 2) << "even the end of a magnet flight counts";
    // The switch is turned off before the next Spawn, because the egg is checked straight after
    // being readied.
    race.colorEggs = false;
    EXPECT_FALSE(Spawn<ColorEggProp>("ColorEggProp")->gameObject()->activeSelf());
}

TEST_F(PickupTest, AFixedBoxGivesItsItem) {
    auto* box = Spawn<CommonProp>("CommonPropShield");
    box->GetItem(Prop(opponent));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(Prop(opponent)->curHavePropId, static_cast<int>(PropType::Shield));
}

TEST_F(PickupTest, ARandomBoxWithAFixedItemGivesItToEveryone) {
    for (CarMove* car : {player, opponent}) {
        // Every car needs a box of its own, since the first one is empty once collected. A propId
        // set by hand takes the place of the random draw.
        auto* box = Spawn<RandomProp>("RandomProp");
        box->propId = static_cast<int>(PropType::Lighting);
        box->GetItem(Prop(car));
        EXPECT_EQ(Prop(car)->curHavePropId, static_cast<int>(PropType::Lighting));
        EXPECT_TRUE(box->gameObject()->activeSelf()) << "the box stays, only its children hide";
        EXPECT_FALSE(box->IsFilled());
        EXPECT_TRUE(car->GetComponent<CarParticleControl>()->IsPlaying(CarParticleType::RandomProp));
    }
}

// The box needs 3 s of running time. 1.5 s and 1.4 s make 2.9 s, still empty; another 0.2 s makes
// 3.1 s, filled. The 5 s pause in between would be enough by itself if paused time counted.
TEST_F(PickupTest, ARandomBoxFillsAgainAfterThreeSecondsOfUnpausedRace) {
    auto* box = Spawn<RandomProp>("RandomProp");
    box->GetItem(Prop(player));
    Seconds(1.5f);
    data->SetIsPause(true);
    Seconds(5.0f);
    EXPECT_FALSE(box->IsFilled()) << "a pause holds the reset";
    data->SetIsPause(false);
    Seconds(1.4f);
    EXPECT_FALSE(box->IsFilled());
    Seconds(0.2f);
    EXPECT_TRUE(box->IsFilled());
}

TEST_F(PickupTest, TheDrawWalksTheRatesAndFallsBackToShapeShift) {
    // The scratch tables must live as long as the draws below, so the fixture is a local of the
    // whole test.
    kr_test::TableFixture tables;
    std::vector<std::string> rows = {"Id,Name,SkillTime,VertigoTime,AddCoin,IconName,PropRate,NPCPropRate"};
    // Ids 14 to 25 all get a row, most with a rate of 0, so a draw of an id that has no rate would
    // show up in the sums below. Inside this loop `player` is a rate text and hides the car of
    // that name.
    for (int id = 14; id <= 25; ++id) {
        // The player's rates reach 0.6 in all; the opponents' are 0.3 on the missile alone.
        const std::string player = id == 16 ? "0.2" : id == 20 ? "0.4" : "0";
        const std::string npc = id == 15 ? "0.3" : "0";
        rows.push_back(std::to_string(id) + ",P,1,1,0,icon," + player + "," + npc);
    }
    tables.Write("PropConfigData", rows);
    // Indexed directly by item id, so it needs 26 places for the highest id, 25.
    int counts[26] = {};
    for (int i = 0; i < 400; ++i)
        ++counts[DropItemManage::GetRandomPropId(true)];
    // Of 400 draws, rates of 0.2 and 0.4 give about 80 and 160, and the remaining 0.4 gives about
    // 160 shape-shifts. The bounds lie far below these, so chance alone hardly ever breaks them.
    EXPECT_GT(counts[16], 40);
    EXPECT_GT(counts[20], 100);
    EXPECT_GT(counts[14], 100) << "draws above the rates' sum give the shape-shift";
    // A full 400 over these three ids shows that no id with a zero rate came up.
    EXPECT_EQ(counts[16] + counts[20] + counts[14], 400);
    int npc[26] = {};
    for (int i = 0; i < 400; ++i)
        ++npc[DropItemManage::GetRandomPropId(false)];
    // The opponents' column is read here: 0.3 of 400 is about 120 missiles, and the other 280 or
    // so fall back to id 14.
    EXPECT_EQ(npc[15] + npc[14], 400);
    EXPECT_GT(npc[15], 80);
}

TEST_F(PickupTest, APadGivesOneSecondOfSpeedAddAndStays) {
    auto* pad = Spawn<SpeedUpProp>("SpeedUpProp");
    pad->GetItem(nullptr);
    EXPECT_FALSE(Prop(player)->speedAdd.running);
    pad->GetItem(Prop(player));
    EXPECT_TRUE(Prop(player)->speedAdd.running);
    // The tolerance is just over one step of 0.02 s, so both 1.0 and 0.98 pass.
    EXPECT_NEAR(Prop(player)->speedAdd.timeLeft, 1.0f, 0.021f)
        << "the countdown takes its first frame at once";
    EXPECT_TRUE(pad->gameObject()->activeSelf());
}

TEST_F(PickupTest, AMagnetFlightThatArrivesFirstLeavesTheCoinHoveringAndUnpaid) {
    // The magnet stands well ahead of the cars, so no car drives into the coin.
    auto* coin = Spawn<CoinProp>("CoinProp", 60.0f, 6.0f);
    // A bare object stands in for the magnet's car. It has no trigger to collect the coin, so what
    // is tested is the end of the flight itself.
    engine::Transform* magnet = engine::GameObject::Create("Magnet")->transform();
    magnet->SetPosition(RoadPathManager::Instance->GetPointByLen(70.0f, 0.0f));
    coin->UseAbsorbAnim(magnet, 0.0f, 0.0f);
    EXPECT_TRUE(coin->isUseAbsorbing);
    Seconds(0.5f);
    EXPECT_FALSE(coin->isUseAbsorbing);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "a flight ends with a collection without collector";
    EXPECT_EQ(data->GetCurCoin(), 0);
    // The flight aims at a point offset from the magnet, not at its centre, so the distance is
    // measured to that point.
    EXPECT_LT(
        engine::Distance(coin->transform()->position(), magnet->position() + PropsBase::kAbsorbAimOffset),
        1.5f);
}

// An egg suits this test because it counts even without a collector: if the flight went on after
// the egg was hidden, curEggCount would become 1. A coin would ignore that late call and show
// nothing.
TEST_F(PickupTest, AFlightEndsWithItsPickUp) {
    RaceSetup::Current().colorEggs = true;
    RaceSetup::Current().colorEggChance = 1.0f;
    auto* egg = Spawn<ColorEggProp>("ColorEggProp", 40.0f, 0.0f);
    egg->UseAbsorbAnim(player->transform(), 0.0f, 0.0f);
    egg->gameObject()->SetActive(false);  // the car's trigger got it on the way
    Seconds(0.5f);
    EXPECT_EQ(data->curEggCount, 0) << "no collection at the end of a flight that was cut short";
}

TEST_F(PickupTest, TheMagnetPullsPickUpsItTouches) {
    auto* coin = Spawn<CoinProp>("CoinProp", 8.0f, 4.0f);
    Prop(player)->StartMagnet(5.0f);
    Steps(2);
    // After two steps the coin may still be in flight or may already have reached the car and been
    // collected, so either state passes.
    EXPECT_TRUE(coin->isUseAbsorbing || !coin->gameObject()->activeSelf());
    // The pad lies about as near as the coin did, and the 5 s magnet has run for a small part of
    // its time, so distance and time can't explain why it stays.
    auto* pad = Spawn<SpeedUpProp>("SpeedUpProp", 6.0f, -4.0f);
    Steps(3);
    EXPECT_FALSE(pad->isUseAbsorbing) << "pads are not pulled";
}

// isShow is static and outlasts a single box or race, so it is cleared by hand before each new
// case. Without that, the box of the first case would hide the later ones and the level and mode
// rules would go untested.
TEST_F(PickupTest, OnlyOneGiftBoxShowsPerRaceAndNoneInEndlessMode) {
    RaceSetup& race = RaceSetup::Current();
    race.level = 3;
    LiBaoProp::isShow = false;
    EXPECT_TRUE(Spawn<LiBaoProp>("LiBaoProp")->gameObject()->activeSelf());
    EXPECT_FALSE(Spawn<LiBaoProp>("LiBaoProp")->gameObject()->activeSelf()) << "the second of the race hides";
    race.level = 2;
    LiBaoProp::isShow = false;
    EXPECT_FALSE(Spawn<LiBaoProp>("LiBaoProp")->gameObject()->activeSelf()) << "the level offers no gift";
    race.endless = true;
    // Back to level 3, which does offer a gift, so that endless mode is the one reason left for
    // hiding.
    race.level = 3;
    LiBaoProp::isShow = false;
    EXPECT_FALSE(Spawn<LiBaoProp>("LiBaoProp")->gameObject()->activeSelf());
}

TEST_F(PickupTest, TheGiftBoxPausesTheRaceForItsOfferAndItsGrantIsAFlyBombWave) {
    RaceSetup::Current().level = 3;  // a free gift
    LiBaoProp::isShow = false;
    // Declared before the subscription so that it is destroyed after it; the handler writes into
    // this list by reference.
    std::vector<bool> offers;
    const engine::Subscription offered =
        flow->GiftBoxEvent.Subscribe([&](bool free) { offers.push_back(free); });
    auto* gift = Spawn<LiBaoProp>("LiBaoProp");
    gift->GetItem(Prop(opponent));
    EXPECT_TRUE(gift->gameObject()->activeSelf()) << "only the player opens it";
    EXPECT_TRUE(offers.empty());
    gift->GetItem(Prop(player));
    EXPECT_TRUE(data->IsPause());
    EXPECT_EQ(offers, std::vector<bool>{true});
    // Called directly in place of the offer screen, which this world doesn't have. The grant goes
    // through the item-use count like an ordinary item.
    LiBaoProp::Complete();  // the player takes the gift
    EXPECT_EQ(data->GetItemUseCount(), 1) << "the fly bombs count as an item use";
}

// A marker reports its curStep through GuideMarkerEvent and hides, but for the player's car alone.
// The list records every step heard, so it shows both a wrong report and a missing one.
TEST_F(PickupTest, MarkersTellTheTutorialOfThePlayersCarAndGo) {
    std::vector<GameGuideStep> steps;
    const engine::Subscription heard =
        PlayerCarControl::Instance->GuideMarkerEvent.Subscribe([&](GameGuideStep s) { steps.push_back(s); });
    auto* marker = Spawn<GuideItem>("GuideItem");
    marker->curStep = GameGuideStep::Right;
    marker->GetItem(Prop(opponent));
    EXPECT_TRUE(marker->gameObject()->activeSelf()) << "opponents pass through";
    EXPECT_TRUE(steps.empty());
    marker->GetItem(Prop(player));
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_EQ(steps, std::vector<GameGuideStep>{GameGuideStep::Right});

    // In endless mode nothing happens.
    RaceSetup::Current().endless = true;
    // A new marker is needed because the first is hidden by now. The list keeps its one entry from
    // before, so a size of 1 means that nothing was added.
    auto* endless = Spawn<GuideItem>("GuideItem");
    endless->GetItem(Prop(player));
    EXPECT_TRUE(endless->gameObject()->activeSelf());
    EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
