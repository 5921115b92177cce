// The box system: opening and closing boxes by module, the chain of current modules, touch tiers,
// dimming, tweens, the back key and the race keys, and the device quality rule.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "support/RecordFixture.h"
#include "support/TestBox.h"
#include "support/UIDriver.h"
#include "ui/EventLayerController.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;

namespace {

using kr_test::RegisterTestBox;
using kr_test::TestBox;

/// The menu scene's manager with its cameras and canvases, as a scene builder makes them.
class BoxSystemTest : public kr_test::RecordTest {
protected:
    // Builds a fresh scene for each test: a manager, its cameras and canvases, and one TestBox for
    // each listed module. Modules left out of the list, such as DailyMission, have no box, and one
    // test below depends on that.
    void SetUp() override {
        RecordTest::SetUp();
        // The template registry is global, so it is emptied before the boxes are registered and
        // again in TearDown. Clearing it after the registrations would drop them.
        engine::Templates::Clear();
        uikit::RegisterSprites();
        for (M m : {M::MainInterface, M::LevelSelect, M::LevelInfo, M::Shop, M::CharacterDetail, M::Setting,
                    M::HotSale, M::ExitGame})
            RegisterTestBox(m);
        // Below High quality boxes open and close without a tween, so the tests can check the
        // state right after Show or Hide. The tween test raises the level itself.
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        GlobalConst::FirstIn = false;  // the run's first start (and its loading page) is not tested here
        EventLayerController::curLayer = EventLayer::EveryThing;
        // The third argument is a bit mask of layers: 5 for the menu, 11 and 12 for the first
        // dialog camera, 13, 14 and 17 for the second. The layer numbers expected below (11, 12,
        // 13) come from these groups.
        engine::UISystem::CreateCamera("UICamera", 1, 1 << 5, ~0);
        engine::UISystem::CreateCamera("DialogCamera1", 2, (1 << 11) | (1 << 12), ~0);
        engine::UISystem::CreateCamera("DialogCamera2", 3, (1 << 13) | (1 << 14) | (1 << 17), ~0);
        engine::GameObject* go = engine::GameObject::Create("UIRoot");
        manager = go->AddComponent<UIManager>();
        // The canvases are set before any frame runs, because the manager makes its boxes in the
        // frames that follow.
        for (auto* slot :
             {&manager->UICanvas, &manager->FirstCanvas, &manager->SecondCanvas, &manager->ThirdCanvas})
            *slot = engine::GameObject::Create("Canvas", go->transform())->transform();
        // Boxes appear over several frames, so the tests can use Box() without waiting only after
        // this has run.
        ui.RunUntil([&] { return manager->allBoxesCreated(); }, 10.0f);
    }
    void TearDown() override {
        engine::Templates::Clear();
        RecordTest::TearDown();
    }
    // Gives null for a module that has no box. Callers that use the result directly must name a
    // module registered in SetUp.
    TestBox* Box(M m) { return dynamic_cast<TestBox*>(manager->GetBox(m)); }
    TranslucentUIMaskManager& Mask() { return *TranslucentUIMaskManager::Instance; }

    UIManager* manager = nullptr;
    kr_test::UIDriver ui;
};

TEST_F(BoxSystemTest, BoxesAreMadeOncePerFrameInTheirSceneOrderAndParkedInactive) {
    // Drops the scene of SetUp so that frames can be counted from the start. From here the test
    // uses its own m, not the fixture's manager. Only two modules are registered again, and the
    // check on Shop at the end relies on the earlier registrations being gone.
    engine::Engine::Reset();
    RegisterTestBox(M::MainInterface);
    RegisterTestBox(M::LevelInfo);
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    auto* m = go->AddComponent<UIManager>();
    m->UICanvas = m->FirstCanvas = m->SecondCanvas = m->ThirdCanvas = go->transform();
    // Cleared so that the values checked below come from this manager and not from the one that
    // ran in SetUp.
    GlobalConst::IsReady = GlobalConst::IsUIReady = false;
    ui.Frames(3);  // start, mask, main menu
    EXPECT_NE(m->GetBox(M::MainInterface), nullptr);
    EXPECT_EQ(m->GetBox(M::LevelInfo), nullptr);
    EXPECT_FALSE(GlobalConst::IsUIReady);
    ui.Frames(1);
    // An ASSERT, because the checks below go through this pointer.
    ASSERT_NE(m->GetBox(M::LevelInfo), nullptr);
    // The menu is usable once the briefing exists.
    EXPECT_TRUE(GlobalConst::IsReady && GlobalConst::IsUIReady);
    EXPECT_FALSE(m->GetBox(M::LevelInfo)->gameObject()->activeSelf());
    // Init has run once although the box was never shown, so it belongs to the making of the box
    // and not to its opening.
    EXPECT_EQ(dynamic_cast<TestBox*>(m->GetBox(M::LevelInfo))->inits, 1);
    EXPECT_EQ(m->GetBox(M::Shop), nullptr) << "a module without a template has no box";
}

TEST_F(BoxSystemTest, ClosingABoxRestoresTheModuleItWasOpenedOver) {
    // Builds a chain of three modules. Each Hide below must go back exactly one step: the touch
    // tier from ThirdDialog to FirstDialog to UI, and the mask from layer 13 to layer 11 with
    // sorting order 20.
    manager->ShowModule(M::MainInterface);
    manager->ShowModule(M::LevelInfo);
    manager->ShowModule(M::Shop);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::ThirdDialog);
    EXPECT_EQ(Mask().layer, 13);
    Box(M::Shop)->Hide();
    EXPECT_EQ(manager->curBoxType, M::LevelInfo);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::FirstDialog);
    EXPECT_EQ(Mask().layer, 11);
    EXPECT_EQ(Mask().sortingOrder, 20);
    Box(M::LevelInfo)->Hide();
    EXPECT_EQ(manager->curBoxType, M::MainInterface);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::UI);
    EXPECT_EQ(Mask().color.a, 0.0f) << "the main menu has a clear mask";
    EXPECT_FALSE(Box(M::Shop)->gameObject()->activeSelf());
}

TEST_F(BoxSystemTest, OnlyTheTopTierTakesTouches) {
    manager->ShowModule(M::MainInterface);
    ui.Frames(1);
    EXPECT_TRUE(ui.Tap(M::MainInterface, "OkBtn"));
    // The same menu button is tapped before and after the settings open, so the refused tap shows
    // the effect of the tier and not of a button that never worked.
    manager->ShowModule(M::Setting);
    ui.Frames(1);
    EXPECT_FALSE(ui.Tap(M::MainInterface, "OkBtn")) << "the menu lies under the settings dialog";
    EXPECT_TRUE(ui.Tap(M::Setting, "OkBtn"));
}

TEST_F(BoxSystemTest, TheCurrencyBarFollowsTheTopBoxWithoutChangingIt) {
    uikit::RegisterBox(M::PropertyDisplay,
                       [](engine::GameObject* root) { root->AddComponent<PropertyDisplayControllor>(); });
    // The bar is registered only in this test, after the manager has made its boxes, so it is
    // instantiated and initialised by hand.
    auto* bar = engine::Templates::Instantiate("PropertyDisplay", manager->FirstCanvas.get());
    ASSERT_NE(bar, nullptr);
    bar->GetComponent<PropertyDisplayControllor>()->Init();
    manager->ShowModule(M::LevelInfo);
    const float alpha = Mask().color.a;
    // The bar is handled apart from the boxes: nothing of the chain changes when it opens.
    manager->ShowModule(M::PropertyDisplay);
    EXPECT_EQ(manager->curBoxType, M::LevelInfo);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::FirstDialog);
    EXPECT_EQ(Mask().color.a, alpha);
    // A second box over LevelInfo lifts the bar from layer 11 to 12, and closing that box brings
    // it back to 11.
    manager->ShowModule(M::CharacterDetail);
    EXPECT_EQ(bar->layer(), 12);
    Box(M::CharacterDetail)->Hide();
    EXPECT_EQ(bar->layer(), 11);
}

TEST_F(BoxSystemTest, UnchangedMaskKeepsTheTierButTheBriefingsMirrorThePicture) {
    manager->ShowModule(M::Shop);
    // Read while Shop is on top, so the checks after HotSale compare with what Shop had set.
    const MaskType type = Mask().maskType;
    const int layer = Mask().layer, order = Mask().sortingOrder;
    manager->ShowModule(M::HotSale);
    EXPECT_EQ(Mask().maskType, type);
    EXPECT_EQ(Mask().layer, layer);
    EXPECT_EQ(Mask().sortingOrder, order);
    // The sign of the x scale tells whether the picture is mirrored: positive is the normal
    // picture, negative the mirrored one.
    EXPECT_GT(Mask().imgBG->transform()->localScale().x, 0.0f);
    manager->ShowModule(M::LevelInfo);
    EXPECT_LT(Mask().imgBG->transform()->localScale().x, 0.0f);
    manager->ShowModule(M::CharacterDetail);
    EXPECT_LT(Mask().imgBG->transform()->localScale().x, 0.0f);
}

TEST_F(BoxSystemTest, AModuleWithoutABoxBecomesCurrentAndTheBackKeyThenDoesNothing) {
    manager->ShowModule(M::MainInterface);
    manager->ShowModule(M::DailyMission);
    EXPECT_EQ(manager->curBoxType, M::DailyMission);
    EXPECT_EQ(EventLayerController::curLayer, EventLayer::FirstDialog);
    // The key is meant for the current module, which has no box here. It must not fall through to
    // the main menu below, whose count stays at 0.
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(Box(M::MainInterface)->backs, 0);
    // Closing it (no box) leaves the current module as it is.
    manager->HideModule(M::DailyMission);
    EXPECT_EQ(manager->curBoxType, M::DailyMission);
}

TEST_F(BoxSystemTest, TheBackKeyGoesToTheCurrentBoxUnlessLoadingTurnedItOff) {
    manager->ShowModule(M::MainInterface);
    manager->ShowModule(M::ExitGame);
    // The first press is swallowed and the count stays 0; the second, with the flag on again,
    // raises it to 1 and closes the box, which makes the main menu current.
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(Box(M::ExitGame)->backs, 0);
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = true;
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(Box(M::ExitGame)->backs, 1);
    EXPECT_EQ(manager->curBoxType, M::MainInterface);
}

TEST_F(BoxSystemTest, TweensRunOnlyOnHighQualityAndCanBeSwitchedOff) {
    // The second argument asks for a box with a UIBoxTween. The manager's own Setting box was made
    // in SetUp without one, so a second box is created and initialised by hand.
    RegisterTestBox(M::Setting, true);
    engine::Transform* t = manager->CreateUIBox("Setting", manager->SecondCanvas.get());
    auto* box = t->gameObject()->GetComponent<TestBox>();
    auto* tween = t->gameObject()->GetComponent<UIBoxTween>();
    box->Init();

    QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
    box->Show();
    // Checked before any frame runs: Show itself puts the box at its starting point.
    EXPECT_EQ(t->localPosition().x, -1000.0f) << "slides in from the left";
    // At 0.15 the box is on its way, and at 0.45 in all it rests at 0.
    ui.Wait(0.15f);
    EXPECT_GT(t->localPosition().x, -1000.0f);
    ui.Wait(0.3f);
    EXPECT_NEAR(t->localPosition().x, 0.0f, 0.01f);
    // The box leaves to the right, ending at +1000, and is made inactive only when the slide is
    // over.
    box->Hide();
    EXPECT_TRUE(t->gameObject()->activeSelf()) << "still sliding out";
    ui.Wait(0.4f);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_NEAR(t->localPosition().x, 1000.0f, 0.01f);

    // Reopened while hiding: the hide is cancelled and the box stays.
    box->Show();
    ui.Wait(0.4f);
    box->Hide();
    ui.Wait(0.1f);
    box->Show();
    // Longer than a whole hide takes, so a deactivation left over from the cancelled hide would
    // show here.
    ui.Wait(0.5f);
    EXPECT_TRUE(t->gameObject()->activeSelf());

    QualitySetting::deviceQualityLevel = DeviceQualityLevel::Middle;
    box->Hide();
    EXPECT_FALSE(t->gameObject()->activeSelf()) << "no animation below high quality";
    box->Show();
    EXPECT_EQ(t->localPosition().x, 0.0f);

    QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
    // With the tween off, Hide takes effect at once even at High quality.
    tween->TweenEnabled = false;
    box->Hide();
    EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(BoxSystemTest, ArrowKeysDoNothingOutsideARunningRace) {
    // No race scene: the keys reach no HUD and nothing breaks.
    EXPECT_FALSE(PublicSceneObject::Instance()->IsPlayingGame());
    ui.Hold(engine::KeyCode::LeftArrow, true);
    ui.Hold(engine::KeyCode::LeftArrow, false);
    ui.Press(engine::KeyCode::UpArrow);
    // No module was shown in this test, so this is the value the manager has after SetUp.
    EXPECT_EQ(manager->curBoxType, M::MainInterface);
}

// Needs no fixture: Decide works only from the facts it is given, not from the machine that runs
// the test.
TEST(QualitySetting, TheDeviceRuleReadsTheGraphicsInterfaceAndTheMachine) {
    struct Case {
        const char* version;
        const char* renderer;
        bool gles, desktop33;
        int video, memory, cpus;
        DeviceQualityLevel want;
    };
    // With video at -1 the renderer decides: Mali-G52 and AMD Radeon give High, llvmpipe and
    // softpipe Middle. In the ES 3.0 rows one low fact is enough for Middle: 128 MB of video
    // memory, 1024 MB of system memory or a single processor. The row with 181, 1025 and 2 is
    // still High, which pins the limits from above.
    const Case cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mali-G52", true, false, -1, 8000, 8, DeviceQualityLevel::High},
        {"4.5 (Core Profile) Mesa 22.3.6", "AMD Radeon", false, true, -1, 8000, 8, DeviceQualityLevel::High},
        // A software rasteriser has no graphics memory of its own.
        {"4.5 (Core Profile) Mesa 22.3.6", "llvmpipe (LLVM 15.0.6, 256 bits)", false, true, -1, 8000, 8,
         DeviceQualityLevel::Middle},
        {"OpenGL ES 3.2 Mesa 22.3.6", "softpipe", true, false, -1, 8000, 8, DeviceQualityLevel::Middle},
        {"OpenGL ES 2.0", "Adreno", true, false, 512, 8000, 8, DeviceQualityLevel::Low},
        {"OpenGL ES 3.0", "Adreno", true, false, 128, 8000, 8, DeviceQualityLevel::Middle},
        {"OpenGL ES 3.0", "Adreno", true, false, 512, 1024, 8, DeviceQualityLevel::Middle},
        {"OpenGL ES 3.0", "Adreno", true, false, 512, 4096, 1, DeviceQualityLevel::Middle},
        {"OpenGL ES 3.0", "Adreno", true, false, 181, 1025, 2, DeviceQualityLevel::High},
        {"", "", false, false, -1, 8000, 8, DeviceQualityLevel::Low},  // no graphics at all
    };
    for (const Case& c : cases) {
        DeviceFacts f;
        f.graphicsVersion = c.version;
        f.graphicsRenderer = c.renderer;
        f.isGLES = c.gles;
        f.desktopGL33 = c.desktop33;
        f.graphicsMemoryMB = c.video;
        f.systemMemoryMB = c.memory;
        f.processorCount = c.cpus;
        EXPECT_EQ(QualitySetting::Decide(f), c.want) << c.version << " " << c.video << " " << c.memory;
    }
}

}  // namespace
