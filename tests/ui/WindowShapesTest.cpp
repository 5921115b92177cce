// Every box on windows of the shapes the game runs on, from a phone held upright (9:16, 3:4) to a
// very wide one (1280 x 400): the box fits the window whole, and the window is
// dimmed edge to edge under it (by the shared dimming, or by the box's own plate where its module
// keeps the dimming of the box under it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"
#include "race/CarManager.h"
#include "race/GameData.h"
#include "ui/GameUIManager.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LockTipControllor.h"
#include "ui/MenuFixture.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIKit.h"
#include "ui/ValtmanZhaohuanControllor.h"

namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 400}, {540, 720}, {500, 700}, {540, 960}};

class WindowShapesTest : public kr_test::MenuTest {
protected:
    /// The rectangle of a sprite in design units (world space of the UI).
    static void WorldRect(const engine::UISprite* s, engine::Vector2& lo, engine::Vector2& hi) {
        engine::Vector2 mn, mx;
        s->LocalRect(mn, mx);
        const engine::Vector3 a = s->transform()->TransformPoint({mn, 0}),
                              b = s->transform()->TransformPoint({mx, 0});
        lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static bool CoversWindow(const engine::UISprite* s) {
        if (!s || !s->gameObject()->activeInHierarchy() || s->color.a < 0.2f) return false;
        engine::Vector2 lo, hi;
        WorldRect(s, lo, hi);
        const float w = engine::Screen::designWidth() * 0.5f, h = engine::Screen::kDesignHeight * 0.5f;
        return lo.x <= -w && hi.x >= w && lo.y <= -h && hi.y >= h;
    }
    /// The box on show fits the window, and something dims the whole window under it.
    void ExpectFitsAndDims(UIBoxBase* box, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(box->gameObject()->activeInHierarchy());
        const engine::Vector2 size = uikit::ContentSize(box->transform());
        const float scale = box->transform()->lossyScale().x;
        EXPECT_LE(size.x * scale, engine::Screen::designWidth() + 1.0f) << "wider than the window";
        EXPECT_LE(size.y * scale, engine::Screen::kDesignHeight + 1.0f) << "taller than the window";
        const TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance.get();
        const bool shared = mask && (CoversWindow(mask->blackBg->GetComponent<engine::UISprite>()) ||
                                     CoversWindow(mask->imgBG->GetComponent<engine::UISprite>()));
        engine::Transform* own = box->transform()->Find("Dim");
        const bool byBox = own && CoversWindow(own->gameObject()->GetComponent<engine::UISprite>());
        EXPECT_TRUE(shared || byBox) << "the window is not dimmed edge to edge";
    }
};

TEST_F(WindowShapesTest, EveryMenuBoxFitsAndDimsTheWholeWindowOfEveryShape) {
    Record().SetCurrentChallengeLevel(6);
    const struct {
        M module;
        std::function<void()> prepare;
    } boxes[] = {
        {M::LevelInfo, [] { LevelInfoControllor::Instance->InitData(5); }},
        {M::LockTip, [] { LockTipControllor::Instance->InitData(0); }},
        {M::ValtmanZhaohuan, [] { ValtmanZhaohuanControllor::Instance->InitData(300); }},
        {M::OneKeyToFullLevel, [] { OneKeyToFullLevelControllor::Instance->InitData(102); }},
        {M::Shop, {}},
        {M::Achievement, {}},
        {M::DailyMission, {}},
        {M::SignIn, {}},
        {M::CharacterDetail, {}},
        {M::ValtmanFamily, {}},
        {M::Setting, {}},
        {M::ExitGame, {}},
        {M::GiftPackage, {}},
        {M::HotSale, {}},
        {M::NewPlayerGift, {}},
        {M::DoubleCoin, {}},
        {M::Strength, {}},
        {M::FreeEnergy, {}},
        {M::FreeStar, {}},
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        ASSERT_TRUE(OpenMenu());
        for (const auto& b : boxes) {
            UIBoxBase* box = Menu().GetBox(b.module);
            ASSERT_NE(box, nullptr) << ModuleName(b.module);
            if (b.prepare) b.prepare();
            Menu().ShowModule(b.module);
            ui.Wait(0.35f);  // the dimming fades in
            ExpectFitsAndDims(box, ModuleName(b.module));
            for (int i = 0; i < 4 && ui.CurrentModule() != M::MainInterface; ++i) {
                ui.Press(engine::KeyCode::Escape);
                ui.Frames(2);
            }
        }
    }
}

TEST_F(WindowShapesTest, TheRacesBoxesFitAndDimTheWholeWindowOfEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        Record().SetGameMode(PlayerData::GameMode::Level);
        Record().SetSelectedLevel(5);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
        GameUIManager& boxes = *GameUIManager::Instance;
        boxes.ShowModule(M::GamePause);
        ui.Wait(0.2f);
        ExpectFitsAndDims(boxes.GetBox(M::GamePause), "GamePause");
        ui.Press(engine::KeyCode::Escape);
        ASSERT_TRUE(ui.RunUntil([] { return !GameData::Instance->IsPause(); }, 6));
        CarManager::Instance->totalUseTime = CarManager::Instance->playerUseTime + 0.05f;
        ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameReborn; }, 5));
        ExpectFitsAndDims(boxes.GetBox(M::GameReborn), "GameReborn");
        ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/CancelBtn"));
        ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameEndingScore; }, 5));
        ui.Wait(0.5f);
        ExpectFitsAndDims(boxes.GetBox(M::GameEndingScore), "GameEndingScore");
    }
}

}  // namespace
