/*
 * Builds the scrolling level map, keeps it up to date with the player's record and leads on to the
 * briefing. BuildLevelSelect makes the fixed frame; Build adds scenery, road and level buttons a
 * single time, and Refresh then updates buttons, stars and gift doors whenever the map opens. Show
 * puts the main menu and its camera to rest and Hide wakes them again, so the two must stay in
 * step. FollowUp, started by Show, decides after a short wait whether the current level's briefing
 * opens by itself.
 */
#include "ui/LevelSelectControllor.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/GameLevelData.h"
#include "data/GlobalConst.h"
#include "data/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "progress/PlayerData.h"
#include "rewards/AutoGiftChecker.h"
#include "ui/CharacterCarousel.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LevelMapLayout.h"
#include "ui/LevelSelectItem.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuCommon.h"
#include "ui/MenuSprites.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using M = UISceneModuleType;

namespace {

/// The current level's button comes to rest this far from the left edge.
constexpr float kLeftMargin = 220.0f;
/// The road's dashes between two buttons: spacing and size (design units).
constexpr float kDashStep = 30.0f;
constexpr float kDashSize = 14.0f;
/// The scenery beside a button: its size and how far above or below the road it stands.
constexpr Vector2 kScenerySize{236, 148};
constexpr float kSceneryOffset = 150.0f;
/// The gift doors along the bottom: the first one's centre and the step between them, wide enough
/// for their captions ("Welcome gift" is about 135 units at size 18).
constexpr float kGiftFirstX = 84.0f;
constexpr float kGiftStep = 150.0f;
constexpr float kGiftCaptionSize = 18.0f;
/// The back button and the star plate, from the left edge.
constexpr float kTopRowWidth = 330.0f;

// A door's name is also its node's name: BuildLevelSelect creates the node with it and Refresh
// looks it up.
struct GiftDoor {
    const char* name;
    M module;
    const char* icon;
    const char* caption;
};
// The order here is the order on screen, from the left.
const GiftDoor kGiftDoors[] = {
    {"RewardGift0StarBtn", M::FreeStar, "video_star", "Free stars"},
    {"NewPlayerGiftBtn", M::NewPlayerGift, "gift_newplayer", "Welcome gift"},
    {"RewardGift3StarBtn", M::ThreeStar, "star_gift3", "3-star gift"},
    {"RewardGift4StarBtn", M::FourStar, "star_gift4", "4-star gift"},
    {"RewardGift5StarBtn", M::PassGift, "star_gift5", "5-star gift"},
};

// At least 1, so that loops and clamps over the levels have a valid range even if the table
// reports none.
int Levels() {
    return std::max(1, GlobalConst::MaxLevel());
}

}  // namespace

void BuildLevelSelect(GameObject* root) {
    Transform* r = root->transform();
    auto* box = root->AddComponent<LevelSelectControllor>();
    uikit::Sprite(r, "Sky", "map_backdrop", {0, 0}, {1280, 724})
        ->gameObject()
        ->AddComponent<engine::UIWindowFill>();
    GameObject* area = uikit::Node(r, "ScrollArea");
    auto* anchor = area->AddComponent<engine::UIAnchor>();
    // Anchored to the left edge, the area has its origin there, so a button's x is its distance
    // along the strip.
    anchor->side = engine::UIAnchor::Side::Left;
    auto* scroll = area->AddComponent<engine::UIScrollArea>();
    scroll->movement = engine::UIScrollArea::Movement::Horizontal;
    // The same constant serves the layout's fallback road and ScrollToLevel; the three have to
    // agree, or scrolling would miss the buttons.
    scroll->contentLength = level_map::kContentLength;
    // A starting value: FitScreen replaces it with the real width.
    scroll->viewSize = {1280, 720};
    scroll->wheelStep = 240.0f;
    GameObject* content = uikit::Node(area->transform(), "Content");
    scroll->content = content->transform();
    box->scrollArea = scroll;

    // The back button, the stars won, the gift doors.
    GameObject* top = uikit::Node(r, "Top");
    auto* ta = top->AddComponent<engine::UIAnchor>();
    ta->side = engine::UIAnchor::Side::TopLeft;
    uikit::IconButton(top->transform(), "BackBtn", "arrow_left", {60, -50}, 84,
                      [box] { box->BackOnClick(); });
    engine::UISprite* starPlate =
        uikit::Sprite(top->transform(), "StarPlate", "bar_bg", {230, -50}, {200, 54}, true);
    uikit::Sprite(starPlate->transform(), "Icon", "star", {-74, 0}, {50, 50});
    uikit::Label(starPlate->transform(), "StarText", "0/0", 28, {14, 1});
    GameObject* gifts = uikit::Node(r, "Gifts");
    auto* ga = gifts->AddComponent<engine::UIAnchor>();
    ga->side = engine::UIAnchor::Side::BottomLeft;
    // The doors are all made at the same spot. Refresh gives the open ones their places and hides
    // the rest.
    for (const GiftDoor& g : kGiftDoors) {
        engine::UIButton* b = uikit::IconButton(gifts->transform(), g.name, "circle", {0, 0}, 84);
        b->GetComponent<engine::UISprite>()->color = engine::Color(0.13f, 0.2f, 0.42f, 0.92f);
        uikit::Sprite(b->transform(), "Icon", g.icon, {0, 4}, {60, 60});
        uikit::Label(b->transform(), "Caption", g.caption, kGiftCaptionSize, {0, -54});
        const M module = g.module;
        b->AddOnClick([box, module] {
            menu::PlayClick();
            switch (module) {
                case M::FreeStar:
                    box->RewardGift0StarBtnOnClick();
                    break;
                case M::NewPlayerGift:
                    box->NewPlayerGiftOnClick();
                    break;
                case M::ThreeStar:
                    box->RewardGift3StarBtnOnClick();
                    break;
                case M::FourStar:
                    box->RewardGift4StarBtnOnClick();
                    break;
                // The remaining door of the table, PassGift, lands here. A door added to the table
                // needs a case of its own, or it would open the 5-star gift.
                default:
                    box->RewardGift5StarBtnOnClick();
                    break;
            }
        });
    }
}

void LevelSelectControllor::Init() {
    InitData();
    UIBoxBase::Init();
}

// Safe to call repeatedly in the sense that the buttons are made on the first call and later calls
// just refresh them.
void LevelSelectControllor::InitData() {
    PlayerData& record = PlayerData::Instance();
    const int levels = Levels();
    // The broadcast distribution opens every level once the first few are cleared.
    if (menu::PayVersion() == PayVersionItemType::GuangDian) {
        const int c = record.GetCurrentChallengeLevel();
        // Example: with 20 levels and the player at level 5, levels 5 to 20 are recorded with 0
        // stars and the current level becomes 20. The test then fails on the next call, so this
        // does not repeat.
        if (c > 4 && c < levels) {
            for (int l = c; l <= levels; ++l)
                record.SetLevelStarState(l, 0);
            record.SetCurrentChallengeLevel(levels);
        }
    }
    if (!built_) Build();
    Refresh();
}

void LevelSelectControllor::Build() {
    // Set before the work starts, so InitData does not build a second set of buttons.
    built_ = true;
    Transform* content = scrollArea ? scrollArea->content : nullptr;
    if (!content) return;
    const int levels = Levels();
    const level_map::Layout layout = level_map::Load(levels);
    // The places of the levels' tracks beside the road, then the road, then the buttons.
    GameObject* scenery = uikit::Node(content, "Scenery");
    GameObject* road = uikit::Node(content, "Road");
    for (int i = 0; i < levels; ++i) {
        const Vector3 p = layout.positions[static_cast<size_t>(i)];
        std::string theme;
        // A level whose scene type cannot be read keeps an empty theme and still gets a picture
        // from MapSceneryOf.
        try {
            theme = GameLevelData::Instance().GetSceneType(i + 1);
        } catch (const std::exception&) {
        }
        // Even indices have their scenery on the side of the middle line, odd ones on the far
        // side. With the button at y -50, index 0 puts it at y 100 and index 1 at -200.
        const float side = (i % 2 == 0) == (p.y < 0.0f) ? 1.0f : -1.0f;
        engine::UISprite* s =
            uikit::Sprite(scenery->transform(), "Scenery" + std::to_string(i + 1), MapSceneryOf(theme),
                          {p.x, p.y + side * kSceneryOffset}, kScenerySize);
        s->color = engine::Color(1, 1, 1, 0.92f);
        if (i + 1 < levels) {
            const Vector3 q = layout.positions[static_cast<size_t>(i + 1)];
            const Vector2 a(p), b(q);
            const float len = glm::length(b - a);
            // Example: 400 units between two buttons make 13 parts of about 31 units. The dashes
            // next to either button are closer than 60 and are left out, so 10 of the 12 remain.
            const int dashes = std::max(1, static_cast<int>(len / kDashStep));
            for (int d = 1; d < dashes; ++d) {
                const Vector2 at = a + (b - a) * (static_cast<float>(d) / dashes);
                // Room for the buttons at both ends.
                if (glm::length(at - a) < 60.0f || glm::length(at - b) < 60.0f) continue;
                uikit::Sprite(road->transform(), "Dash", "map_road_dot", at, {kDashSize, kDashSize});
            }
        }
    }
    engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
    items.clear();
    for (int i = 0; i < levels; ++i) {
        GameObject* go = pool.Spawn("LevelItem", Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), content);
        // Without a template no button can be made, so the loop ends. Item and Refresh go by the
        // size of the list, not by the number of levels.
        if (!go) {
            engine::Log::Errorf("level map: no LevelItem template");
            break;
        }
        // The pool may hand the object out under another parent. Name, place and scale are set
        // afterwards, so nothing of an earlier use remains in them.
        if (go->transform()->parent() != content) go->transform()->SetParent(content, false);
        go->SetName("LevelItem" + std::to_string(i + 1));
        go->transform()->SetLocalPosition(layout.positions[static_cast<size_t>(i)]);
        go->transform()->SetLocalScale(Vector3(1.0f));
        items.emplace_back(go->GetComponent<LevelSelectItem>());
    }
    // Comes last, so that the buttons, scenery and dashes just added take the box's layer as well.
    gameObject()->SetLayerRecursively(gameObject()->layer());
}

// Reads the record afresh, so it must run before anything that uses CurChallengeLevel, such as
// ScrollToLevel in Show.
void LevelSelectControllor::Refresh() {
    PlayerData& record = PlayerData::Instance();
    CurChallengeLevel = record.GetCurrentChallengeLevel();
    const std::vector<int> stars = record.GetLevelStarState();
    int won = 0;
    // Negative entries count as no stars: 3, 2 and -1 add up to 5.
    for (int s : stars)
        won += std::max(0, s);
    for (size_t i = 0; i < items.size(); ++i) {
        LevelSelectItem* item = items[i].get();
        if (!item) continue;
        const int level = static_cast<int>(i) + 1;
        std::string icon;
        // A level without a readable icon falls back to the meadow picture below, so the button is
        // set up in any case.
        try {
            icon = LevelData::Instance().GetLevelIcon(level);
        } catch (const std::exception&) {
        }
        item->Setup(level, CurChallengeLevel, stars, icon.empty() ? "level_meadow" : icon);
    }
    // Three stars can be won per button: 5 stars with 20 buttons show as "5/60".
    uikit::SetText(transform(), "Top/StarPlate/StarText",
                   std::to_string(won) + "/" + std::to_string(3 * static_cast<int>(items.size())));
    // Gift doors: the free stars always; the gifts the game has no box for stay hidden.
    const bool guangDian = menu::PayVersion() == PayVersionItemType::GuangDian;
    float x = kGiftFirstX;
    for (const GiftDoor& g : kGiftDoors) {
        Transform* b = transform()->Find(std::string("Gifts/") + g.name);
        if (!b) continue;
        // The broadcast distribution shows no door at all. Elsewhere the free stars need no
        // further test, the others need a box in the game, and the welcome gift also goes once its
        // state is set in the record.
        bool open = !guangDian && (g.module == M::FreeStar || menu::HasBox(g.module));
        if (g.module == M::NewPlayerGift) open = open && !record.GetHuiKuiMiniGiftState();
        b->gameObject()->SetActive(open);
        if (!open) continue;
        // A closed door takes up no room: if the first and third are open, they stand at x 84 and
        // 234.
        b->SetLocalPosition(Vector3(x, 88.0f, 0.0f));
        x += kGiftStep;
    }
    // Takes back the last step and adds the left margin again on the right. Three open doors give
    // 84 + 300 + 84 = 468.
    giftRowWidth_ = x - kGiftStep + kGiftFirstX;
    // Forces FitScreen to work although the window is unchanged, because the row of doors may have
    // another width now.
    shownWidth_ = 0.0f;
    FitScreen();
}

// Levels count from 1 and the list from 0. A level outside the list gives null, and so may an
// entry whose button is gone, so callers test the result.
LevelSelectItem* LevelSelectControllor::Item(int level) const {
    if (level < 1 || level > static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(level - 1)].get();
}

// Adapts the map to the window's width. Update calls it in every frame, so it leaves at once while
// the width stays the same.
void LevelSelectControllor::FitScreen() {
    const float w = engine::Screen::designWidth();
    if (w == shownWidth_) return;
    shownWidth_ = w;
    if (scrollArea) {
        scrollArea->viewSize = {w, engine::Screen::kDesignHeight};
        // The view starts at the area's origin (the screen's left edge) and runs right.
        if (auto* panel = scrollArea->GetComponent<engine::UIPanel>()) panel->clipOffset = {w * 0.5f, 0.0f};
        // The touch area is centred on the view like the clipping: at a width of 1280 its centre
        // is at x 640.
        if (auto* touch = scrollArea->GetComponent<engine::UITouchArea>()) touch->center = {w * 0.5f, 0.0f};
    }
    // A narrow window (a phone held upright): the gift doors shrink into one row across, and the
    // back button and the stars stand under the currency bar, which spans the top.
    if (Transform* gifts = transform()->Find("Gifts")) {
        // Example: a row of 468 in a window 400 wide is scaled to about 0.85. A wide window leaves
        // it at full size, never larger.
        const float s = giftRowWidth_ > 0.0f ? std::min(1.0f, w / giftRowWidth_) : 1.0f;
        gifts->SetLocalScale(Vector3(s, s, 1.0f));
    }
    if (Transform* top = transform()->Find("Top")) {
        const Vector2 bar = PropertyDisplayControllor::Reach();
        auto* anchor = top->gameObject()->GetComponent<engine::UIAnchor>();
        if (anchor) {
            // Example: if the currency bar reaches 900 units, a width of 1280 leaves 380, enough
            // for the 330 of this row. At 1200 just 300 are left, and the row moves down by the
            // bar's height.
            anchor->offset.y = kTopRowWidth > w - bar.x ? -bar.y : 0.0f;
            // Applied at once, so the new offset shows without waiting for the anchor's own
            // update.
            anchor->Apply();
        }
    }
}

void LevelSelectControllor::ScrollToLevel(int level) {
    LevelSelectItem* item = Item(std::clamp(level, 1, static_cast<int>(items.size())));
    if (!item || !scrollArea) return;
    // The range below depends on the view's width, which has to be current first.
    FitScreen();
    const float x = item->transform()->localPosition().x;
    const float range = level_map::kContentLength - scrollArea->viewSize.x;
    // Example: in a view 1280 wide the range is 6720. A button at x 1000 gives the target 780,
    // about 0.116 of the range. A button near either end cannot reach the margin, so the target
    // stops at the end of the strip.
    const float target = x < 0.0f ? 0.0f : std::clamp(x - kLeftMargin, 0.0f, std::max(0.0f, range));
    scrollArea->SetNormalizedPosition(range > 0.0f ? target / range : 0.0f);
}

void LevelSelectControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    // The map covers the whole screen: the menu and its garage rest meanwhile.
    if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get()) {
        // The racers are hidden through the carousel before the menu's object is switched off.
        main->carousel->ShowModels(false);
        main->gameObject()->SetActive(false);
    }
    if (GameObject* cam = GameObject::Find("AllCamera/MainCamera")) {
        if (auto* c = cam->GetComponent<engine::Camera>()) c->SetEnabled(false);
    }
    // Refresh sets CurChallengeLevel, so it has to come before the scroll to that level.
    Refresh();
    ScrollToLevel(CurChallengeLevel);
    StopCoroutine("FollowUp");
    StartCoroutine(FollowUp(), "FollowUp");
}

// Coming from the menu, a player past level 3, or one for whom the briefing is already the module
// to show, just has the visit counted. At level 2 from the menu, or at any level from elsewhere,
// the briefing opens.
engine::Routine LevelSelectControllor::FollowUp() {
    co_await engine::Wait(kFollowUpSeconds);
    const bool fromMenu = bMainInterfaceEnter;
    // The mark holds for one opening, so it is cleared as soon as it has been read.
    bMainInterfaceEnter = false;
    if (fromMenu && (GlobalConst::ShowModuleType == M::LevelInfo || CurChallengeLevel > 3)) {
        AutoGiftChecker::iEnterLevelSelectTimes(AutoGiftChecker::iEnterLevelSelectTimes() + 1);
        co_return;
    }
    // The briefing of the current level, unless one is already open over the map.
    const UIModuleManager* manager = UIModuleManager::Current();
    // Another box may have opened during the wait; the briefing must not cover it.
    if (!manager || manager->curBoxType != M::LevelSelect) co_return;
    if (LevelInfoControllor* info = LevelInfoControllor::Instance.get())
        info->InitData(std::clamp(CurChallengeLevel, 1, Levels()));
    ShowModule(M::LevelInfo);
}

void LevelSelectControllor::Update() {
    FitScreen();
}

void LevelSelectControllor::Hide() {
    // A follow-up still waiting would open the briefing after the map has closed. Stopped early,
    // it never clears the menu mark, so that is done here.
    StopCoroutine("FollowUp");
    bMainInterfaceEnter = false;
    UIBoxBase::Hide();
    gameObject()->SetActive(false);
    HideModule();
    if (GameObject* cam = GameObject::Find("AllCamera/MainCamera")) {
        if (auto* c = cam->GetComponent<engine::Camera>()) c->SetEnabled(true);
    }
    // The camera is already back on when the menu takes over.
    if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get()) main->ReturnFromMap();
}

void LevelSelectControllor::Back() {
    menu::PlayClose();
    Hide();
}

void LevelSelectControllor::BackOnClick() {
    menu::PlayClose();
    Hide();
}

void LevelSelectControllor::NewPlayerGiftOnClick() {
    ShowModule(M::NewPlayerGift);
}
void LevelSelectControllor::RewardGift3StarBtnOnClick() {
    ShowModule(M::ThreeStar);
}
void LevelSelectControllor::RewardGift4StarBtnOnClick() {
    ShowModule(M::FourStar);
}
void LevelSelectControllor::RewardGift5StarBtnOnClick() {
    ShowModule(M::PassGift);
}
void LevelSelectControllor::RewardGift0StarBtnOnClick() {
    ShowModule(M::FreeStar);
}

// Focus starts on the current level's button. A current level beyond the last button falls on the
// last one, and a missing button gives no focus.
engine::UIButton* LevelSelectControllor::DefaultFocus() {
    LevelSelectItem* item = Item(std::clamp(CurChallengeLevel, 1, static_cast<int>(items.size())));
    return item ? item->GetComponent<engine::UIButton>() : nullptr;
}
