/*
 * Makes and runs a single button of the level map. RegisterLevelItemTemplate supplies the factory
 * that builds the sprites, touch area and click handler and stores references to the parts. Setup
 * then uses those references to show the level as cleared, current or locked, and can be called
 * again whenever progress changes. A tap goes through LevelOnClick, which passes the level to the
 * briefing and opens it.
 */
#include "ui/LevelSelectItem.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/LevelInfoControllor.h"
#include "ui/MenuCommon.h"
#include "ui/UIBoxBase.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kButtonSize = 108.0f;
constexpr float kHeadSize = 58.0f;
constexpr float kStarSize = 34.0f;

}  // namespace

// Pads to two digits but doesn't cut: 7 gives "07" and 100 gives "100".
std::string LevelSelectItem::LevelText(int level) {
    return fmt::format("{:02d}", level);
}

void LevelSelectItem::Setup(int level, int challengeLevel, const std::vector<int>& levelStars,
                            const std::string& icon) {
    levelId = level;
    // Levels count from 1 and the star list from 0. With challengeLevel 3, levels 1 and 2 are
    // cleared, level 3 is current and level 4 onwards is locked.
    const int i = level - 1;
    if (levelText) levelText->SetText(LevelText(level));
    if (headImage) headImage->SetSpriteName(icon);
    // Each icon needs a grey partner under the same name, such as "level_meadow_gray" for
    // "level_meadow".
    if (greyHeadImage) greyHeadImage->SetSpriteName(icon + "_gray");
    // Turns on the first count stars and turns the others off, so 2 lights Star0 and Star1. The
    // empty stars behind them are not touched and show through where a star is off.
    auto showStars = [this](int count) {
        if (!starHolder) return;
        starHolder->gameObject()->SetActive(true);
        for (int k = 0; k < 3; ++k) {
            if (engine::Transform* s = starHolder->Find("Star" + std::to_string(k)))
                s->gameObject()->SetActive(k < count);
        }
    };
    auto show = [](auto& ref, bool on) {
        if (ref) ref->gameObject()->SetActive(on);
    };
    // Off for every state first; the current level alone turns it on again below.
    if (glow) glow->SetActive(false);
    if (i < challengeLevel - 1) {
        state = State::Cleared;
        lockFlag = false;
        show(greyHeadImage, false);
        if (i >= static_cast<int>(levelStars.size())) {
            // Cleared without a star record: left as built.
            engine::Log::Errorf("star State");
            return;
        }
        stars = levelStars[static_cast<size_t>(i)];
        // Three stars switch to the coloured button and hide the level's icon; with fewer, the
        // button is green and the icon stays.
        if (bgImage) bgImage->SetSpriteName(stars >= 3 ? "btn_level_color" : "btn_level_green");
        show(headImage, stars < 3);
        showStars(stars);
    } else if (i == challengeLevel - 1) {
        state = State::Current;
        lockFlag = false;
        // Reset because the same button may have held another state before.
        stars = 0;
        if (bgImage) bgImage->SetSpriteName("btn_level_yellow");
        show(headImage, true);
        show(greyHeadImage, false);
        if (starHolder) starHolder->gameObject()->SetActive(false);
        if (glow) glow->SetActive(true);
    } else {
        state = State::Locked;
        lockFlag = true;
        stars = 0;
        if (bgImage) bgImage->SetSpriteName("btn_level_gray");
        show(headImage, false);
        show(greyHeadImage, true);
        if (starHolder) starHolder->gameObject()->SetActive(false);
    }
    // A locked button is disabled here, and LevelOnClick checks lockFlag as well for calls that
    // come another way.
    if (auto* button = GetComponent<engine::UIButton>()) button->SetEnabled(!lockFlag);
}

void LevelSelectItem::LevelOnClick() {
    if (lockFlag) return;
    menu::PlayClick();
    // The briefing gets its level before it is shown.
    if (LevelInfoControllor* info = LevelInfoControllor::Instance.get()) info->InitData(levelId);
    if (UIModuleManager* m = UIModuleManager::Current()) m->ShowModule(UISceneModuleType::LevelInfo);
    // The map's tap effect: the button gives a little bounce.
    engine::Transform* t = transform();
    // A quick second tap ends the running bounce first, so two tweens don't pull at the same
    // scale. This works because the new tween below is registered with the same target.
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vector3(1.15f));
    // OutBack runs a little past its goal, so the button dips just under 1 before it settles at
    // the scale Build gave it.
    engine::Tweens::Scale(t, engine::Vector3(1.0f), 0.25f).SetEase(engine::Ease::OutBack).SetTarget(t);
}

void RegisterLevelItemTemplate() {
    engine::Templates::Register("LevelItem", [](std::string_view name, engine::Transform* parent) {
        GameObject* root = GameObject::Create(std::string(name), parent);
        auto* item = root->AddComponent<LevelSelectItem>();
        engine::UISprite* glow = uikit::Sprite(root->transform(), "Glow", "soft_glow", {0, 0}, {190, 190});
        glow->color = engine::Color(1.0f, 0.95f, 0.45f, 0.85f);
        // Swells from 190 to about 224 units and back without end, 0.6 s each way.
        engine::Tweens::Scale(glow->transform(), engine::Vector3(1.18f), 0.6f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(glow->transform());
        engine::UISprite* bg =
            uikit::Sprite(root->transform(), "Bg", "btn_level_gray", {0, 0}, {kButtonSize, kButtonSize});
        // Taps count within the 108-unit square around the centre. The icon above and the stars
        // below lie partly outside it.
        root->AddComponent<engine::UITouchArea>()->size = {kButtonSize, kButtonSize};
        auto* button = root->AddComponent<engine::UIButton>();
        button->tweenTarget = bg;
        // The handler holds a checked reference, so a click that arrives after the item is gone
        // does nothing.
        button->AddOnClick([ref = engine::Ref<LevelSelectItem>(item)] {
            if (ref) ref->LevelOnClick();
        });
        engine::UISprite* head = uikit::Sprite(root->transform(), "Head", "level_meadow",
                                               {0, kButtonSize * 0.5f + 14.0f}, {kHeadSize, kHeadSize});
        // Placed exactly over the coloured icon; Setup never turns both on.
        engine::UISprite* grey = uikit::Sprite(root->transform(), "GreyHead", "level_meadow_gray",
                                               {0, kButtonSize * 0.5f + 14.0f}, {kHeadSize, kHeadSize});
        engine::UILabel* text = uikit::Label(root->transform(), "LevelText", "01", 42, {0, 2});
        text->outlineWidth = 3.5f;
        GameObject* stars = uikit::Node(root->transform(), "Stars", {0, -kButtonSize * 0.5f - 6.0f});
        for (int k = 0; k < 3; ++k) {
            // The stars stand at x -32, 0 and 32, each overlapping its neighbour by 2 units, with
            // the middle one 6 lower.
            const Vector2 p{(k - 1) * (kStarSize - 2.0f), k == 1 ? -6.0f : 0.0f};
            uikit::Sprite(stars->transform(), "StarBack" + std::to_string(k), "star_empty", p,
                          {kStarSize, kStarSize});
            // Setup finds these by the names Star0 to Star2, so the names must stay the same in
            // both places.
            uikit::Sprite(stars->transform(), "Star" + std::to_string(k), "star", p, {kStarSize, kStarSize});
        }
        // Setup skips a part whose reference is unset, so a part left out here would simply never
        // change.
        item->bgImage = bg;
        item->headImage = head;
        item->greyHeadImage = grey;
        item->levelText = text;
        item->starHolder = stars->transform();
        item->glow = glow->gameObject();
        glow->gameObject()->SetActive(false);
        return root;
    });
}
