/*
 * Builds the progress boxes as node trees of sprites, labels and buttons, and puts the component
 * that drives a box on it once its children exist. RegisterProgressBoxes hands the builders to
 * uikit and the template registry, together with functions that draw the pictures. Texts, counts
 * and icons set here are mostly placeholders for the controllors to fill. Nodes are found by name
 * or path, as the title ribbon is below, so a renamed node must be renamed wherever it is looked
 * up. Positions are relative to the parent node.
 */
#include "ui/ProgressBoxes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/render/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/AchievementCheckManager.h"
#include "ui/AchievementControllor.h"
#include "ui/DailyMissionControllor.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GamePassedGfitControllor.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteImage;
using engine::Transform;
using engine::Vector2;
using M = UISceneModuleType;

namespace {

// ---- the result screen (design units) ----

/// The two halves of a level result, at their places once slid in.
constexpr Vector2 kLeftHalfPos{-268, -10};
// With their centres and widths the left half covers -468 to -68 and the right half -72 to 488, so
// they meet with an overlap of 4 units. Widening or moving one means adjusting the other.
constexpr Vector2 kLeftHalfSize{400, 540};
constexpr Vector2 kRightHalfPos{208, -10};
constexpr Vector2 kRightHalfSize{560, 540};
// From here to kButtonsY the heights are measured from the right half's centre, whose 540 units
// run from 270 to -270. The button row at -222 is 74 tall and ends at -259, so 11 units are left
// under it.
constexpr float kStarY = 168;
constexpr float kStarGap = 140;
constexpr float kStarSize = 110;
constexpr float kMissionTop = 72;
constexpr float kMissionStep = 40;
constexpr float kCoinsY = -56;
constexpr float kItemsY = -132;
constexpr float kItemSize = 76;
constexpr float kButtonsY = -222;
constexpr Vector2 kButtonSize{150, 74};
constexpr Vector2 kWideButtonSize{200, 74};
/// The title ribbon of the right half, wide enough for "Level 55 complete!".
constexpr float kTitleWidth = 470;
/// The endless panel.
constexpr Vector2 kClassicSize{620, 500};

const Color kDim{0.62f, 0.68f, 0.8f};

// Makes an icon with a text to its right, both scaled from the one size. At size 44 the icon is 55
// wide around -70.4 and ends at -42.9, and the text begins at -26.4. The left-centre pivot pins
// that beginning, so a longer number grows to the right and stays clear of the icon.
Transform* Row(Transform* parent, const std::string& name, Vector2 pos, const std::string& icon,
               const std::string& text, float size) {
    Transform* row = uikit::Node(parent, name, pos)->transform();
    uikit::Sprite(row, "Icon", icon, {-size * 1.6f, 0}, {size * 1.25f, size * 1.25f});
    engine::UILabel* l = uikit::Label(row, "Count", text, size, {0, 0}, uikit::kTextGold);
    l->pivot = {0.0f, 0.5f};
    l->transform()->SetLocalPosition({-size * 0.6f, 0, 0});
    return row;
}

void BuildLevelPanel(Transform* root) {
    Transform* panel = uikit::Node(root, "LevelPanel")->transform();

    // Left half: the driver and the place (or time) of the race.
    Transform* left = uikit::Panel(panel, kLeftHalfSize, "", "Left", true);
    left->SetLocalPosition({kLeftHalfPos.x, kLeftHalfPos.y, 0});
    uikit::Sprite(left, "Glow", "soft_glow", {0, 96}, {330, 330})->color = Color(1.0f, 0.9f, 0.5f, 0.8f);
    uikit::Node(left, "CharacterAnchor", {0, 96});
    uikit::Sprite(left, "Portrait", "player_icon_1", {0, 96}, {210, 210});
    uikit::Label(left, "Name", "", 38, {0, -38}, uikit::kTextDark);
    uikit::Label(left, "ScoreCaption", "Result", 28, {0, -118}, Color(0.3f, 0.32f, 0.42f));
    engine::UILabel* score = uikit::Label(left, "Score", "", 64, {0, -178}, uikit::kTextGold);
    score->outline = true;
    score->outlineWidth = 4;

    // Right half: title, stars, missions, coins, collected fruit, buttons.
    Transform* right = uikit::Panel(panel, kRightHalfSize, "Level complete!", "Right");
    right->SetLocalPosition({kRightHalfPos.x, kRightHalfPos.y, 0});
    // Only the ribbon's width changes; its height stays as uikit::Panel made it. The text box is
    // 50 narrower, 420 of 470, so the words keep off the ribbon's ends. The lookup counts on a
    // child named Title, which the panel gets from its non-empty title.
    if (auto* ribbon = uikit::Find(right, "Title")->gameObject()->GetComponent<engine::UISprite>()) {
        ribbon->size.x = kTitleWidth;
        engine::UILabel* title = uikit::FindLabel(right, "Title/Text");
        title->size = {kTitleWidth - 50, 64};
        title->SetFontSize(38);
    }
    Transform* stars = uikit::Node(right, "Stars", {0, kStarY})->transform();
    uikit::Sprite(stars, "WinGlow", "soft_glow", {0, 0}, {520, 240})->color =
        Color(1.0f, 0.85f, 0.35f, 0.75f);
    // Subtracting one centres three slots, at x -140, 0 and 140. This and the i == 1 test for the
    // middle star hold for three slots, so another kStarSlots needs both reworked.
    for (int i = 0; i < progress_layout::kStarSlots; ++i) {
        const float x = (i - 1) * kStarGap;
        const float y = i == 1 ? 16.0f : 0.0f;  // the middle star stands higher
        const float s = i == 1 ? kStarSize * 1.15f : kStarSize;
        Transform* slot = uikit::Node(stars, "Slot" + std::to_string(i), {x, y})->transform();
        uikit::Sprite(slot, "Empty", "star_empty", {0, 0}, {s, s});
        // The burst starts with alpha 0: it is in place but unseen until something raises its
        // alpha.
        uikit::Sprite(slot, "Burst", "soft_glow", {0, 0}, {s * 2.2f, s * 2.2f})->color =
            Color(1, 0.95f, 0.6f, 0);
        uikit::Sprite(slot, "Star", "star", {0, 0}, {s, s});
    }
    Transform* missions = uikit::Node(right, "Missions", {0, kMissionTop})->transform();
    for (int i = 0; i < 3; ++i) {
        Transform* row =
            uikit::Node(missions, "Row" + std::to_string(i), {0, -kMissionStep * i})->transform();
        uikit::Sprite(row, "Mark", "star_empty", {-200, 0}, {34, 34});
        engine::UILabel* text = uikit::Label(row, "Text", "", 26, {-176, 0});
        text->pivot = {0.0f, 0.5f};
        text->alignment = engine::UILabel::Alignment::Left;
        text->overflow = engine::UILabel::Overflow::Shrink;
        text->size = {400, 34};
    }
    Row(right, "Coins", {-10, kCoinsY}, "coin_icon", "+0", 44);
    Transform* items = uikit::Node(right, "Items", {0, kItemsY})->transform();
    for (int i = 0; i < progress_layout::kItemSlots; ++i) {
        // Taking away half of the last index centres the row for any slot count. With 6 slots and
        // a step of 84 the centres run from -210 to 210, which makes the row 496 wide inside the
        // panel's 560.
        const float x = (i - (progress_layout::kItemSlots - 1) * 0.5f) * (kItemSize + 8);
        uikit::ItemIcon(items, "Item" + std::to_string(i), {x, 0}, "apple_icon", "x1", kItemSize);
    }
    uikit::ItemIcon(right, "Eggs", {200, kCoinsY}, "coloregg_icon", "x0", 64);
    Transform* buttons = uikit::Node(right, "Buttons", {0, kButtonsY})->transform();
    uikit::Button(buttons, "RetryBtn", uikit::kBlue, {-185, 0}, kButtonSize, "Retry", 32);
    // The caption stays empty because the button carries its own icon and label side by side. The
    // three buttons cover -260 to -110, -100 to 50 and 55 to 255, so there is hardly room to widen
    // one.
    engine::UIButton* video =
        uikit::Button(buttons, "VideoBtn", uikit::kYellow, {-25, 0}, kButtonSize, "", 32);
    uikit::Sprite(video->transform(), "Icon", "video", {-34, 2}, {48, 48});
    uikit::Label(video->transform(), "Label", "x2", 34, {24, 2});
    uikit::Button(buttons, "NextBtn", uikit::kGreen, {155, 0}, kWideButtonSize, "Next level", 30);
    // Back to the main menu.
    uikit::CloseButton(right, {kRightHalfSize.x * 0.5f - 26, kRightHalfSize.y * 0.5f - 26});
}

void BuildClassicPanel(Transform* root) {
    Transform* panel = uikit::Panel(root, kClassicSize, "Run over", "ClassicPanel");
    uikit::Label(panel, "DistanceCaption", "Distance", 30, {0, 150}, kDim);
    engine::UILabel* distance = uikit::Label(panel, "Distance", "0 m", 84, {0, 86}, uikit::kTextGold);
    distance->outlineWidth = 5;
    Row(panel, "CoinRow", {-40, 0}, "coin_icon", "+0", 46);
    Row(panel, "JewelRow", {-40, -66}, "jewel_icon", "+0", 46);
    Row(panel, "EggRow", {170, -33}, "coloregg_icon", "x0", 40);
    uikit::Button(panel, "MenuBtn", uikit::kGrey, {-190, -180}, kButtonSize, "Menu", 32);
    engine::UIButton* video =
        uikit::Button(panel, "VideoBtn", uikit::kYellow, {0, -180}, kButtonSize, "", 32);
    uikit::Sprite(video->transform(), "Icon", "video", {-38, 2}, {48, 48});
    uikit::Label(video->transform(), "Label", "x2", 34, {22, 2});
    uikit::Button(panel, "AgainBtn", uikit::kGreen, {190, -180}, kButtonSize, "Run again", 30);
}

// Puts both result layouts into the same box as siblings. Neither is hidden here, so the one that
// doesn't fit the run has to be switched off later. The controllor is added when both trees are
// complete.
void BuildGameEndingScore(GameObject* root) {
    BuildLevelPanel(root->transform());
    BuildClassicPanel(root->transform());
    root->AddComponent<GameEndingScoreControllor>();
}

// ---- the star-gift box ----

constexpr Vector2 kGiftSize{560, 380};
constexpr float kGiftItemSize = 100;

void BuildGamePassedGfit(GameObject* root) {
    Transform* panel = uikit::Panel(root->transform(), kGiftSize, "Star gift!");
    uikit::Label(panel, "Text", "New stars bring you", 30, {0, 110}, kDim);
    Transform* items = uikit::Node(panel, "Items", {0, 20})->transform();
    for (int i = 0; i < GamePassedGfitControllor::kSlots; ++i) {
        // Neighbours are 116 apart and the row is centred for any kSlots: three slots would stand
        // at -116, 0 and 116.
        const float x = (i - (GamePassedGfitControllor::kSlots - 1) * 0.5f) * (kGiftItemSize + 16);
        uikit::ItemIcon(items, "Item" + std::to_string(i), {x, 0}, "coin_icon", "x0", kGiftItemSize);
    }
    uikit::Button(panel, "OkBtn", uikit::kGreen, {0, -120}, {220, 80}, "Great!", 34);
    root->AddComponent<GamePassedGfitControllor>();
}

// ---- the achievement list (menu scene) ----

constexpr Vector2 kAchievementSize{920, 640};
constexpr Vector2 kEntrySize{840, 106};
constexpr float kListTop = 50;  // the list's offset in the scroll view, so entry 0 meets its top

/// A progress bar (a filled sprite on a plate) with its UIProgressBar.
void Bar(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    engine::UISprite* plate = uikit::Sprite(parent, name, "bar_bg", pos, size, true);
    // The fill is 6 smaller than its plate both ways, which leaves a rim of 3 all round: a 220 by
    // 18 bar gets a 214 by 12 fill.
    engine::UISprite* fill =
        uikit::Sprite(plate->transform(), "Fill", "bar_fill", {0, 0}, size - Vector2(6, 6), true);
    fill->type = engine::UISprite::Type::Filled;
    auto* bar = plate->gameObject()->AddComponent<engine::UIProgressBar>();
    bar->foreground = fill;
}

/// The right end of an entry: the claim button, the in-progress note, the done mark.
void EntryState(Transform* root, float x, const std::string& doneText) {
    // The button, the note and the done mark share one centre and all start active, so whatever
    // fills the entry must leave just one of them on show.
    uikit::Button(root, "GetBtn", uikit::kGreen, {x, 0}, {150, 68}, "Claim", 32);
    uikit::Label(root, "Doing", "In progress", 24, {x, 0}, kDim);
    Transform* done = uikit::Node(root, "Done", {x, 0})->transform();
    uikit::Sprite(done, "Mark", "mark_done", {-52, 0}, {46, 46});
    uikit::Label(done, "Text", doneText, 28, {18, 0}, Color(0.55f, 0.9f, 0.55f));
}

// Builds one list entry around its own origin and returns it, already parented. The plate spans
// -420 to 420: the icon covers -405 to -327, the texts start at -312, the reward icons at 111, and
// the claim button covers 251 to 401. Check a column against the next one before widening it.
GameObject* BuildAchievementItem(std::string_view name, Transform* parent) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    Transform* t = root->transform();
    uikit::Sprite(t, "Plate", "kit_slot", {0, 0}, kEntrySize, true);
    uikit::Sprite(t, "Icon", "achieve_trophy", {-366, 0}, {78, 78});
    engine::UILabel* title = uikit::Label(t, "Title", "", 30, {-312, 22}, uikit::kTextGold);
    title->pivot = {0.0f, 0.5f};
    engine::UILabel* desc = uikit::Label(t, "Desc", "", 24, {-312, -14}, kDim);
    desc->pivot = {0.0f, 0.5f};
    desc->alignment = engine::UILabel::Alignment::Left;
    desc->overflow = engine::UILabel::Overflow::Shrink;
    desc->size = {400, 30};
    Transform* content = uikit::Node(t, "Content")->transform();
    // The bar, then its count beside it; a long count shrinks before it reaches the rewards.
    Bar(content, "Bar", {-202, -40}, {220, 18});
    engine::UILabel* progress = uikit::Label(content, "Progress", "0/0", 22, {-80, -40});
    progress->pivot = {0.0f, 0.5f};
    progress->alignment = engine::UILabel::Alignment::Left;
    progress->overflow = engine::UILabel::Overflow::Shrink;
    progress->size = {108, 28};
    uikit::Sprite(content, "CoinIcon", "coin_icon", {128, 18}, {34, 34});
    engine::UILabel* coins = uikit::Label(content, "CoinText", "x0", 26, {150, 18}, uikit::kTextGold);
    coins->pivot = {0.0f, 0.5f};
    uikit::Sprite(content, "JewelIcon", "jewel_icon", {128, -20}, {34, 34});
    engine::UILabel* jewels = uikit::Label(content, "JewelText", "x0", 26, {150, -20}, uikit::kTextGold);
    jewels->pivot = {0.0f, 0.5f};
    EntryState(t, 326, "Completed");
    root->AddComponent<AchievementItem>();
    return root;
}

void BuildAchievement(GameObject* root) {
    Transform* panel = uikit::Panel(root->transform(), kAchievementSize, "Achievements");
    uikit::CloseButton(panel, {kAchievementSize.x * 0.5f - 30, kAchievementSize.y * 0.5f - 30});
    // One size feeds the clip, the touch area and the scroll area. They have to agree, or entries
    // would show where they can't be dragged. The width leaves 10 units on either side of an
    // entry.
    const Vector2 view{kEntrySize.x + 20, 3.7f * AchievementControllor::ItemLength};
    GameObject* scrollGo = uikit::Node(panel, "Scroll", {0, -24});
    auto* clip = scrollGo->AddComponent<engine::UIPanel>();
    clip->clipping = true;
    clip->clipSize = view;
    scrollGo->AddComponent<engine::UITouchArea>()->size = view;
    scrollGo->AddComponent<engine::UIScrollArea>()->viewSize = view;
    uikit::Node(scrollGo->transform(), "List", {0, kListTop});
    root->AddComponent<AchievementControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
}

// ---- the daily missions (menu scene) ----

constexpr Vector2 kDailySize{860, 560};
constexpr Vector2 kPlaceSize{780, 112};
constexpr float kPlaceStep = 128;

void BuildDailyMission(GameObject* root) {
    Transform* panel = uikit::Panel(root->transform(), kDailySize, "Daily missions");
    uikit::CloseButton(panel, {kDailySize.x * 0.5f - 30, kDailySize.y * 0.5f - 30});
    // The places turn over inside the panel.
    GameObject* places = uikit::Node(panel, "Places", {0, 10});
    auto* clip = places->AddComponent<engine::UIPanel>();
    clip->clipping = true;
    // Room for three places: 3 * 128 + 10 gives 394, while three plates cover 368, from 184 to
    // -184. Another dailyMissionCount needs a new height here and a new middle in the loop below.
    clip->clipSize = {kDailySize.x - 30, kPlaceStep * 3 + 10};
    for (int i = 1; i <= DailyMissionCheckManager::dailyMissionCount; ++i) {
        // Counting starts at 1, so the names begin with Item1, and 2 is the middle place: the
        // heights are 128, 0 and -128.
        Transform* t = uikit::Node(places->transform(), "Item" + std::to_string(i), {0, kPlaceStep * (2 - i)})
                           ->transform();
        uikit::Sprite(t, "Plate", "kit_slot", {0, 0}, kPlaceSize, true);
        engine::UILabel* desc = uikit::Label(t, "Desc", "", 30, {-356, 22});
        desc->pivot = {0.0f, 0.5f};
        desc->alignment = engine::UILabel::Alignment::Left;
        desc->overflow = engine::UILabel::Overflow::Shrink;
        desc->size = {400, 36};
        Bar(t, "Bar", {-206, -24}, {300, 20});
        engine::UILabel* count = uikit::Label(t, "Count", "0/0", 24, {-40, -24});
        count->pivot = {0.0f, 0.5f};
        uikit::Sprite(t, "RewardIcon", "coin_icon", {70, 0}, {52, 52});
        engine::UILabel* reward = uikit::Label(t, "RewardText", "+0", 32, {102, 0}, uikit::kTextGold);
        reward->pivot = {0.0f, 0.5f};
        EntryState(t, 296, "Done");
        t->gameObject()->AddComponent<DailyMissionItem>();
    }
    uikit::Label(panel, "Hint", "New missions every day", 24, {0, -kDailySize.y * 0.5f + 36}, kDim);
    root->AddComponent<DailyMissionControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
}

constexpr Vector2 kRewardSize{480, 360};

void BuildDailyMissionReward(GameObject* root) {
    Transform* panel = uikit::Panel(root->transform(), kRewardSize, "Reward");
    uikit::Label(panel, "Text", "", 30, {0, 100}, kDim);
    uikit::Sprite(panel, "Glow", "soft_glow", {0, 12}, {260, 260})->color = Color(1.0f, 0.9f, 0.5f, 0.7f);
    uikit::ItemIcon(panel, "Reward", {0, 10}, "coin_icon", "+0", 120);
    uikit::Button(panel, "OkBtn", uikit::kGreen, {0, -120}, {200, 76}, "OK", 34);
    root->AddComponent<DailyMissionRewardControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
}

// ---- pictures ----

/// An icon from one pictogram on a soft round backing.
SpriteImage Pictogram(char32_t cp, char32_t fallback, Color32 backing) {
    SpriteImage s;
    const int size = 128;
    s.image = Image(size, size);
    s.image.FillCircle(size * 0.5f, size * 0.5f, size * 0.5f - 2.0f, backing);
    Image glyph = engine::Fonts::RenderPictogram(cp, size * 3 / 4);
    // An empty image means that no picture came back for the code point, so the fallback is tried.
    // If that is empty too, the sprite is just its backing, still a usable picture. The draw
    // offset is half the difference in size, 16 for a glyph 96 wide.
    if (glyph.empty()) glyph = engine::Fonts::RenderPictogram(fallback, size * 3 / 4);
    if (!glyph.empty()) s.image.Draw(glyph, (size - glyph.width()) / 2, (size - glyph.height()) / 2);
    return s;
}

void RegisterPictures() {
    // The fruit and collectibles a level drops (the reward table's icon names).
    struct Fruit {
        const char* name;
        char32_t cp, fallback;
        Color32 backing;
    };
    // An entry that needs no substitute repeats its own code point as the fallback; here only
    // ginseng_icon names a different one.
    static const Fruit kFruit[] = {
        {"apple_icon", 0x1F34E, 0x1F34E, Color32(255, 235, 238, 90)},
        {"pear_icon", 0x1F350, 0x1F350, Color32(241, 248, 233, 90)},
        {"grape_icon", 0x1F347, 0x1F347, Color32(243, 229, 245, 90)},
        {"ginseng_icon", 0x1FADA, 0x1F331, Color32(255, 243, 224, 90)},
        {"ganoderma_icon", 0x1F344, 0x1F344, Color32(239, 235, 233, 90)},
    };
    // The function keeps its own copy of the entry, so it can draw whenever the atlas calls it,
    // long after this loop.
    for (const Fruit& f : kFruit)
        SpriteAtlas::Register(f.name, [f] { return Pictogram(f.cp, f.fallback, f.backing); });
    // A green tick for a mission done.
    SpriteAtlas::Register("mark_done", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillCircle(32, 32, 30, Color32(46, 125, 50, 255));
        s.image.FillCircle(32, 32, 26, Color32(102, 187, 106, 255));
        s.image.StrokeLine({17, 33}, {28, 44}, 7, Color32(255, 255, 255, 255));
        s.image.StrokeLine({28, 44}, {48, 22}, 7, Color32(255, 255, 255, 255));
        return s;
    });
    // A faint disc with a pale ring, on the same 64 by 64 canvas as mark_done, so a sprite can
    // swap one for the other without a change of proportions.
    SpriteAtlas::Register("mark_open", [] {
        SpriteImage s;
        s.image = Image(64, 64);
        s.image.FillCircle(32, 32, 30, Color32(255, 255, 255, 60));
        s.image.StrokeCircle(32, 32, 26, 4, Color32(255, 255, 255, 140));
        return s;
    });
}

}  // namespace

// Run this before one of these boxes or an achievement entry is created, since their builders are
// not known by name until then.
void RegisterProgressBoxes() {
    // The record reports coins, jewels and owned models to the achievements from the start.
    AchievementCheckManager::Install();
    RegisterPictures();
    uikit::RegisterBox(M::GameEndingScore, BuildGameEndingScore);
    uikit::RegisterBox(M::GamePassedGfit, BuildGamePassedGfit);
    uikit::RegisterBox(M::Achievement, BuildAchievement);
    // An entry is not a module of its own, so it is registered under a plain string, which must
    // match the name used to create it.
    engine::Templates::Register("AchievementItem", BuildAchievementItem);
    uikit::RegisterBox(M::DailyMission, BuildDailyMission);
    uikit::RegisterBox(M::DailyMissionReward, BuildDailyMissionReward);
}
