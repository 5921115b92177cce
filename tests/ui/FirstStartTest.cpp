// A new player's first minutes, played through the real screens with nothing but the tutorial's
// hints: from a fresh record the overlay leads from the main menu to the first briefing and into
// the first race, the autopilot wins it, the result points on to the briefing of level 2, and its
// start begins the second race.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "support/ProgressFixture.h"
#include "support/UIDriver.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GameUIManager.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;
using G = UIGuideType;

namespace {

class FirstStartTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        engine::Random::InitState(7);
        RegisterScenes();
    }

    static UIGuideControllor* Guide() { return UIGuideControllor::Instance.get(); }
    static bool StepOpen() { return Guide() && Guide()->isOpen; }

    /// Runs until the overlay opens a step, notes it, and taps its copy where a finger would.
    /// False when no step came or the tap did not land on the copy.
    bool FollowTheHand(float maxSeconds) {
        if (!ui.RunUntil(StepOpen, maxSeconds)) return false;
        const G step = Guide()->curStep;
        steps.push_back(step);
        bubbles.push_back(Guide()->bubbleId);
        // A moment to find the hand, as a player takes; the screen under it settles meanwhile.
        ui.Wait(0.5f);
        if (!StepOpen() || Guide()->curStep != step || !ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(step)))
            return false;
        // The step closed (the tap may have left the scene, and its overlay with it).
        return !(StepOpen() && Guide()->curStep == step);
    }

    /// Races with the autopilot at the wheel, tapping every step the overlay opens on the way, up
    /// to the level-passed gift or the result. False when neither came within `maxSeconds`.
    bool RaceToTheEnd(float maxSeconds) {
        bool seated = false;
        for (float t = 0; t < maxSeconds; t += ui.frameSeconds) {
            if (!seated && PlayerCarControl::Instance) {
                PlayerCarControl::Instance->gameObject()->AddComponent<RaceAutopilot>();
                seated = true;
            }
            if (StepOpen()) {
                steps.push_back(Guide()->curStep);
                bubbles.push_back(Guide()->bubbleId);
            }
            if (!TapTutorialStep(ui.frameSeconds)) engine::Engine::Frame(ui.frameSeconds);
            const M on = ui.CurrentModule();
            if (GameUIManager::Instance && (on == M::GamePassedGfit || on == M::GameEndingScore)) return true;
        }
        return false;
    }

    kr_test::UIDriver ui;
    std::vector<G> steps;
    std::vector<int> bubbles;
};

TEST_F(FirstStartTest, TheTutorialLeadsFromTheMenuThroughTheFirstRaceToLevelTwo) {
    GlobalConst::SceneName = SceneType::UIScene;
    GlobalConst::ShowModuleType = M::MainInterface;
    LoadingPage::Instance()->LoadScene();

    // The main menu: the hand on the level button, which opens the map and then the briefing.
    ASSERT_TRUE(FollowTheHand(30));
    ASSERT_TRUE(ui.RunUntil([this] { return ui.CurrentModule() == M::LevelSelect || StepOpen(); }, 5));
    // The briefing of level 1: the hand on its start.
    ASSERT_TRUE(FollowTheHand(10));
    EXPECT_EQ(PlayerData::Instance().GetSelectedLevel(), 1);
    ASSERT_TRUE(ui.RunUntil([] { return GameController::Instance != nullptr; }, 30)) << "the start's race";

    // The first race, won by the autopilot with every step of the way tapped.
    const size_t beforeRace = steps.size();
    ASSERT_TRUE(RaceToTheEnd(400));
    const std::vector<G> raceSteps(steps.begin() + static_cast<long>(beforeRace), steps.end());
    const std::vector<int> raceBubbles(bubbles.begin() + static_cast<long>(beforeRace), bubbles.end());
    steps.resize(beforeRace);
    bubbles.resize(beforeRace);
    EXPECT_EQ(PlayerData::Instance().GetCurrentChallengeLevel(), 2) << "level 1 won";
    EXPECT_FALSE(PlayerData::Instance().GetNewPlayerState());

    // The result: the star gift taken as it comes, then the hand on Next.
    ASSERT_TRUE(ui.RunUntil(
        [this] {
            if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
            return StepOpen();
        },
        30));
    ASSERT_TRUE(FollowTheHand(1));
    EXPECT_FALSE(PlayerData::Instance().GetUIGuideState(G::GameEndingScoreNextGuide));

    // Back in the menu at the briefing of level 2: the hand on its start, which races level 2.
    ASSERT_TRUE(FollowTheHand(40));
    EXPECT_TRUE(UIManager::Instance != nullptr);
    ASSERT_TRUE(ui.RunUntil([] { return GameController::Instance != nullptr; }, 30));
    EXPECT_EQ(PlayerData::Instance().GetSelectedLevel(), 2);

    const std::vector<G> expected = {G::MainInterfaceStartGameGuide, G::LevelInfoGuide,
                                     G::GameEndingScoreNextGuide, G::LevelInfoGuide};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(bubbles, std::vector<int>({0, 0, 0, 0}));
    // The race's own steps, in the order of the markers along the track, each with its bubble.
    std::vector<std::pair<G, int>> distinct;
    for (size_t i = 0; i < raceSteps.size(); ++i)
        if (distinct.empty() || distinct.back().first != raceSteps[i])
            distinct.emplace_back(raceSteps[i], raceBubbles[i]);
    const std::vector<std::pair<G, int>> markers = {
        {G::GamePlayerUILeftGuide, 8}, {G::GamePlayerUIRightGuide, 9}, {G::GamePlayerUIUseCurPropGuide, 10}};
    EXPECT_EQ(distinct, markers);
}

TEST_F(FirstStartTest, TheLevelFourFinaleEndsInARaceWithTheRacerItShowsLentForIt) {
    // Levels 1 to 3 won, the day's gift taken: the tutorial's last steps wait on the main menu.
    PlayerData& record = PlayerData::Instance();
    record.SetNewPlayerToFalse();
    record.SetCurrentChallengeLevel(4);
    for (G done : {G::CharaterDetailGuide, G::GameRebornGuide, G::GameEndingScoreNextGuide})
        record.SetUIGuideToFalse(done);
    record.SetSignInTimes(3);
    record.SetLastSignInDate(now.ToText());
    GlobalConst::SceneName = SceneType::UIScene;
    GlobalConst::ShowModuleType = M::MainInterface;
    LoadingPage::Instance()->LoadScene();

    // The previous racer (one the player does not own), then Levels, then the briefing's Start.
    ASSERT_TRUE(FollowTheHand(30));
    ASSERT_TRUE(FollowTheHand(5));
    ASSERT_TRUE(FollowTheHand(5));
    EXPECT_EQ(steps, (std::vector<G>{G::LeftRoleGuide, G::MainInterfaceStartGameGuide, G::LevelInfoGuide}));
    EXPECT_EQ(bubbles, (std::vector<int>{0, 3, 1}));
    EXPECT_TRUE(record.GetIsUIGuideEnd());
    EXPECT_NE(ui.CurrentModule(), M::ValtmanZhaohuan) << "no summon box: the tutorial ends in a race";
    ASSERT_TRUE(ui.RunUntil([] { return GameController::Instance != nullptr; }, 30)) << "the race starts";
    EXPECT_EQ(record.GetSelectedLevel(), 4);
    EXPECT_EQ(record.GetSelectedModel(), 501) << "Luna is lent for the race";
    EXPECT_TRUE(record.GetSelectModelIsTestDrive());
    EXPECT_EQ(record.GetModelState(), std::vector<int>({101})) << "lent, not given";

    // The race over, the menu comes back with the player's own racer.
    ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
    CarManager::Instance->playerCarMove->moveLen = CarManager::Instance->totalPathLen + 1;
    ASSERT_TRUE(ui.RunUntil(
        [this] {
            if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
            auto* screen = GameEndingScoreControllor::Instance.get();
            return screen && screen->isButtonEnable && ui.CurrentModule() == M::GameEndingScore;
        },
        40));
    ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/CloseBtn"));
    ASSERT_TRUE(ui.RunUntil([] { return UIManager::Instance && !LoadingPage::Instance()->isLoading; }, 30));
    ui.Wait(0.5f);
    EXPECT_EQ(record.GetSelectedModel(), 101);
    EXPECT_FALSE(record.GetSelectModelIsTestDrive());
}

}  // namespace
