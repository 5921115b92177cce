// Every box and the HUD on windows of the shapes the game runs on, from phones held upright (9:16
// to 9:21) to a very wide window (1280 x 400), phones with the insets their systems report (a
// camera cut-out, the home bar; turned, the cut-out at the side): the box fits the safe area
// whole, nothing a player reads or taps lies outside the safe area, and the window is dimmed edge
// to edge under a box, the bands outside the safe area too (by the shared dimming, or by the
// box's own plate where its module keeps the dimming of the box under it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "platform/SimulatedPhone.h"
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

using engine::Vector2;

struct Shape {
    std::string name;
    int width, height;
    engine::ScreenInsets insets;
};

/// Windows without insets, every phone the desktop simulates, and a phone turned whose cut-out
/// alone is reported (the safe area then lies off the window's centre).
std::vector<Shape> Shapes() {
    std::vector<Shape> out = {
        {"1280x400", 1280, 400, {}},
        {"540x720", 540, 720, {}},
        {"500x700", 500, 700, {}},
        {"540x960", 540, 960, {}},
    };
    for (const platform::SimulatedPhone& p : platform::SimulatedPhones())
        out.push_back({std::string("phone ") + p.shape,
                       p.width,
                       p.height,
                       {p.insets.top, p.insets.bottom, p.insets.left, p.insets.right}});
    out.push_back({"phone 19.5:9, cut-out at the left", 1560, 720, {0, 0, 120, 0}});
    return out;
}

struct Rect {
    Vector2 lo, hi;
    bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
    Rect Cut(const Rect& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
};

/// A local rectangle of `t` in design units (world space of the UI).
Rect WorldRect(const engine::Transform* t, Vector2 mn, Vector2 mx) {
    Rect r{Vector2(1e9f), Vector2(-1e9f)};
    for (const Vector2 c : {mn, mx, Vector2(mn.x, mx.y), Vector2(mx.x, mn.y)}) {
        const Vector2 p(t->TransformPoint({c, 0}));
        r.lo = glm::min(r.lo, p);
        r.hi = glm::max(r.hi, p);
    }
    return r;
}

/// Where the text of a label lies, as it is aligned in its rectangle.
Rect TextRect(engine::UILabel* l) {
    Vector2 mn, mx;
    l->LocalRect(mn, mx);
    const Vector2 p = l->printedSize();
    using A = engine::UILabel::Alignment;
    using V = engine::UILabel::VerticalAlignment;
    const float x = l->alignment == A::Left    ? mn.x
                    : l->alignment == A::Right ? mx.x - p.x
                                               : (mn.x + mx.x - p.x) * 0.5f;
    const float y = l->verticalAlignment == V::Bottom ? mn.y
                    : l->verticalAlignment == V::Top  ? mx.y - p.y
                                                      : (mn.y + mx.y - p.y) * 0.5f;
    return WorldRect(l->transform(), {x, y}, {x + p.x, y + p.y});
}

bool HoldsText(const engine::Transform* t) {
    std::vector<engine::UILabel*> labels;
    t->gameObject()->GetComponentsInChildren(labels);
    for (const engine::UILabel* l : labels) {
        if (!l->text().empty()) return true;
    }
    return false;
}

class WindowShapesTest : public kr_test::MenuTest {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        engine::Screen::SetSafeArea({});
        MenuTest::TearDown();
    }
    static void SetShape(const Shape& shape) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine::Screen::SetSafeArea(shape.insets);
    }

    static bool CoversWindow(const engine::UISprite* s) {
        if (!s || !s->gameObject()->activeInHierarchy() || s->color.a < 0.2f) return false;
        Vector2 mn, mx;
        s->LocalRect(mn, mx);
        const Rect r = WorldRect(s->transform(), mn, mx);
        const Vector2 lo = engine::Screen::windowMin(), hi = engine::Screen::windowMax();
        return r.lo.x <= lo.x && r.hi.x >= hi.x && r.lo.y <= lo.y && r.hi.y >= hi.y;
    }

    /// Nothing a player reads or taps under `root` lies outside the safe area: buttons, texts
    /// and the plates that hold texts. What is scrolled or parked wholly out of sight does not
    /// count; plates as large as the screen (dimming) are backgrounds.
    static void ExpectInsideSafeArea(engine::Transform* root, const std::string& what) {
        const Vector2 half(engine::Screen::designWidth() * 0.5f, engine::Screen::kDesignHeight * 0.5f);
        const Rect window{engine::Screen::windowMin(), engine::Screen::windowMax()};
        constexpr float kSlack = 1.0f, kScreenWide = 1800.0f;
        std::function<void(engine::Transform*, Rect, const std::string&)> visit =
            [&](engine::Transform* t, Rect clip, const std::string& path) {
                engine::GameObject* go = t->gameObject();
                if (!go->activeSelf()) return;
                if (const auto* panel = go->GetComponent<engine::UIPanel>(); panel && panel->enabled()) {
                    if (panel->alpha < 0.05f) return;
                    if (panel->clipping) {
                        const Vector2 h = panel->clipSize * 0.5f;
                        clip = clip.Cut(WorldRect(t, panel->clipOffset - h, panel->clipOffset + h));
                    }
                }
                auto check = [&](const Rect& r, const char* kind) {
                    // Cut by the scroll areas around it, not by the window: a button half off
                    // the screen is a fault, one parked wholly beyond it is not seen.
                    const Rect seen = r.Cut(clip);
                    if (seen.Empty() || seen.Cut(window).Empty()) return;
                    EXPECT_TRUE(seen.lo.x >= -half.x - kSlack && seen.hi.x <= half.x + kSlack &&
                                seen.lo.y >= -half.y - kSlack && seen.hi.y <= half.y + kSlack)
                        << what << ": " << kind << " " << path << " at (" << seen.lo.x << ", " << seen.lo.y
                        << ")-(" << seen.hi.x << ", " << seen.hi.y << ") is outside the safe area (+-"
                        << half.x << ", +-" << half.y << ")";
                };
                auto* widget = go->GetComponent<engine::UIWidget>();
                const bool visible = widget && widget->enabled() && widget->color.a >= 0.05f;
                if (auto* label = dynamic_cast<engine::UILabel*>(widget);
                    label && visible && !label->text().empty())
                    check(TextRect(label), "text");
                if (auto* sprite = dynamic_cast<engine::UISprite*>(widget);
                    sprite && visible && sprite->size.x < kScreenWide && sprite->size.y < kScreenWide &&
                    HoldsText(t)) {
                    Vector2 mn, mx;
                    sprite->LocalRect(mn, mx);
                    check(WorldRect(t, mn, mx), "plate");
                }
                if (auto* area = go->GetComponent<engine::UITouchArea>();
                    area && area->enabled() && go->GetComponent<engine::UIButton>()) {
                    Vector2 mn, mx;
                    area->LocalRect(mn, mx);
                    check(WorldRect(t, mn, mx), "button");
                }
                for (int i = 0; i < t->childCount(); ++i)
                    visit(t->GetChild(i), clip, path + "/" + t->GetChild(i)->gameObject()->name());
            };
        visit(root, Rect{Vector2(-1e9f), Vector2(1e9f)}, root->gameObject()->name());
    }

    /// The box on show fits the safe area, nothing of it lies outside, and something dims the
    /// whole window under it.
    void ExpectFitsAndDims(UIBoxBase* box, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(box->gameObject()->activeInHierarchy());
        const Vector2 size = uikit::ContentSize(box->transform());
        const float scale = box->transform()->lossyScale().x;
        EXPECT_LE(size.x * scale, engine::Screen::designWidth() + 1.0f) << "wider than the safe area";
        EXPECT_LE(size.y * scale, engine::Screen::kDesignHeight + 1.0f) << "taller than the safe area";
        ExpectInsideSafeArea(box->transform(), what);
        const TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance.get();
        const bool shared = mask && (CoversWindow(mask->blackBg->GetComponent<engine::UISprite>()) ||
                                     CoversWindow(mask->imgBG->GetComponent<engine::UISprite>()));
        engine::Transform* own = box->transform()->Find("Dim");
        const bool byBox = own && CoversWindow(own->gameObject()->GetComponent<engine::UISprite>());
        EXPECT_TRUE(shared || byBox) << "the window is not dimmed edge to edge";
    }
};

TEST_F(WindowShapesTest, TheMenuAndEveryMenuBoxKeepToTheSafeAreaOfEveryShape) {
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
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        SetShape(shape);
        ASSERT_TRUE(OpenMenu());
        ExpectInsideSafeArea(Menu().GetBox(M::MainInterface)->transform(), "MainInterface");
        ExpectInsideSafeArea(Menu().GetBox(M::PropertyDisplay)->transform(), "PropertyDisplay");
        Menu().ShowModule(M::LevelSelect);
        ui.Wait(0.35f);
        ExpectInsideSafeArea(Menu().GetBox(M::LevelSelect)->transform(), "LevelSelect");
        ui.Press(engine::KeyCode::Escape);
        ui.Frames(2);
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

TEST_F(WindowShapesTest, TheHudAndTheRacesBoxesKeepToTheSafeAreaOfEveryShape) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        SetShape(shape);
        Record().SetGameMode(PlayerData::GameMode::Level);
        Record().SetSelectedLevel(5);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
        GameUIManager& boxes = *GameUIManager::Instance;
        ui.Frames(2);
        ExpectInsideSafeArea(boxes.GetBox(M::GamePlayerUI)->transform(), "GamePlayerUI");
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
