// The tutorial overlay over screens with real buttons: the copy lies exactly over its button and
// follows it, only the copy takes touches and the back key is off, a tap performs the real
// button's action and records the step where the step says so, a step whose button is hidden
// does not open, and the bubble says its row's words without covering the copy.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GuideRaces.h"
#include "data/GlobalConst.h"
#include "data/GuideTextData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "progress/PlayerData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "scenes/Scenes.h"
#include "scenes/UICameras.h"
#include "support/ProgressFixture.h"
#include "support/RecordFixture.h"
#include "support/TestBox.h"
#include "support/UIDriver.h"
#include "ui/CharacterCarousel.h"
#include "ui/EventLayerController.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIGuideBoxes.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;
using G = UIGuideType;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Taps of the real buttons, by button name.
std::map<std::string, int> pressed;

/// A screen with real buttons where the tutorial expects them (a node path may hold several
/// names: "Buttons/LevelGameButton").
void RegisterScreen(M module, std::vector<std::pair<std::string, Vector2>> buttons) {
    // The builder captures copies because it runs later, while the manager creates its boxes, when
    // the arguments of this call are gone.
    uikit::RegisterBox(module, [module, buttons](engine::GameObject* root) {
        for (const auto& [path, pos] : buttons) {
            engine::Transform* parent = root->transform();
            std::string rest = path;
            // Walks the path one name at a time and leaves the last one in `rest`.
            // "Buttons/LevelGameButton" has its slash at 7, so the part is "Buttons" and erasing 8
            // characters leaves "LevelGameButton". A path without a slash skips the loop, and its
            // button sits directly under the root.
            for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1)) {
                const std::string part = rest.substr(0, slash);
                engine::Transform* t = parent->Find(part);
                // A node that already exists is used again, so two paths that begin alike would
                // share one parent.
                parent = t ? t : uikit::Node(parent, part)->transform();
            }
            const std::string name = rest;
            // The last name of the path is at once the node's name, its label and its key in
            // `pressed`. The menu and the racer's detail screen both have a "ZaohuanBtn", so those
            // two share one count. The handler does nothing but count; a box that opens after a
            // tap was therefore opened by the tutorial, not by the button.
            engine::UIButton* b = uikit::Button(parent, name, uikit::kGreen, pos, {240, 90}, name, 30,
                                                [name] { ++pressed[name]; });
            // A marker under the button, there so that a test can check whether the copy shows it
            // too.
            uikit::Sprite(b->transform(), "FingerGuide", "soft_glow", {0, 0}, {300, 120});
        }
        root->AddComponent<kr_test::TestBox>()->module = module;
    });
}

// Puts the menu together by hand, with cameras, manager and canvases under one root, over the
// small screens registered above. No scene is loaded, so the state a start through the loading
// page would leave behind is set directly in SetUp.
class UIGuideTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        pressed.clear();
        // The clearing comes before the registrations below, so that they start from an empty
        // store.
        engine::Templates::Clear();
        uikit::RegisterSprites();
        RegisterGuideBoxes();
        RegisterScreen(
            M::MainInterface,
            {{"Buttons/LevelGameButton", {420, -210}}, {"ZaohuanBtn", {0, -282}}, {"LeftBtn", {-290, 10}}});
        RegisterScreen(M::LevelInfo, {{"RightPanel/StartBtn", {262, -234}}});
        RegisterScreen(M::CharacterDetail, {{"RightPanel/ZaohuanBtn", {240, -198}}});
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        // The first start through the loading page turns this flag off; no page runs here, so it
        // is set by hand.
        GlobalConst::FirstIn = false;
        // The layer is static and would otherwise keep the value the previous test ended with.
        EventLayerController::curLayer = EventLayer::EveryThing;
        engine::GameObject* go = engine::GameObject::Create("UIRoot");
        BuildUICameras(go->transform());
        manager = go->AddComponent<UIManager>();
        // The four canvases are set before any frame runs, because the boxes are created during
        // the frames that follow.
        for (auto* slot :
             {&manager->UICanvas, &manager->FirstCanvas, &manager->SecondCanvas, &manager->ThirdCanvas})
            *slot = engine::GameObject::Create("Canvas", go->transform())->transform();
        // Tests look up buttons and the guide's instance without waiting, so SetUp must not go on
        // before the last box exists.
        ASSERT_TRUE(ui.RunUntil([&] { return manager->allBoxesCreated(); }, 10.0f));
        // Drops the table instance, so the bubble texts do not come from one used by an earlier
        // test.
        GuideTextData::ResetInstance();
        manager->ShowModule(M::MainInterface);
        ui.Frames(1);
    }
    void TearDown() override {
        engine::Templates::Clear();
        RecordTest::TearDown();
    }
    // Dereferences the instance unchecked, so it may be called only after SetUp has seen the boxes
    // created.
    UIGuideControllor& Guide() { return *UIGuideControllor::Instance; }
    engine::Transform* Real(M box, const std::string& path) { return ui.Find(box, path); }
    engine::Transform* Copy(G step) { return ui.Find(M::UIGuide, UIGuideControllor::CopyPath(step)); }
    bool TapCopy(G step) { return ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(step)); }

    UIManager* manager = nullptr;
    kr_test::UIDriver ui;
};

TEST_F(UIGuideTest, TheCopyLiesOverItsButtonFollowsItAndAloneTakesTouches) {
    engine::Transform* real = Real(M::MainInterface, "Buttons/LevelGameButton");
    Guide().Show(G::MainInterfaceStartGameGuide);
    // Comes after Show and before the frame, so the look checked below is the one the copy has
    // once the markers are off.
    UIGuideControllor::HideFingerGuide();
    ui.Frames(1);
    ASSERT_TRUE(Guide().isOpen);
    EXPECT_EQ(ui.CurrentModule(), M::UIGuide);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::Guide);
    EXPECT_EQ(TranslucentUIMaskManager::Instance->layer, 14) << "dimming tier 4";
    engine::Transform* copy = Copy(G::MainInterfaceStartGameGuide);
    ASSERT_TRUE(copy);
    // Copy and button hang under different boxes, so their world positions are compared, not their
    // local ones.
    EXPECT_NEAR(copy->position().x, real->position().x, 0.01f);
    EXPECT_NEAR(copy->position().y, real->position().y, 0.01f);
    Vector2 rmin, rmax, cmin, cmax;
    // Position alone would not show a copy of the wrong size, so the touch rectangles must be
    // equal too, each in its own local space.
    real->gameObject()->GetComponent<engine::UITouchArea>()->LocalRect(rmin, rmax);
    copy->gameObject()->GetComponent<engine::UITouchArea>()->LocalRect(cmin, cmax);
    EXPECT_EQ(cmin, rmin);
    EXPECT_EQ(cmax, rmax);
    // It looks like its button, words and markers as they are now.
    EXPECT_EQ(
        ui.Text(M::UIGuide, UIGuideControllor::CopyPath(G::MainInterfaceStartGameGuide) + "/Look/Label"),
        "LevelGameButton");
    EXPECT_FALSE(ui.Shown(M::UIGuide,
                          UIGuideControllor::CopyPath(G::MainInterfaceStartGameGuide) + "/Look/FingerGuide"));
    // The hand stands up and right of the copy, pointing near its upper right edge (its words
    // stay in sight), and strokes out and back.
    ASSERT_TRUE(Guide().HandGO && Guide().HandGO->activeInHierarchy());
    // The expected place is half the copy's touch rectangle scaled by the two edge factors, plus
    // an offset of 40 and 35.
    const Vector3 start = Guide().HandGO->transform()->localPosition();
    const Vector2 edge =
        (cmax - cmin) * 0.5f * Vector2(UIGuideControllor::kHandEdgeX, UIGuideControllor::kHandEdgeY);
    EXPECT_NEAR(start.x, edge.x + 40, 1.0f);
    EXPECT_NEAR(start.y, edge.y + 35, 1.0f);
    // One stroke carries the hand 20 units outwards, from 40 to 60 past the edge point, and the
    // next brings it back to 40. The wait ends on a whole frame, so the tolerance is wider than
    // for the resting place.
    ui.Wait(UIGuideControllor::kHandStroke);
    EXPECT_NEAR(Guide().HandGO->transform()->localPosition().x, edge.x + 60, 3.0f);
    ui.Wait(UIGuideControllor::kHandStroke);
    EXPECT_NEAR(Guide().HandGO->transform()->localPosition().x, edge.x + 40, 3.0f);

    // The button slides (a box coming in): the copy goes with it.
    real->SetLocalPosition({380, -150, 0});
    // The copy takes over the new place during a frame, so one has to run before the comparison.
    ui.Frames(1);
    EXPECT_NEAR(copy->position().x, real->position().x, 0.01f);
    EXPECT_NEAR(copy->position().y, real->position().y, 0.01f);

    // Nothing else takes a touch, and the back key is off.
    EXPECT_FALSE(ui.Tap(M::MainInterface, "ZaohuanBtn"));
    // A touch at the button's own place lands on the copy, so the real button can be pressed only
    // through it.
    EXPECT_EQ(ui.HitAt(M::MainInterface, "Buttons/LevelGameButton"), copy->gameObject());
    ui.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Guide().isOpen);
    EXPECT_EQ(dynamic_cast<kr_test::TestBox*>(manager->GetBox(M::MainInterface))->backs, 0);
    // Neither the refused tap nor the back key has reached a button's handler so far; the count of
    // 1 below therefore belongs to the copy's tap alone.
    EXPECT_TRUE(pressed.empty());

    // The copy's tap is the button's.
    EXPECT_TRUE(TapCopy(G::MainInterfaceStartGameGuide));
    EXPECT_EQ(pressed["LevelGameButton"], 1);
    EXPECT_FALSE(Guide().isOpen);
    EXPECT_FALSE(Guide().gameObject()->activeSelf());
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // Closing hands control back in full: the layer goes from Guide to UI, the back key is
    // received again and the menu's other buttons take touches.
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::UI);
    EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
    EXPECT_TRUE(ui.Tap(M::MainInterface, "ZaohuanBtn"));
}

TEST_F(UIGuideTest, EachCopyPressesItsButtonAndRecordsItsStep) {
    // One row is one tap: the step shown, the screen and button it belongs to, the challenge level
    // at the time, and what the record must hold afterwards. The same briefing step appears twice,
    // since at level 2 its tap clears nothing, while at level 4 it clears two steps and ends the
    // tutorial.
    struct Case {
        G step;
        M box;
        const char* button;
        int level;
        std::vector<G> cleared;  // the steps no longer pending afterwards
        bool ended;              // the tutorial is marked ended
    } cases[] = {
        {G::LevelInfoGuide, M::LevelInfo, "StartBtn", 2, {}, false},
        {G::LevelInfoGuide, M::LevelInfo, "StartBtn", 4, {G::LevelInfoGuide, G::LeftRoleGuide}, true},
        {G::MainInterfaceUpgradeGuide, M::MainInterface, "ZaohuanBtn", 3, {}, false},
        {G::MainInterfaceStartGameGuide, M::MainInterface, "LevelGameButton", 1, {}, false},
        {G::CharaterDetailGuide, M::CharacterDetail, "ZaohuanBtn", 3, {G::CharaterDetailGuide}, false},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(UIGuideTypeName(c.step)) + " at level " + std::to_string(c.level);
        // The second row clears two steps and the third expects all of them pending, so each row
        // needs a new record. The reset must come before the level is set, or the level would be
        // lost with the old one.
        PlayerData::ResetInstance();
        // Two rows press a button called "ZaohuanBtn" and both expect a count of exactly 1.
        pressed.clear();
        Record().SetCurrentChallengeLevel(c.level);
        // The menu is already open from SetUp. Any other screen is opened over it here and hidden
        // at the end of the row, so the next row finds the menu on top again.
        if (c.box != M::MainInterface) manager->ShowModule(c.box);
        Guide().Show(c.step);
        ui.Frames(1);
        ASSERT_TRUE(Guide().isOpen) << what;
        EXPECT_TRUE(TapCopy(c.step)) << what;
        EXPECT_EQ(pressed[c.button], 1) << what;
        // Goes through all named steps, not just those in `cleared`, so a step cleared by mistake
        // fails as well. A state of true means still pending: in the level 4 row LeftRoleGuide
        // must read false and the upgrade step true.
        for (const auto& [step, name] : kUIGuideTypeNames.members) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), step) != c.cleared.end();
            EXPECT_EQ(Record().GetUIGuideState(step), !cleared) << what << ": " << name;
        }
        EXPECT_EQ(Record().GetIsUIGuideEnd(), c.ended) << what;
        EXPECT_EQ(ui.CurrentModule(), c.box) << what;
        if (c.box != M::MainInterface) manager->GetBox(c.box)->Hide();
    }
}

TEST_F(UIGuideTest, ThePreviousRacerStepLeadsToTheLevelButtonWithItsBubble) {
    Record().SetCurrentChallengeLevel(4);
    UIGuideControllor::ShowLeftRoleGuide();
    ui.Frames(1);
    EXPECT_EQ(Guide().curStep, G::LeftRoleGuide);
    EXPECT_EQ(TranslucentUIMaskManager::Instance->layer, 11) << "the plate goes under the menu's racers";
    // The next step opens within this same tap; no frame runs before the checks that follow.
    EXPECT_TRUE(TapCopy(G::LeftRoleGuide));
    EXPECT_EQ(pressed["LeftBtn"], 1);
    EXPECT_TRUE(Guide().isOpen);
    EXPECT_EQ(Guide().curStep, G::MainInterfaceStartGameGuide);
    EXPECT_EQ(Guide().bubbleId, 3);
    EXPECT_EQ(ui.CurrentModule(), M::UIGuide);
    EXPECT_TRUE(TapCopy(G::MainInterfaceStartGameGuide));
    // The level button only counts its taps here, so it is the tutorial that brings up the
    // briefing.
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo) << "at level 4 the briefing follows at once";
    EXPECT_TRUE(Record().GetUIGuideState(G::LeftRoleGuide)) << "pending until the briefing's start";
}

TEST_F(UIGuideTest, AStepWhoseButtonIsHiddenDoesNotOpen) {
    Real(M::MainInterface, "ZaohuanBtn")->gameObject()->SetActive(false);
    Guide().Show(G::MainInterfaceUpgradeGuide);
    // Callers ask for the bubble right after Show, without knowing whether the step opened. For a
    // refused step the request must leave no bubble, hence the id of 0 below.
    Guide().ShowBubbleTipByID(2);
    ui.Frames(1);
    EXPECT_FALSE(Guide().isOpen);
    EXPECT_EQ(Guide().skippedCount, 1);
    EXPECT_EQ(Guide().bubbleId, 0);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface) << "the menu stays usable";
    EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
    EXPECT_TRUE(ui.Tap(M::MainInterface, "LeftBtn"));
    // A disabled button is no button to press either; a screen without it neither.
    Real(M::MainInterface, "LeftBtn")->gameObject()->GetComponent<engine::UIButton>()->SetEnabled(false);
    Guide().Show(G::LeftRoleGuide);
    Guide().Show(G::CharaterDetailGuide);
    // One skip from the hidden button, one from the disabled one and one from the screen that is
    // not open make 3.
    EXPECT_EQ(Guide().skippedCount, 3);
    EXPECT_FALSE(Guide().isOpen);
}

TEST_F(UIGuideTest, TheBubbleSaysItsWordsReadablyAndKeepsOffTheCopy) {
    Guide().Show(G::MainInterfaceUpgradeGuide);
    Guide().ShowBubbleTipByID(2);
    ui.Frames(1);
    ASSERT_TRUE(Guide().BubbleTran && Guide().BubbleTran->gameObject()->activeInHierarchy());
    EXPECT_EQ(Guide().TipText->text(), GuideTextData::Instance().GetText(2));
    // Compares two upright rectangles in world space: the copy's touch area, its corners converted
    // from local space, and the bubble around its centre. The comparisons are strict, so
    // rectangles that only touch do not overlap: a bubble centred at x 0 reaches to 240, and a
    // copy whose left edge is at 240 is clear of it.
    auto overlaps = [&] {
        engine::Transform* copy = Copy(Guide().curStep);
        Vector2 mn, mx;
        copy->gameObject()->GetComponent<engine::UITouchArea>()->LocalRect(mn, mx);
        const Vector3 b = Guide().BubbleTran->position();
        // Half of the bubble's size, which is taken as 480 by 132 whatever its scale.
        const Vector2 half(240, 66);
        const Vector3 lo = copy->TransformPoint({mn, 0}), hi = copy->TransformPoint({mx, 0});
        return b.x - half.x < hi.x && b.x + half.x > lo.x && b.y - half.y < hi.y && b.y + half.y > lo.y;
    };
    EXPECT_FALSE(overlaps());
    // A bubble whose row puts it on the copy moves off it.
    Real(M::MainInterface, "ZaohuanBtn")->SetLocalPosition({0, -150, 0});
    ui.Frames(1);
    EXPECT_FALSE(overlaps());
    // Closes the step without a tap; the bubble has to go with it.
    Guide().Hide(G::MainInterfaceUpgradeGuide);
    EXPECT_FALSE(Guide().BubbleTran->gameObject()->activeInHierarchy());

    // A bubble turned about keeps its words the right way round.
    UIGuideControllor::ShowLeftRoleGuide();
    Guide().ShowBubbleTipByID(3);
    ui.Frames(1);
    // The bubble is mirrored by a negative x scale. The text's lossy scale includes its parents'
    // scales, so it is positive only if the text is mirrored a second time: -1 times -1 gives 1.
    EXPECT_LT(Guide().BubbleTran->localScale().x, 0.0f);
    EXPECT_GT(Guide().TipText->transform()->lossyScale().x, 0.0f);
}

/// The result screen's steps, in real races.
class UIGuideResultTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        RegisterScenes();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
    }
    // The assertion sits in a void helper, as gtest requires of fatal assertions; a failure ends
    // the helper, not the test that called it.
    void WinLevel(int level) { ASSERT_TRUE(kr_test::WinLevelAtOnce(ui, level)); }
    UIGuideControllor& Guide() { return *UIGuideControllor::Instance; }
    /// The copy of the step on show lies on its real button.
    void ExpectCopyOnItsButton() {
        // Both sides are looked up from the step now on show, so the helper serves every step and
        // must be called while the guide is open.
        engine::Transform* real = UIGuideControllor::RealButton(Guide().curStep);
        engine::Transform* copy = ui.Find(M::UIGuide, UIGuideControllor::CopyPath(Guide().curStep));
        ASSERT_TRUE(real && copy);
        EXPECT_NEAR(copy->position().x, real->position().x, 0.01f);
        EXPECT_NEAR(copy->position().y, real->position().y, 0.01f);
    }

    kr_test::UIDriver ui;
};

TEST_F(UIGuideResultTest, TheResultPointsAtNextAfterLevelOneAndAtCloseAfterLevelsTwoAndThree) {
    WinLevel(1);
    ASSERT_TRUE(Guide().isOpen);
    EXPECT_EQ(Guide().curStep, G::GameEndingScoreNextGuide);
    ExpectCopyOnItsButton();
    // The result's other buttons show as disabled under the step.
    auto enabled = [this](const char* path) {
        // A button that is not found counts as not enabled, so the lookup never dereferences null.
        engine::UIButton* b = ui.FindButton(M::GameEndingScore, std::string("LevelPanel/Right/") + path);
        return b && b->isEnabled();
    };
    EXPECT_FALSE(enabled("Buttons/RetryBtn"));
    EXPECT_FALSE(enabled("Buttons/VideoBtn"));
    EXPECT_FALSE(enabled("CloseBtn"));
    EXPECT_TRUE(enabled("Buttons/NextBtn"));
    EXPECT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(G::GameEndingScoreNextGuide)));
    // At this level the tap finishes the step for good, unlike the close step further down, which
    // outlasts its first tap.
    EXPECT_FALSE(Record().GetUIGuideState(G::GameEndingScoreNextGuide));
    // The next button's way on: the menu with the briefing of level 2, whose start step opens
    // without a bubble.
    ASSERT_TRUE(ui.RunUntil(
        [] {
            // The scene changes while this runs, so both instances are tested before use. The step
            // is compared as well as the open flag, because only the briefing's step shows that
            // the way through the menu is complete.
            return UIManager::Instance && UIGuideControllor::Instance &&
                   UIGuideControllor::Instance->isOpen &&
                   UIGuideControllor::Instance->curStep == G::LevelInfoGuide;
        },
        30))
        << "the copy's tap is the next button's";
    EXPECT_EQ(ui.Text(M::LevelInfo, "LeftPanel/Title/Text"), "Level 2");
    EXPECT_EQ(Guide().bubbleId, 0);
    ExpectCopyOnItsButton();
    // The racer's models are given two more frames before they are checked.
    ui.Frames(2);
    EXPECT_TRUE(UIManager::Instance->GetBox<LevelInfoControllor>()->carousel->modelsShown())
        << "the racer stands on the briefing under the overlay";
    ASSERT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(G::LevelInfoGuide)));
    // A game controller exists once the race scene is there, which shows that the tap started the
    // race.
    ASSERT_TRUE(ui.RunUntil([] { return GameController::Instance != nullptr; }, 30)) << "the start's race";
    EXPECT_EQ(Record().GetSelectedLevel(), 2);
    EXPECT_TRUE(Record().GetUIGuideState(G::LevelInfoGuide)) << "the start step stays until level 4";

    // Level 2 won (challenge level 3): the close step, pending still after its tap.
    engine::Engine::Reset();
    WinLevel(2);
    ASSERT_TRUE(Guide().isOpen);
    EXPECT_EQ(Guide().curStep, G::GameEndingScoreCloseGuide);
    ExpectCopyOnItsButton();
    EXPECT_FALSE(enabled("Buttons/NextBtn"));
    EXPECT_FALSE(enabled("Buttons/RetryBtn"));
    EXPECT_TRUE(enabled("CloseBtn"));
    EXPECT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(G::GameEndingScoreCloseGuide)));
    // The step stays pending at challenge level 3, which is what lets it open again after level 3
    // is won.
    EXPECT_TRUE(Record().GetUIGuideState(G::GameEndingScoreCloseGuide));
    // Waits only until the page has begun to load; the menu behind it is not needed, as the engine
    // is reset next.
    EXPECT_TRUE(ui.RunUntil([] { return LoadingPage::Instance()->isLoading; }, 5))
        << "the close button's way on";

    // Level 3 won: tapped at challenge level 4, the step is done; level 4 shows none.
    engine::Engine::Reset();
    WinLevel(3);
    ASSERT_TRUE(Guide().isOpen);
    EXPECT_EQ(Guide().curStep, G::GameEndingScoreCloseGuide);
    EXPECT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(G::GameEndingScoreCloseGuide)));
    EXPECT_FALSE(Record().GetUIGuideState(G::GameEndingScoreCloseGuide));
    engine::Engine::Reset();
    WinLevel(4);
    EXPECT_FALSE(Guide().isOpen);
    // The count also rules out a step that opened and closed again before the check.
    EXPECT_EQ(Guide().showCount, 0);
}

}  // namespace
